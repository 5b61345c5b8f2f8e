/*
 * Keeps typed values by key in a one-table SQLite file. Changes gather in pending_ until Save
 * writes them in one transaction; reads look in pending_, then in the cache saved_, then in the
 * database. The constructor opens and inspects the file, moves an unreadable one aside and starts
 * a new one, and Prepare sets up the table and the statements. When there is no usable database,
 * changes stay in memory. saveProblem_ holds what last stopped a write, so that repeated failures
 * of one kind are reported once.
 */
#include "platform/Store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace m3 {
namespace {

// The column without a declared type keeps each value's own type, so an integral float stays a
// float and "42" stays a string.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Only another copy of the game could hold the lock; wait a little for it rather than fail.
constexpr int kBusyTimeoutMs = 1000;
// SQLite's companions of a database file; they belong to it wherever it goes.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";

using Rows = std::vector<std::vector<std::string>>;

// Runs one statement and collects its rows as text.
int Query(sqlite3* db, const char* sql, Rows& rows) {
  sqlite3_stmt* statement = nullptr;
  // When this fails the statement stays null, so there is nothing to finalize.
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const auto* text = sqlite3_column_text(statement, column);
      // A NULL column comes back as a null pointer, from which a string cannot be built.
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  // The normal end of the rows is turned into SQLITE_OK, so callers have one success code to test.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Resetting at once makes the prepared statement ready for its next run. The code returned is that
// of the step: SQLITE_DONE when a statement without rows succeeded.
int Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

// The low byte of an extended code is its primary code: 267, a kind of corruption, gives 267 &
// 0xff = 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The text is bound without a copy, so it must stay in place until the statement has been stepped.
void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, and a null pointer would bind NULL.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}
void Bind(sqlite3_stmt* statement, int index, int value) {
  sqlite3_bind_int(statement, index, value);
}
// A double holds any float exactly, so ColumnValue gets the same number back when it narrows.
void Bind(sqlite3_stmt* statement, int index, float value) {
  sqlite3_bind_double(statement, index, value);
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// What the path is, for the player, when SQLite must not open it ("progress.db is a FIFO, not a
// file"); empty for a plain file or nothing. A FIFO would stall it, a device would swallow the
// store, and through a link to a device SQLite would make its log files beside the device.
std::string RefusalOf(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Both views are needed: the link's own status chooses between "is" and "links to", the target's
  // status decides whether to refuse.
  const fs::file_status link = fs::symlink_status(path, error);
  const fs::file_status target = fs::status(path, error);
  // A dangling link is a missing file: SQLite makes it where the link points.
  if (!fs::exists(link) || !fs::exists(target) || fs::is_regular_file(target)) return {};
  const std::string subject =
      path.filename().string() + (fs::is_symlink(link) ? " links to" : " is");
  switch (target.type()) {
    case fs::file_type::directory:
      return subject + " a folder, not a file";
    case fs::file_type::fifo:
      return subject + " a FIFO, not a file";
    case fs::file_type::character:
    case fs::file_type::block:
      return subject + " a device, not a file";
    case fs::file_type::socket:
      return subject + " a socket, not a file";
    default:
      return subject + " something other than a file";
  }
}

// The refusal of the store file or of a companion SQLite would open beside it.
std::string RefusalOfStore(const std::filesystem::path& file) {
  std::string refusal = RefusalOf(file);
  for (const auto companion : kCompanions) {
    // The first refusal is kept, so trouble with the file itself is named before that of a
    // companion.
    if (!refusal.empty()) break;
    refusal = RefusalOf(WithSuffix(file, companion));
  }
  return refusal;
}

// What stops a write, for the player, from the code SQLite gave it.
std::string WriteProblem(int rc, const std::string& name) {
  // The primary code picks the case; the read-only case alone looks at the full code.
  // SQLITE_READONLY_DIRECTORY is 1544, and 1544 & 0xff = 8 is SQLITE_READONLY. Without extended
  // codes on the connection the folder could not be told from the file.
  switch (rc & 0xff) {
    case SQLITE_READONLY:
      return rc == SQLITE_READONLY_DIRECTORY ? "the data folder is read-only"
                                             : name + " is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_IOERR:
      return "the disk reported an error";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return name + " is in use by another program";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return name + " is damaged";
    case SQLITE_CANTOPEN:
      return name + " cannot be opened";
    default:
      return fmt::format("{}: {}", name, sqlite3_errstr(rc));
  }
}

// The file named so that SQLite takes it as it stands, changed by nobody: then it reads a file
// with a log without making the log's index beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Other bytes are percent-encoded, since a "?" in the path would start the URI's options and a
  // "%" would be decoded: "/My Games/a?.db" becomes "file:/My%20Games/a%3F.db?immutable=1". The
  // unsigned type keeps bytes above 127 to two hex digits.
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/._-~").find(c) != std::string_view::npos;
    uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

// What limits writing after an open: nothing, the file itself, or the folder that would have to
// take SQLite's log files.
enum class Access { Writable, FileReadOnly, FolderReadOnly };

// Opens the file with `flags`. Where SQLite cannot read it for want of writing beside it (the
// index of a log in a read-only folder), it is opened again to be read as it stands.
int OpenDatabase(const std::filesystem::path& file, int flags, sqlite3*& db, Access& access) {
  // A failed open usually still yields a connection, which carries the error message and which the
  // caller has to close.
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  // SQLite opens a file it may not write read-only.
  access = sqlite3_db_readonly(db, "main") == 1 ? Access::FileReadOnly : Access::Writable;
  // Opening alone does not read the file, so a small query makes SQLite do it. Only a read-only
  // failure leads to the second open; other errors are left for the caller's own first query to
  // meet.
  Rows schema;
  if ((Query(db, "SELECT count(*) FROM sqlite_master", schema) & 0xff) != SQLITE_READONLY)
    return SQLITE_OK;
  sqlite3_close(db);
  db = nullptr;
  // A file that is itself read-only keeps that reason, the more exact of the two.
  if (access == Access::Writable) access = Access::FolderReadOnly;
  return sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
}

// SQLite's storage class picks the type of the value. NULL and blobs give no value, as if the key
// were missing.
std::optional<Store::Value> ColumnValue(sqlite3_stmt* statement, int column = 0) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int(statement, column);
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
      // The text is fetched before its length, because fetching may convert the value and change
      // the byte count. Building the string from the length keeps zero bytes inside it.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
  }
  return std::nullopt;
}

