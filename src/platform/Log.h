#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// The diagnostic log. Game code writes fixed texts; sinks decide where they go (standard error when
// the player asks for it, a capture in tests).
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Write(std::string_view line);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  static std::vector<Entry>& Sinks();
};

// Collects every log line written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  int sinkId_;
  std::vector<std::string> lines_;
};

}  // namespace m3
