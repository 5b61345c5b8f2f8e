#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace m3 {

// The persistent key/value store of the game: integers, floats and strings under string keys, in
// one SQLite file. Writes are visible at once and reach the disk only through Save. One connection,
// used on the main thread only.
class Store {
 public:
  // Opens or creates the file. A file that is not an intact store of this game is moved aside under
  // a time-stamped name, the log and standard error say so, and the store starts empty. A file that
  // cannot be opened at all is left alone and reported; the store then keeps its values in memory.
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

  // Writes every change since the last successful save in one transaction. True when all of them
  // are durable; on failure they stay in memory, the log says why, and the next Save retries them.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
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
};

}  // namespace m3