// Gives 15 characters, eight digits of date, a dash and six of time, so names made from it sort by
// time.
std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// A name beside the file under which neither it nor a companion would replace anything.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const auto base = WithSuffix(file, ".corrupt-" + LocalTimeStamp());
  for (int attempt = 1;; ++attempt) {
    const auto candidate = attempt == 1 ? base : WithSuffix(base, fmt::format("-{}", attempt));
    std::error_code error;
    const auto taken = [&](std::string_view suffix) {
      // Looks at the link itself, so a dangling link also counts as taken.
      return std::filesystem::exists(
          std::filesystem::symlink_status(WithSuffix(candidate, suffix), error));
    };
    if (!taken("") && std::none_of(kCompanions.begin(), kCompanions.end(), taken)) return candidate;
  }
}

}  // namespace

// sqlite3_close refuses while statements of the connection are still open, so those must be
// finalized first.
void Store::CloseDatabase::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void Store::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// A damaged or foreign file gets one more try, after it has been moved away. If the second open is
// not fine either, the store runs without a database: reads give defaults and Save returns false.
Store::Store(std::filesystem::path file) : file_(std::move(file)) {
  std::string reason;
  Verdict verdict = Open(reason);
  if (verdict == Verdict::Unreadable) {
    // Closed before the move, so that SQLite no longer holds the files being renamed.
    db_.reset();
    if (!MoveAside(reason)) return;
    verdict = Open(reason);
  }
  if (verdict != Verdict::Fine) {
    db_.reset();
    ReportDataProblem(
        fmt::format("Store: cannot open {} ({}); nothing will be saved", file_.string(), reason));
    return;
  }
  // The verdict can be fine and a problem still be set: the file is readable but cannot be
  // written.
  if (!saveProblem_.empty()) {
    ReportDataProblem(fmt::format("Store: cannot write {} ({}); changes will stay in memory",
                                  file_.string(), saveProblem_));
  }
  // The result is not needed here: Save calls Prepare again while the store is not ready.
  Prepare();
}

Store::~Store() = default;

