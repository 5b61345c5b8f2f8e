/*
 * Checks that Store keeps typed values under string keys in one SQLite file, and that
 * ResolveDataFolder picks and creates the folder for such data. The Store tests share a fixture
 * holding a temporary folder, the path progress.db inside it and a log capture. A typical test
 * prepares that path, opens a Store, changes values, saves, closes the store by ending its scope,
 * then reopens the file or reads it with Store::ReadSaved to see what reached the disk.
 * Parameterized suites run one test body over tables of damaged files, injected write faults,
 * refused paths, permissions and environment settings. Messages are compared in up to three
 * places: the captured log, stderr and saveProblem().
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "support/FailingVfs.h"
#include "support/FilePermissions.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Reads the whole file unconverted, NUL bytes included. A file that cannot be opened yields an
// empty string instead of an error, so a test that cares about absence has to check for it
// separately.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before the caller goes on to open it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Uses += because / would start a new path component: progress.db with -wal becomes
// progress.db-wal, the name of a file beside it. The path is taken by value, so the caller's copy
// is unchanged.
fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

// The files SQLite keeps beside a database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

using Values = std::vector<std::optional<Store::Value>>;

// GoogleTest builds a new fixture object for each test, so no test sees a file or log line left by
// another.
class StoreTest : public testing::Test {
 protected:
  // Must stay declared before file_, whose initializer reads it.
  TempFolder folder_;
  // The name progress.db is repeated in the pattern of MovedAside and in the expected problem
  // texts of the tables below, so they have to change together.
  const fs::path file_ = folder_.path() / "progress.db";
  LogCapture log_;
};

// --- values

using Stored = std::variant<int, float, std::string>;

// One key with a value of one of the three types a Store holds; the active alternative of the
// variant decides which setter and which getter apply.
struct Entry {
  std::string key;
  Stored value;
};

// Picks the setter from the type held in the variant. The branches are resolved at compile time,
// so an int can't slip into SetFloat through an implicit conversion.
void Write(Store& store, const Entry& entry) {
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, value);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, value);
      },
      entry.value);
}

// The value reads back through its own type; the other two types give their defaults.
void ExpectStored(const Store& store, const Entry& entry) {
  // Adds the key to the failure messages below, which otherwise would not tell which entry of a
  // loop failed.
  SCOPED_TRACE("key \"" + entry.key + "\"");
  EXPECT_TRUE(store.HasKey(entry.key));
  const int* integer = std::get_if<int>(&entry.value);
  const float* real = std::get_if<float>(&entry.value);
  const std::string* text = std::get_if<std::string>(&entry.value);
  // get_if gives null for the types the entry doesn't hold, and those getters must then return the
  // default passed in. With {"Gems", 42} the calls must give 42, -7.5 and "default". The defaults
  // differ from every sample value, so a default can't be mistaken for a stored value. Floats are
  // compared exactly, so rounding on the way through the file would fail.
  EXPECT_EQ(store.GetInt(entry.key, -77), integer ? *integer : -77);
  EXPECT_EQ(store.GetFloat(entry.key, -7.5f), real ? *real : -7.5f);
  EXPECT_EQ(store.GetString(entry.key, "default"), text ? *text : "default");
}

const std::vector<Entry>& SampleEntries() {
  // Edge cases for both keys and values: the ends of the int range, a denormal and an infinity,
  // text that looks like a number, an empty text, a NUL inside a text, an empty key, and a key
  // that would break an SQL statement if it were pasted into it. The explicit length 3 keeps the
  // NUL and the b, which a plain literal would lose.
  static const std::vector<Entry> entries = {
      {"Gems", 42},
      {"Lowest", INT_MIN},
      {"Highest", INT_MAX},
      {"RestLifeTimer", 0.1f},
      {"WholeFloat", 3.0f},  // must not come back as an integer
      {"Smallest", std::numeric_limits<float>::denorm_min()},
      {"Infinite", -std::numeric_limits<float>::infinity()},
      {"DateOfExit", std::string("12/22/2026 20:15:00")},
      {"Digits", std::string("42")},  // must not come back as an integer
      {"Blank", std::string()},
      {"WithNul", std::string("a\0b", 3)},
      {"Unicode", std::string("Ünïcødé ✓")},
      {"", 7},
      {"'; DROP TABLE entries; --", 1},
  };
  return entries;
}

// Runs the same checks three times over the same list: on values not yet saved, and then on a
// second Store that can only know them from the file.
TEST_F(StoreTest, ValuesOfEachTypeReadBackAtOnceAndAfterSaveAndReopen) {
  {
    Store store(file_);
    for (const auto& entry : SampleEntries())
      Write(store, entry);
    for (const auto& entry : SampleEntries())
      ExpectStored(store, entry);
    ASSERT_TRUE(store.Save());
  }
  Store reopened(file_);
  for (const auto& entry : SampleEntries())
    ExpectStored(reopened, entry);
  EXPECT_EQ(reopened.GetInt(std::string_view()), 7);  // an empty view may have no data pointer
  EXPECT_TRUE(log_.lines().empty());
}

// Saves an unrelated key first, so the lookups run against a store that has data and not only
// against an empty one. Without a default argument the getters must give 0, 0.0f and an empty
// string.
TEST_F(StoreTest, AbsentKeysReadAsTheirDefaults) {
  Store store(file_);
  store.SetInt("Other", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasKey("Lifes"));
  EXPECT_EQ(store.GetInt("Lifes"), 0);
  EXPECT_EQ(store.GetInt("Lifes", 5), 5);
  EXPECT_EQ(store.GetFloat("RestLifeTimer"), 0.0f);
  EXPECT_EQ(store.GetFloat("RestLifeTimer", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("DateOfExit"), "");
  EXPECT_EQ(store.GetString("DateOfExit", "never"), "never");
}

// The int is saved before the text is set, so the new value has to hide the saved one at once and
// then replace it in the file. ExpectStored also proves that GetInt no longer finds the 3.
TEST_F(StoreTest, AWriteOfAnotherTypeReplacesTheValue) {
  {
    Store store(file_);
    store.SetInt("Level.007.StarsCount", 3);
    ASSERT_TRUE(store.Save());
    store.SetString("Level.007.StarsCount", "three");
    ExpectStored(store, {"Level.007.StarsCount", std::string("three")});
    ASSERT_TRUE(store.Save());
  }
  // The temporary Store lives until the end of the full expression, so it stays open throughout
  // the call.
  ExpectStored(Store(file_), {"Level.007.StarsCount", std::string("three")});
}

// Covers a deleted key in each state it can be in: Bomb is in the file, Stripes exists only as an
// unsaved change, and Packages is in neither. Hand shows that deleting leaves other keys alone.
TEST_F(StoreTest, ADeletedKeyIsGoneAtOnceAndAfterSave) {
  {
    Store store(file_);
    store.SetInt("Bomb", 1);
    store.SetInt("Hand", 2);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("Bomb");
    store.SetInt("Stripes", 4);
    store.DeleteKey("Stripes");   // never saved
    store.DeleteKey("Packages");  // never written
    EXPECT_FALSE(store.HasKey("Bomb"));
    EXPECT_EQ(store.GetInt("Bomb", -1), -1);
    EXPECT_FALSE(store.HasKey("Stripes"));
    EXPECT_FALSE(store.HasKey("Packages"));
    ASSERT_TRUE(store.Save());
  }
  Store reopened(file_);
  EXPECT_FALSE(reopened.HasKey("Bomb"));
  EXPECT_FALSE(reopened.HasKey("Stripes"));
  EXPECT_EQ(reopened.GetInt("Hand"), 2);
}

// The store keeps what it has read of the file; a save must not leave a stale copy behind.
TEST_F(StoreTest, AKeyReadBeforeEachSaveReadsWhatTheSaveWrote) {
  Store store(file_);
  // This read of an absent key matters: it gives the store a chance to remember that the file has
  // no Gems, which the next save makes untrue.
  EXPECT_FALSE(store.HasKey("Gems"));
  store.SetInt("Gems", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("Gems"), 3);
  store.SetString("Gems", "many");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.GetString("Gems"), "many");
  EXPECT_EQ(store.GetInt("Gems", -1), -1);
  store.DeleteKey("Gems");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasKey("Gems"));
  // A second Store on the same file confirms that the deletion reached the disk and isn't just
  // remembered by the first one.
  EXPECT_FALSE(Store(file_).HasKey("Gems"));
}

// Unsaved changes are dropped when a Store is destroyed; the destructor must not save them.
TEST_F(StoreTest, OnlySaveWrites) {
  {
    Store store(file_);
    store.SetInt("Saved", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("Unsaved", 2);
  }
  Store reopened(file_);
  EXPECT_EQ(reopened.GetInt("Saved"), 1);
  EXPECT_FALSE(reopened.HasKey("Unsaved"));
}

TEST_F(StoreTest, NaNIsRefusedAndDoesNotBlockSaving) {
  {
    Store store(file_);
    store.SetFloat("RestLifeTimer", 12.5f);
    // The refused write must leave the earlier 12.5 in place, neither clearing the key nor making
    // the following Save fail.
    store.SetFloat("RestLifeTimer", std::nanf(""));
    EXPECT_TRUE(log_.Contains("Store: not storing NaN under \"RestLifeTimer\""));
    EXPECT_EQ(store.GetFloat("RestLifeTimer"), 12.5f);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(Store(file_).GetFloat("RestLifeTimer"), 12.5f);
}

// --- durability across a killed process

// Runs `body` in a forked process that never returns into the test; whatever is still running
// when the test ends is killed.
class Child {
 public:
  // The pipe is made before the fork so that both processes hold it. The child keeps the write
  // end, passed to the body, and the parent keeps the read end.
  explicit Child(const std::function<void(int signalFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      try {
        body(fds[1]);
      } catch (...) {
        // _exit skips destructors of the parent's objects, exit handlers and the rest of the test
        // run, which the child holds as copies. The codes let the parent tell a thrown exception
        // (3) from a body that returned (0).
        _exit(3);
      }
      _exit(0);
    }
    // The parent has to give up its copy of the write end; while it held one, read would never
    // report end of file and WaitForSignal would hang on a child that ended early.
    close(fds[1]);
    readFd_ = fds[0];
    if (pid_ < 0) throw std::runtime_error("fork failed");
  }
  ~Child() {
    // Skipped once Reap has run, because it sets pid_ to -1, and kill with -1 would signal every
    // process the user may signal.
    if (pid_ > 0) Kill();
    close(readFd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // False when the child ended without signalling.
  bool WaitForSignal() {
    char byte;
    ssize_t got;
    do {
      // Blocks until the child writes a byte or its write end closes. A result of 0 means end of
      // file, hence a child that ended without a signal; an interrupted call is simply repeated.
      got = read(readFd_, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1;
  }
  // The wait status of the ended child.
  int Reap() {
    int status = 0;
    // Repeats the wait when a signal interrupts it, since the child would otherwise be left
    // unreaped and its status unknown.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }
  // A child that had already ended keeps its own status, so the result shows whether SIGKILL
  // really was what stopped it.
  int Kill() {
    kill(pid_, SIGKILL);
    return Reap();
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

bool KilledBySigkill(int status) {
  // WTERMSIG has a meaning only when WIFSIGNALED is true, so the order of the two tests matters.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(StoreTest, ASavedValueSurvivesTheProcessBeingKilledRightAfterSave) {
  // Assertions inside the body would count only in the child's copy of the test, so problems are
  // passed back through exit codes, which make the check on Reap fail.
  Child child([&](int) {
    Store store(file_);
    store.SetInt("Gems", 42);
    store.SetString("DateOfExit", "12/22/2026 20:15:00");
    if (!store.Save()) _exit(1);
    // Killing itself right here means the Store destructor never runs, so the values can only be
    // in the file because Save put them there.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(KilledBySigkill(child.Reap()));

  Store store(file_);
  EXPECT_EQ(store.GetInt("Gems"), 42);
  EXPECT_EQ(store.GetString("DateOfExit"), "12/22/2026 20:15:00");
}

// Each round writes its own number under all 50 keys before saving, so any mixture of two saves
// shows up as keys with different numbers. If the kill lands in the save of round 21, the file
// must hold 20 everywhere or 21 everywhere.
TEST_F(StoreTest, AKillDuringWritesAndSavesLeavesOneWholeSave) {
  constexpr int kKeys = 50;
  constexpr int kSignalledRound = 20;
  // Used by both the child and the parent, so that they agree on the names k0 to k49.
  const auto key = [](int index) { return fmt::format("k{}", index); };
  Child child([&](int signalFd) {
    Store store(file_);
    for (int round = 1;; ++round) {
      for (int index = 0; index < kKeys; ++index)
        store.SetInt(key(index), round);
      // Round kSignalledRound is saved; signalling just before the next save makes the kill land
      // inside it.
      if (round == kSignalledRound + 1 && write(signalFd, "s", 1) != 1) _exit(2);
      if (!store.Save()) _exit(1);
    }
  });
  ASSERT_TRUE(child.WaitForSignal()) << "the child stopped before saving round " << kSignalledRound;
  ASSERT_TRUE(KilledBySigkill(child.Kill()));

  Store store(file_);
  const int round = store.GetInt(key(0));
  // Round 20 was saved before the signal, so a lower number would mean a lost save. A higher one
  // is fine, as the child keeps running until the kill arrives.
  EXPECT_GE(round, kSignalledRound);
  for (int index = 1; index < kKeys; ++index)
    EXPECT_EQ(store.GetInt(key(index)), round) << key(index);
}

// --- files that are not an intact store

std::string StoreFileBytes(const fs::path& scratch) {
  // The store is closed before its bytes are read, as data still waiting in a log beside the file
  // would be missing from them. The 200 values of 100 characters make at least 20,000 bytes,
  // enough for the callers to halve the file or damage it at offset 4096.
  const auto file = scratch / "made.db";
  {
    Store store(file);
    for (int index = 0; index < 200; ++index) {
      store.SetString(fmt::format("key{}", index), std::string(100, 'x'));
    }
    if (!store.Save()) throw std::runtime_error("could not make a store file");
  }
  return ReadBytes(file);
}

std::string ForeignDatabaseBytes(const fs::path& scratch, const char* sql) {
  const auto file = scratch / "foreign.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  // Closes before looking at the result, so the connection is released on the failing path too and
  // the file is complete when it is read.
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("could not make a foreign database");
  return ReadBytes(file);
}

// One kind of unusable file. The contents function may build real databases in the scratch folder
// it is given and returns only the bytes; withCompanions also puts a -wal and a -shm file beside
// the bad one.
struct BadFile {
  const char* name;
  std::function<std::string(const fs::path& scratch)> contents;
  bool withCompanions = false;
};

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const fs::path&) {
       std::string text;
       for (int line = 0; line < 100; ++line)
         text += "not a database, just text left behind\n";
       return text;
     }},
    {"GarbageWithLogFiles", [](const fs::path&) { return std::string(5000, '\x5a'); }, true},
    {"TruncatedStore",
     [](const fs::path& scratch) {
       // Half of a real store still starts with a valid SQLite header, so the first bytes alone
       // don't give the damage away.
       const std::string bytes = StoreFileBytes(scratch);
       return bytes.substr(0, bytes.size() / 2);
     }},
    {"StoreWithADamagedPage",
     [](const fs::path& scratch) {
       std::string bytes = StoreFileBytes(scratch);
       // Overwrites 16 bytes in place, so the length and the header at the start of the file stay
       // right and only the content further in is broken.
       bytes.replace(4096, 16, std::string(16, '\xff'));
       return bytes;
     }},
    {"ForeignDatabase",
     [](const fs::path& scratch) {
       // An intact SQLite database that belongs to something else. It has to be moved aside too,
       // not have the store's data added to it.
       return ForeignDatabaseBytes(scratch,
                                   "CREATE TABLE scores(name TEXT, points INTEGER);"
                                   "INSERT INTO scores VALUES('ann', 10)");
     }},
    {"LookAlikeTable",
     [](const fs::path& scratch) {
       // The table has a familiar name and even a Gems row, yet the test expects HasKey("Gems") to
       // be false: the 99 must not be taken for saved progress.
       return ForeignDatabaseBytes(scratch,
                                   "CREATE TABLE entries(key, value);"
                                   "INSERT INTO entries VALUES('Gems', 99)");
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it,
// failures would show the raw bytes of the struct.
void PrintTo(const BadFile& badFile, std::ostream* out) {
  *out << badFile.name;
}

class BadFileTest : public StoreTest, public testing::WithParamInterface<BadFile> {};

// The moved-aside files in the folder, without their companions.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  // Matches names such as progress.db.corrupt-20261222-201500, with or without an ending like -2.
  // regex_match has to match the whole name, which is what leaves out companions such as those
  // ending in -wal.
  static const std::regex name(R"(progress\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

TEST_P(BadFileTest, IsMovedAsideAndReportedAndTheStoreStartsFromDefaults) {
  // Databases made for the case go into their own subfolder, so nothing they leave behind lies
  // beside file_.
  const fs::path scratch = folder_.path() / "scratch";
  fs::create_directory(scratch);
  const std::string original = GetParam().contents(scratch);
  WriteBytes(file_, original);
  if (GetParam().withCompanions) {
    WriteBytes(WithSuffix(file_, "-wal"), "old log");
    WriteBytes(WithSuffix(file_, "-shm"), "old index");
  }

  testing::internal::CaptureStderr();
  // An optional lets the test close the store at a chosen point with reset, before the file is
  // opened again.
  std::optional<Store> store(std::in_place, file_);
  const std::string error = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(store->HasKey("Gems"));
  // key0 exists in the store that the truncated and damaged cases are cut from, so nothing may be
  // salvaged from those files.
  EXPECT_FALSE(store->HasKey("key0"));
  EXPECT_EQ(store->GetInt("Gems", 7), 7);

  const auto aside = MovedAside(folder_.path());
  ASSERT_EQ(aside.size(), 1u);
  // Moving aside must keep the bytes exactly, so that whatever the file held can still be
  // recovered from it.
  EXPECT_EQ(ReadBytes(aside[0]), original);
  if (GetParam().withCompanions) {
    EXPECT_EQ(ReadBytes(WithSuffix(aside[0], "-wal")), "old log");
    // SQLite rebuilds the shared-memory index whenever it reads a log; only its place matters.
    EXPECT_TRUE(fs::exists(WithSuffix(aside[0], "-shm")));
  }

  std::vector<std::string> reports;
  for (const auto& line : log_.lines()) {
    // The spaces around each path are needed because the moved file's path begins with the
    // original path. Without them, progress.db would also be found inside progress.db.corrupt-,
    // and a line naming only the new place would count.
    if (line.find(" " + file_.string() + " ") != std::string::npos &&
        line.find(" " + aside[0].string() + " ") != std::string::npos) {
      reports.push_back(line);
    }
  }
  ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(log_.lines());
  // Stderr must hold the one logged report and nothing else, so the move is told once in each
  // place.
  EXPECT_EQ(error, reports[0] + "\n");

  store->SetInt("Gems", 3);
  EXPECT_TRUE(store->Save());
  store.reset();
  // The reopened file holds the new value, and the next line checks that the new store never wrote
  // to the file moved aside.
  EXPECT_EQ(Store(file_).GetInt("Gems"), 3);
  EXPECT_EQ(ReadBytes(aside[0]), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite treats a file of zero bytes as a database with nothing in it, so this must neither be
// reported nor be moved aside like the other files that hold no store.
TEST_F(StoreTest, AnEmptyFileIsANewStore) {
  WriteBytes(file_, "");
  testing::internal::CaptureStderr();
  {
    Store store(file_);
    store.SetInt("Gems", 3);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
  EXPECT_EQ(Store(file_).GetInt("Gems"), 3);
}

TEST_F(StoreTest, ASecondBadFileNeverReplacesTheFirstMovedAside) {
  WriteBytes(file_, std::string(3000, 'a'));
  { Store store(file_); }
  // Clears what the first store left so the second bad file arrives alone. fs::remove just returns
  // false for a file that isn't there, so it doesn't matter which of the three exist.
  fs::remove(WithSuffix(file_, "-wal"));
  fs::remove(WithSuffix(file_, "-shm"));
  fs::remove(file_);
  WriteBytes(file_, std::string(3000, 'b'));
  { Store store(file_); }

  const auto aside = MovedAside(folder_.path());
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Directory iteration has no fixed order, so the contents are sorted before being compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(3000, 'a'), std::string(3000, 'b')}));
}

TEST_F(StoreTest, AFileThatCannotBeOpenedIsLeftAloneAndReported) {
  // A folder can't be opened as a database, but unlike a damaged file it must stay where it is,
  // together with what is in it.
  fs::create_directory(file_);  // a folder where the file should be
  WriteBytes(file_ / "inside", "kept");

  testing::internal::CaptureStderr();
  Store store(file_);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("Store: cannot open " + file_.string()), std::string::npos) << error;
  EXPECT_EQ(store.saveProblem(), "progress.db is a folder, not a file");

  store.SetInt("Gems", 3);
  EXPECT_EQ(store.GetInt("Gems"), 3);
  // Drops the messages from opening, so the next check can only be met by what Save logs.
  log_.Clear();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log_.Contains("Store: " + file_.string() + " is not open; 1 changes are not saved"));
  EXPECT_EQ(store.GetInt("Gems"), 3);

  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(ReadBytes(file_ / "inside"), "kept");
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
}

// --- saves that fail

struct SaveFault {
  const char* name;
  FailingVfs::Fault fault;
  const char* problem;  // as the player reads it
};

void PrintTo(const SaveFault& saveFault, std::ostream* out) {
  *out << saveFault.name;
}

class FailingSaveTest : public StoreTest, public testing::WithParamInterface<SaveFault> {
 protected:
  // Looks only at the start of a log line, up to the opening bracket, and so leaves the detail
  // after it open.
  bool LoggedSaveFailure() const {
    const std::string start = "Store: could not save " + file_.string() + " (";
    return std::any_of(log_.lines().begin(), log_.lines().end(),
                       [&](const std::string& line) { return line.starts_with(start); });
  }

  FailingVfs vfs_;  // outlives every store of the test
};

TEST_P(FailingSaveTest, KeepsTheChangesAndWritesThemAllAtTheNextSave) {
  {
    Store store(file_);
    store.SetInt("Gems", 1);
    store.SetInt("Bomb", 5);
    // This save runs before the fault is set and gives the file a known state to compare with:
    // Gems is 1, Bomb is 5 and DateOfExit is absent.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.saveProblem(), "");

    vfs_.SetFault(GetParam().fault);
    // One change of each kind, an overwrite, a new key and a deletion, so a failed save that lost
    // or half applied any of them would be noticed.
    store.SetInt("Gems", 2);
    store.SetString("DateOfExit", "12/22/2026 20:15:00");
    store.DeleteKey("Bomb");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(LoggedSaveFailure()) << testing::PrintToString(log_.lines());
    EXPECT_EQ(store.saveProblem(), GetParam().problem);

    EXPECT_EQ(store.GetInt("Gems"), 2);
    EXPECT_EQ(store.GetString("DateOfExit"), "12/22/2026 20:15:00");
    EXPECT_FALSE(store.HasKey("Bomb"));
    // The file still holds the last save.
    const std::vector<std::string> keys{"Gems", "DateOfExit", "Bomb"};
    // Reads past the open store to the file: 1, nothing, 5. The store meanwhile answers 2, the
    // date and no Bomb.
    EXPECT_EQ(Store::ReadSaved(file_, keys), (Values{1, std::nullopt, 5}));

    // A change made between two failed saves has to join the waiting ones; after the reopening at
    // the end all four must be there.
    store.SetFloat("RestLifeTimer", 12.5f);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("Gems"), 2);
    EXPECT_EQ(store.saveProblem(), GetParam().problem);
    // Said once, however often it fails.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Store: cannot save " + file_.string() + " (" + GetParam().problem +
                  "); changes stay in memory until a save succeeds\n");

    vfs_.SetFault(FailingVfs::Fault::None);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveProblem(), "");
    EXPECT_EQ(Store::ReadSaved(file_, keys),
              (Values{2, std::string("12/22/2026 20:15:00"), std::nullopt}));
  }
  Store reopened(file_);
  EXPECT_EQ(reopened.GetInt("Gems"), 2);
  EXPECT_EQ(reopened.GetString("DateOfExit"), "12/22/2026 20:15:00");
  EXPECT_FALSE(reopened.HasKey("Bomb"));
  EXPECT_EQ(reopened.GetFloat("RestLifeTimer"), 12.5f);
}

// Here the fault is already active when the file is first created, so the store has to complete
// that setup later, in the first save that gets through.
TEST_P(FailingSaveTest, AStoreCreatedDuringTheFaultSavesOnceItClears) {
  vfs_.SetFault(GetParam().fault);
  {
    Store store(file_);
    // The new file could not even be set up.
    EXPECT_EQ(store.saveProblem(), GetParam().problem);
    store.SetInt("Lauched", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("Lauched"), 1);
    EXPECT_EQ(store.saveProblem(), GetParam().problem);
    // Values(1) with round brackets is a list of one empty optional, meaning the key is not in the
    // file. Values{1} would be a list holding the integer 1.
    EXPECT_EQ(Store::ReadSaved(file_, {"Lauched"}), Values(1));

    vfs_.SetFault(FailingVfs::Fault::None);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveProblem(), "");
  }
  EXPECT_EQ(Store(file_).GetInt("Lauched"), 1);
}

const SaveFault kSaveFaults[] = {
    {"DiskFull", FailingVfs::Fault::WriteFull, "the disk is full"},
    {"SyncError", FailingVfs::Fault::SyncIoError, "the disk reported an error"},
};

// The last argument names each case. GoogleTest accepts only letters, digits and underscores there
// and needs the names to be unique, which limits the name fields of all the tables here.
INSTANTIATE_TEST_SUITE_P(Faults, FailingSaveTest, testing::ValuesIn(kSaveFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// --- reading back what the file holds

TEST_F(StoreTest, ReadSavedReadsTheFileAndNotWhatAStoreKeepsInMemory) {
  Store store(file_);
  store.SetInt("Gems", 1);
  store.SetFloat("RestLifeTimer", 2.5f);
  store.SetString("DateOfExit", "12/22/2026 20:15:00");
  ASSERT_TRUE(store.Save());
  // Changes one saved key and adds a new one without saving, so ReadSaved must still give 1 for
  // Gems and nothing for Coins.
  store.SetInt("Gems", 2);
  store.SetInt("Coins", 3);
  EXPECT_EQ(Store::ReadSaved(file_, {"Gems", "RestLifeTimer", "DateOfExit", "Coins"}),
            (Values{1, 2.5f, std::string("12/22/2026 20:15:00"), std::nullopt}));

  // Reading must have no side effects: a missing file isn't created, and a file that isn't a
  // database gives empty results and stays as it was, where opening a Store would move it aside.
  const fs::path missing = folder_.path() / "none.db";
  EXPECT_EQ(Store::ReadSaved(missing, {"Gems"}), Values(1));
  EXPECT_FALSE(fs::exists(missing));
  WriteBytes(missing, "not a database");
  EXPECT_EQ(Store::ReadSaved(missing, {"Gems"}), Values(1));
  EXPECT_EQ(ReadBytes(missing), "not a database");
}

// --- paths that are not a store file

void MakeFifo(const fs::path& path) {
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
}

// A way to make the store's path, or one of SQLite's companion paths, something other than a
// regular file. The make function gets the path of the store file and has to succeed or throw.
struct RefusedPath {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* problem;  // as the player reads it
};

const RefusedPath kRefusedPaths[] = {
    {"Fifo", MakeFifo, "progress.db is a FIFO, not a file"},
    {"LinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
     "progress.db links to a device, not a file"},
    {"LinkToAFolder",
     [](const fs::path& file) {
       // The folder gets its own name beside the store path, as the path itself has to be the
       // link.
       fs::create_directory(WithSuffix(file, ".folder"));
       fs::create_symlink(WithSuffix(file, ".folder"), file);
     },
     "progress.db links to a folder, not a file"},
    {"FifoForTheLog",
     [](const fs::path& file) {
       {
         // Makes a real store with a value first; the store is closed before the FIFO is made
         // because mkfifo fails if something already has that name. The test then expects Gems to
         // be absent, even though the main file is sound.
         Store store(file);
         store.SetInt("Gems", 4);
         if (!store.Save()) throw std::runtime_error("could not make a store file");
       }
       MakeFifo(WithSuffix(file, "-wal"));
     },
     "progress.db-wal is a FIFO, not a file"},
    {"FolderForTheJournal",
     [](const fs::path& file) { fs::create_directory(WithSuffix(file, "-journal")); },
     "progress.db-journal is a folder, not a file"},
};

void PrintTo(const RefusedPath& refused, std::ostream* out) {
  *out << refused.name;
}

// What a folder holds: each entry's name, kind, and a file's bytes or a link's target.
std::vector<std::string> Listing(const fs::path& folder) {
  // Gives a snapshot that two calls can compare: sorting removes the effect of directory order,
  // and the file type is part of each line.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // symlink_status describes the link itself instead of its target. Only regular files are read,
    // since opening a FIFO for reading can block for good when nothing writes to it.
    const fs::file_status status = entry.symlink_status();
    std::string line =
        entry.path().filename().string() + " " + std::to_string(static_cast<int>(status.type()));
    if (fs::is_regular_file(status)) line += " " + ReadBytes(entry.path());
    if (fs::is_symlink(status)) line += " -> " + fs::read_symlink(entry.path()).string();
    entries.push_back(std::move(line));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

class RefusedPathTest : public StoreTest, public testing::WithParamInterface<RefusedPath> {};

// Such a path can't be saved to, but the store must still work as memory for the run, report the
// same problem before and after a save, and leave the folder exactly as it was.
TEST_P(RefusedPathTest, IsLeftAloneAndReportedAndTheStoreKeepsItsValuesInMemory) {
  GetParam().make(file_);
  // Taken after the case is set up and before the store is opened, so any difference later was
  // made by the store or by ReadSaved.
  const std::vector<std::string> before = Listing(folder_.path());
  const std::string problem = GetParam().problem;

  testing::internal::CaptureStderr();
  std::optional<Store> store(std::in_place, file_);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error,
            "Store: cannot open " + file_.string() + " (" + problem + "); nothing will be saved\n");
  EXPECT_EQ(store->saveProblem(), problem);
  EXPECT_FALSE(store->HasKey("Gems"));

  store->SetInt("Gems", 3);
  EXPECT_EQ(store->GetInt("Gems"), 3);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->saveProblem(), problem);
  EXPECT_EQ(Store::ReadSaved(file_, {"Gems"}), Values(1));
  store.reset();

  EXPECT_EQ(Listing(folder_.path()), before);
  // Nothing is made beside what a link points at either, be it a device.
  if (fs::is_symlink(file_)) {
    // For the link to /dev/null this looks for /dev/null-wal, /dev/null-shm and /dev/null-journal,
    // which lie outside the test's folder and so can't show up in Listing.
    const fs::path target = fs::read_symlink(file_);
    for (const char* companion : kCompanions)
      EXPECT_FALSE(fs::exists(fs::symlink_status(WithSuffix(target, companion))))
          << WithSuffix(target, companion);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPathTest, testing::ValuesIn(kRefusedPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// --- stores that may be read but not written

constexpr fs::perms kReadable =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable = kReadable | fs::perms::owner_write;
constexpr fs::perms kOpenFolder = fs::perms::owner_all;
// Without write permission on the folder, its files can still be listed and opened, but none can
// be created, renamed or removed there.
constexpr fs::perms kClosedFolder = fs::perms::owner_read | fs::perms::owner_exec;

// Permissions for the store file and for its folder, with the problem expected from the two
// together.
struct ReadOnlyCase {
  const char* name;
  fs::perms file;
  fs::perms folder;
  const char* problem;  // as the player reads it
};

// When both are read-only, the problem with the file is the one reported. The middle case has a
// writable file and still can't save, so checking the file's permissions alone would not be
// enough.
const ReadOnlyCase kReadOnlyCases[] = {
    {"ReadOnlyFile", kReadable, kOpenFolder, "progress.db is read-only"},
    // SQLite cannot make the index of the store's log beside it.
    {"ReadOnlyFolder", kWritable, kClosedFolder, "the data folder is read-only"},
    {"BothReadOnly", kReadable, kClosedFolder, "progress.db is read-only"},
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) {
  *out << readOnly.name;
}

// A player's saved progress that this run may only read.
class ReadOnlyStoreTest : public StoreTest, public testing::WithParamInterface<ReadOnlyCase> {
 protected:
  // The store is made and closed while everything is still writable, and the permissions are
  // narrowed last. If the save fails, the ASSERT ends SetUp and GoogleTest skips the test body.
  void SetUp() override {
    {
      Store store(file_);
      store.SetInt("Gems", 5);
      store.SetString("DateOfExit", "12/22/2026 20:15:00");
      ASSERT_TRUE(store.Save());
    }
    bytes_ = ReadBytes(file_);
    fs::permissions(file_, GetParam().file);
    fs::permissions(folder_.path(), GetParam().folder);
  }
  // Runs before the base class destroys folder_. Files in a folder without write permission can't
  // be removed, so the permission has to be back by then.
  ~ReadOnlyStoreTest() override { fs::permissions(folder_.path(), kOpenFolder); }

  // Constructed before SetUp narrows the permissions, and still alive while the destructor body
  // gives them back.
  test::FilePermissionsApply permissions_;
  std::string bytes_;
};

TEST_P(ReadOnlyStoreTest, ShowsTheSavedProgressSaysWhyNothingIsSavedAndWritesNothing) {
  const std::string problem = GetParam().problem;
  testing::internal::CaptureStderr();
  std::optional<Store> store(std::in_place, file_);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "Store: cannot write " + file_.string() + " (" + problem +
                       "); changes will stay in memory\n");
  EXPECT_EQ(store->saveProblem(), problem);
  EXPECT_EQ(store->GetInt("Gems"), 5);
  EXPECT_EQ(store->GetString("DateOfExit"), "12/22/2026 20:15:00");

  store->SetInt("Gems", 6);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->GetInt("Gems"), 6);
  EXPECT_EQ(store->saveProblem(), problem);
  // The file still gives 5 although the store now answers 6, so the change stayed in memory.
  EXPECT_EQ(Store::ReadSaved(file_, {"Gems", "Coins"}), (Values{5, std::nullopt}));
  store.reset();

  EXPECT_EQ(ReadBytes(file_), bytes_);
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
}

// With no file yet there is no progress to show, so this expects "cannot open" and "cannot be
// created" in place of the read-only messages above.
TEST_F(StoreTest, ANewStoreInAReadOnlyFolderSaysItCannotBeCreated) {
  const test::FilePermissionsApply permissions;
  fs::permissions(folder_.path(), kClosedFolder);
  testing::internal::CaptureStderr();
  std::optional<Store> store(std::in_place, file_);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(error.starts_with("Store: cannot open " + file_.string() + " (")) << error;
  EXPECT_EQ(store->saveProblem(), "progress.db cannot be created");
  store->SetInt("Lauched", 1);
  EXPECT_EQ(store->GetInt("Lauched"), 1);
  EXPECT_FALSE(store->Save());
  store.reset();
  // This test uses the plain fixture, which doesn't restore permissions, so it has to do so itself
  // before folder_ is destroyed.
  fs::permissions(folder_.path(), kOpenFolder);
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyStoreTest, testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the data folder

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copies the old text, because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was unset is unset again instead of being left empty, as programs can tell the
  // two apart.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Paths starting with '/' are taken inside the test's folder; others stay relative.
struct FolderCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::optional<std::string> override;
  std::optional<std::string> expected;  // none: an error
};

// The order of choice that these rows fix is the override, then an absolute XDG_DATA_HOME, then an
// absolute HOME. The match3 name is added to paths built from the variables, but an override is
// used just as given.
const FolderCase kFolderCases[] = {
    {"XdgDataHome", "/xdg", "/home", std::nullopt, "/xdg/match3"},
    {"RelativeXdgDataHomeIsIgnored", "xdg", "/home", std::nullopt, "/home/.local/share/match3"},
    {"HomeWithoutXdgDataHome", std::nullopt, "/home", std::nullopt, "/home/.local/share/match3"},
    {"OverrideWins", "/xdg", "/home", "/chosen/data", "/chosen/data"},
    {"NeitherVariable", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"RelativeHome", std::nullopt, "home", std::nullopt, std::nullopt},
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) {
  *out << folderCase.name;
}

class DataFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  // Puts absolute paths under the temporary folder so that the real home is never touched: in a
  // folder /tmp/t, /xdg becomes /tmp/t/xdg. Relative paths and empty optionals pass through,
  // because the cases need them unchanged.
  std::optional<std::string> Inside(const std::optional<std::string>& path) const {
    if (!path || !path->starts_with('/')) return path;
    return folder_.path().string() + *path;
  }

  TempFolder folder_;
  LogCapture log_;
};

TEST_P(DataFolderTest, ResolvesAndCreatesTheFolder) {
  const FolderCase& folderCase = GetParam();
  // Both variables are set or cleared in every case, so the result doesn't depend on the
  // environment the tests run in.
  ScopedEnv xdg("XDG_DATA_HOME", Inside(folderCase.xdgDataHome));
  ScopedEnv home("HOME", Inside(folderCase.home));
  const auto override = Inside(folderCase.override);

  testing::internal::CaptureStderr();
  const auto folder =
      ResolveDataFolder("match3", override ? std::optional<fs::path>(*override) : std::nullopt);
  const std::string error = testing::internal::GetCapturedStderr();

  if (const auto expected = Inside(folderCase.expected)) {
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, fs::path(*expected));
    // For /home/.local/share/match3 none of the four levels exists beforehand, so the missing
    // parents have to be created as well.
    EXPECT_TRUE(fs::is_directory(*folder));
    EXPECT_EQ(error, "");
  } else {
    EXPECT_FALSE(folder);
    const std::string report =
        "Cannot find the data folder: neither XDG_DATA_HOME nor HOME is an absolute path";
    EXPECT_TRUE(log_.Contains(report));
    EXPECT_EQ(error, report + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderErrorTest, AFolderThatCannotBeCreatedIsReportedByName) {
  TempFolder temp;
  LogCapture log;
  WriteBytes(temp.path() / "file", "in the way");
  // Lies beneath a regular file, so creating the folder must fail.
  const fs::path wanted = temp.path() / "file" / "data";

  testing::internal::CaptureStderr();
  const auto folder = ResolveDataFolder("match3", wanted);
  const std::string error = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(folder);
  ASSERT_EQ(log.lines().size(), 1u);
  // The text after the colon is left open; the next check only requires stderr to repeat the same
  // line.
  EXPECT_TRUE(log.lines()[0].starts_with("Cannot create the data folder " + wanted.string() + ": "))
      << log.lines()[0];
  EXPECT_EQ(error, log.lines()[0] + "\n");
  EXPECT_EQ(ReadBytes(temp.path() / "file"), "in the way");
}

}  // namespace
}  // namespace m3
