#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace m3 {

// The persistent key/value store of the game: integers, floats and strings under string keys, in
// one SQLite file. Writes are visible at once and reach the disk only through Save. One connection,
// used on the main thread only.
class Store {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens or creates the file. A file that is not an intact store of this game is moved aside under
  // a time-stamped name, the log and standard error say so, and the store starts empty. A file that
  // cannot be opened at all, or a path that is not a plain file (a folder, a FIFO, a device, or a
  // link to one), is left alone and reported; the store then keeps its values in memory. A file
  // that can only be read is read, reported, and never written.
  explicit Store(std::filesystem::path file);
  // Unsaved writes are lost: only Save writes.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // A key stored with another type reads as the default, like an absent key.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  // NaN is refused with a log line: SQLite would store it as NULL.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // True for a value of any type.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Every key with its value, saved or not yet, in key order.
  std::map<std::string, Value, std::less<>> Entries() const;

  // Writes every change since the last successful save in one transaction. True when all of them
  // are durable; on failure they stay in memory, the log says why, and the next Save retries them.
  bool Save();
  // Why changes cannot reach the file, in a few words for the player ("the disk is full"), or
  // empty while they can: set when the file cannot be opened or only read, and by a save that
  // fails; cleared by the next save that succeeds.
  const std::string& saveProblem() const { return saveProblem_; }

  const std::filesystem::path& file() const { return file_; }

  // The values under `keys` as `file` holds them on disk now, read through a connection of its own
  // that only reads, so nothing a store keeps in memory shows. None for a key the file lacks, and
  // for every key when the file is missing, refused or not a store; nothing is created or changed.
  static std::vector<std::optional<Value>> ReadSaved(const std::filesystem::path& file,
                                                     const std::vector<std::string>& keys);

 private:
  // An unreadable file is moved aside; an unavailable one is left alone.
  enum class Verdict { Fine, Unreadable, Unavailable };

  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  Verdict Open(std::string& reason);
  static Verdict Inspect(sqlite3* db, std::string& reason);
  bool MoveAside(const std::string& reason);
  // Sets up the connection and the table of a new file; Save retries it until it works.
  bool Prepare();
  bool ready() const { return select_ != nullptr; }
  // Open on a file SQLite only reads.
  bool readOnly() const;
  // Keeps the reason; a new one is also said on standard error, once.
  void SaveFailed(std::string problem);
  std::optional<Value> Find(std::string_view key) const;
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  int Write(const std::string& key, const std::optional<Value>& value);

  std::filesystem::path file_;
  // Declared before the statements, which must be finalized first.
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement select_;
  Statement put_;
  Statement delete_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  // Changes not yet saved; an empty value is a deletion.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  // What the file holds under the keys read or saved so far, an empty value for a key it lacks:
  // the game reads some values every frame, and this connection is the file's only writer.
  mutable std::map<std::string, std::optional<Value>, std::less<>> saved_;
  std::string saveProblem_;
};

}  // namespace m3