// Unavailable means the file could not be used for now and is left where it is; Unreadable means
// its content is wrong and the constructor may move it aside.
Store::Verdict Store::Open(std::string& reason) {
  const std::string name = file_.filename().string();
  reason = RefusalOfStore(file_);
  if (!reason.empty()) {
    saveProblem_ = reason;
    return Verdict::Unavailable;
  }
  sqlite3* db = nullptr;
  Access access = Access::Writable;
  const int rc = OpenDatabase(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, access);
  // Owned before the result is looked at, so that a connection from a failed open is closed too.
  db_.reset(db);
  if (rc != SQLITE_OK) {
    // There may be no connection at all, for instance when memory ran out; then only the code can
    // be put into words.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    std::error_code error;
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(file_, error));
    // SQLite gives the same code for a file it cannot open and one it cannot make; whether
    // something exists at the path tells them apart.
    saveProblem_ = (rc & 0xff) == SQLITE_CANTOPEN && missing ? name + " cannot be created"
                                                             : WriteProblem(rc, name);
    return Verdict::Unavailable;
  }
  // Needed for WriteProblem to tell a read-only folder from a read-only file.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has passed, closing it must not checkpoint a log into it: a bad file keeps
  // its bytes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const Verdict verdict = Inspect(db, reason);
  if (verdict == Verdict::Unavailable)
    saveProblem_ = WriteProblem(sqlite3_extended_errcode(db), name);
  if (verdict != Verdict::Fine) return verdict;
  // The file has passed, so closing may again copy its log back into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // These are set although the verdict is fine, so the constructor can report them and Save can
  // name them.
  if (access == Access::FileReadOnly) saveProblem_ = name + " is read-only";
  if (access == Access::FolderReadOnly) saveProblem_ = "the data folder is read-only";
  return verdict;
}

Store::Verdict Store::Inspect(sqlite3* db, std::string& reason) {
  Rows check;
  Rows schema;
  // A sound database answers with the single row "ok"; otherwise the rows describe what is wrong.
  int rc = Query(db, "PRAGMA quick_check", check);
  // The sql column holds the text the table was created with, and it is compared literally.
  // Changing kCreateTable in any way would therefore make existing stores count as foreign and be
  // moved aside. WITHOUT ROWID also keeps a separate row for the key's index out of this list.
  if (rc == SQLITE_OK) rc = Query(db, "SELECT type, name, sql FROM sqlite_master", schema);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    // Only damage condemns the file. A lock or a disk error says nothing about its content, so it
    // stays in place.
    return IsDamage(rc) ? Verdict::Unreadable : Verdict::Unavailable;
  }
  if (check != Rows{{"ok"}}) {
    reason = "failed its integrity check";
    return Verdict::Unreadable;
  }
  // An empty database is a new store; anything else must be exactly our table.
  if (!schema.empty() && schema != Rows{{"table", "entries", kCreateTable}}) {
    reason = "it is another program's database";
    return Verdict::Unreadable;
  }
  return Verdict::Fine;
}

// The file goes first and its companions follow under the same new name, so the set still belongs
// together. The first error ends the moves. On false the constructor gives up without opening a
// new file.
bool Store::MoveAside(const std::string& reason) {
  const auto aside = FreeAsideName(file_);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  for (const auto companion : kCompanions) {
    if (error) break;
    const auto from = WithSuffix(file_, companion);
    if (std::filesystem::exists(from, error)) {
      std::filesystem::rename(from, WithSuffix(aside, companion), error);
    }
  }
  if (error) {
    saveProblem_ = file_.filename().string() + " is damaged and could not be moved aside";
    // A log left beside a new file would be replayed into it, so there is no new file either.
    ReportDataProblem(fmt::format(
        "Store: {} is not a readable store ({}) and could not be moved to {} ({}); starting from "
        "defaults, nothing will be saved",
        file_.string(), reason, aside.string(), error.message()));
    return false;
  }
  ReportDataProblem(fmt::format(
      "Store: {} is not a readable store ({}); moved it to {} and starting from defaults",
      file_.string(), reason, aside.string()));
  return true;
}

// Can run again after a failure: the table is created only when the database has none, and the
// statements are replaced. After the first error the remaining steps are skipped.
bool Store::Prepare() {
  sqlite3* db = db_.get();
  // A file that is only read keeps the form it has.
  const bool writable = !readOnly();
  // Starts out as "wal" so that a file that is only read does not log the rollback journal message
  // below.
  Rows journalMode{{"wal"}};
  Rows tables;
  int rc = SQLITE_OK;
  if (writable) {
    // Query appends rows, so the preset one has to go first.
    journalMode.clear();
    // SQLite answers with the mode now in force. Where a write-ahead log is not possible this is
    // another mode rather than an error, hence the comparison at the end.
    rc = Query(db, "PRAGMA journal_mode=WAL", journalMode);
    // With FULL the log is synced at each commit, so a finished Save survives a power cut.
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Query(db, "SELECT name FROM sqlite_master", tables);
    if (rc == SQLITE_OK && tables.empty()) rc = Exec(db, kCreateTable);
  }
  const std::array<std::pair<const char*, Statement*>, 6> statements{{
      {kSelect, &select_},
      {"INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", &put_},
      {"DELETE FROM entries WHERE key = ?1", &delete_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  }};
  for (const auto& [sql, statement] : statements) {
    if (rc != SQLITE_OK) break;
    sqlite3_stmt* prepared = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement->reset(prepared);
  }
  if (rc != SQLITE_OK) {
    // Read before further calls on the connection, which could replace the message.
    const std::string reason = sqlite3_errmsg(db);
    // A file that is only read already has its reason in saveProblem_.
    if (writable) SaveFailed(WriteProblem(sqlite3_extended_errcode(db), file_.filename().string()));
    for (const auto& entry : statements)
      entry.second->reset();
    Log::Write(
        fmt::format("Store: could not set up {} ({}); changes stay in memory until a save succeeds",
                    file_.string(), reason));
    return false;
  }
  if (journalMode != Rows{{"wal"}}) {
    Log::Write(fmt::format("Store: {} cannot use a write-ahead log; saving with a rollback journal",
                           file_.string()));
  }
  return true;
}

// An entry in pending_ or saved_ may hold no value: the key is deleted or known to be missing. It
// is returned as it is, so a key deleted but not yet saved reads as absent although its row is
// still in the file.
std::optional<Store::Value> Store::Find(std::string_view key) const {
  if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (const auto it = saved_.find(key); it != saved_.end()) return it->second;
  if (!ready()) return std::nullopt;
  sqlite3_stmt* statement = select_.get();
  Bind(statement, 1, key);
  std::optional<Value> value;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    value = ColumnValue(statement);
  } else if (rc != SQLITE_DONE) {
    Log::Write(fmt::format("Store: could not read \"{}\" from {} ({})", key, file_.string(),
                           sqlite3_errmsg(db_.get())));
  }
  // Done only after the value has been copied out, since the column's text is not valid past the
  // reset.
  sqlite3_reset(statement);
  // Missing keys are remembered as well, which spares a query next time. A failed read is not, so
  // the next call tries again.
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) saved_.emplace(std::string(key), value);
  return value;
}

// Reads the whole table, not the cache, and then lays the pending changes over it: a pending value
// replaces the row, a pending deletion removes it.
std::map<std::string, Store::Value, std::less<>> Store::Entries() const {
  std::map<std::string, Value, std::less<>> entries;
  if (ready()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM entries", -1, &statement, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = sqlite3_column_text(statement, 0);
        if (auto value = ColumnValue(statement, 1); key && value)
          entries.insert_or_assign(reinterpret_cast<const char*>(key), std::move(*value));
      }
    }
    sqlite3_finalize(statement);
  }
  for (const auto& [key, value] : pending_) {
    if (value)
      entries.insert_or_assign(key, *value);
    else if (const auto it = entries.find(key); it != entries.end())
      entries.erase(it);
  }
  return entries;
}

template <class T>
T Store::Get(std::string_view key, T defaultValue) const {
  auto value = Find(key);
  // The type must match exactly, with no conversion: after SetInt of 3 under a key, GetFloat with
  // default 1.5 returns 1.5.
  if (T* found = value ? std::get_if<T>(&*value) : nullptr) return std::move(*found);
  return defaultValue;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
  return Get(key, defaultValue);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue);
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, std::string(defaultValue));
}

void Store::SetInt(std::string_view key, int value) {
  pending_.insert_or_assign(std::string(key), Value(value));
}

void Store::SetFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL, which the NOT NULL column refuses, and that would fail the whole
  // transaction in Save. The key keeps the value it had.
  if (std::isnan(value)) {
    Log::Write(fmt::format("Store: not storing NaN under \"{}\"", key));
    return;
  }
  pending_.insert_or_assign(std::string(key), Value(value));
}

void Store::SetString(std::string_view key, std::string_view value) {
  pending_.insert_or_assign(std::string(key), Value(std::in_place_type<std::string>, value));
}

bool Store::HasKey(std::string_view key) const {
  return Find(key).has_value();
}

void Store::DeleteKey(std::string_view key) {
  // Recorded as an entry without a value, not just dropped from pending_: it has to hide the saved
  // row until Save deletes it.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Key and value are bound without a copy, which works because they stay in pending_ until the step
// is over. Deleting a key that has no row succeeds too.
int Store::Write(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* statement = value ? put_.get() : delete_.get();
  Bind(statement, 1, key);
  if (value) std::visit([statement](const auto& stored) { Bind(statement, 2, stored); }, *value);
  return Step(statement);
}

// All or nothing: on any failure pending_ is left as it was, so the next Save tries the same
// changes together with newer ones.
bool Store::Save() {
  if (pending_.empty()) return true;
  if (!db_) {
    Log::Write(fmt::format("Store: {} is not open; {} changes are not saved", file_.string(),
                           pending_.size()));
    return false;
  }
  if (readOnly()) {
    Log::Write(fmt::format("Store: cannot write {} ({}); {} changes are not saved", file_.string(),
                           saveProblem_, pending_.size()));
    return false;
  }
  if (!ready() && !Prepare()) return false;
  // BEGIN IMMEDIATE takes the write lock up front, so another program's lock shows here, after the
  // busy timeout, and not halfway through the changes.
  int rc = Step(begin_.get());
  for (auto it = pending_.begin(); rc == SQLITE_DONE && it != pending_.end(); ++it) {
    rc = Write(it->first, it->second);
  }
  if (rc == SQLITE_DONE) rc = Step(commit_.get());
  if (rc != SQLITE_DONE) {
    // Taken before the rollback, which would replace SQLite's last error.
    const std::string reason = sqlite3_errmsg(db_.get());
    SaveFailed(WriteProblem(sqlite3_extended_errcode(db_.get()), file_.filename().string()));
    // After an I/O error SQLite may have rolled back by itself.
    if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get());
    Log::Write(fmt::format("Store: could not save {} ({}); keeping {} changes for the next save",
                           file_.string(), reason, pending_.size()));
    return false;
  }
  // Only after the commit do the changes become saved ones. Deletions move over as entries without
  // a value, so Find keeps answering "missing" from the cache.
  for (auto& [key, value] : pending_)
    saved_.insert_or_assign(key, std::move(value));
  pending_.clear();
  // Forgotten after a success, so the same problem is reported anew if it comes back.
  saveProblem_.clear();
  return true;
}

// Reports a problem only when it differs from the last one: two saves in a row on a full disk give
// one report.
void Store::SaveFailed(std::string problem) {
  if (problem != saveProblem_) {
    ReportDataProblem(
        fmt::format("Store: cannot save {} ({}); changes stay in memory until a save succeeds",
                    file_.string(), problem));
  }
  saveProblem_ = std::move(problem);
}

bool Store::readOnly() const {
  return db_ && sqlite3_db_readonly(db_.get(), "main") == 1;
}

// Gives one result per key, in the order of the keys. A key that is missing or unreadable has no
// value, and neither has any key when the file cannot be opened.
std::vector<std::optional<Store::Value>> Store::ReadSaved(const std::filesystem::path& file,
                                                          const std::vector<std::string>& keys) {
  std::vector<std::optional<Value>> values(keys.size());
  std::error_code error;
  // RefusalOfStore lets a missing file pass, so its presence is checked separately.
  if (!RefusalOfStore(file).empty() || !std::filesystem::is_regular_file(file, error))
    return values;
  sqlite3* opened = nullptr;
  Access access = Access::Writable;
  const int rc = OpenDatabase(file, SQLITE_OPEN_READONLY, opened, access);
  const std::unique_ptr<sqlite3, CloseDatabase> db(opened);
  sqlite3_stmt* prepared = nullptr;
  if (rc != SQLITE_OK || sqlite3_prepare_v2(opened, kSelect, -1, &prepared, nullptr) != SQLITE_OK)
    return values;
  // Declared after the connection and so destroyed before it, as sqlite3_close requires.
  const Statement select(prepared);
  for (size_t i = 0; i < keys.size(); ++i) {
    Bind(prepared, 1, keys[i]);
    if (sqlite3_step(prepared) == SQLITE_ROW) values[i] = ColumnValue(prepared);
    sqlite3_reset(prepared);
  }
  return values;
}

}  // namespace m3
