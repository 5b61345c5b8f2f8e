#pragma once

#include <string>
#include <string_view>

namespace m3 {

// One reason a level file is refused. Line 0 stands for the file as a whole.
struct LevelFileProblem {
  int line = 0;
  std::string message;

  friend bool operator==(const LevelFileProblem&, const LevelFileProblem&) = default;
};

// The message for a level file or resource that cannot be read.
inline constexpr std::string_view kLevelFileUnreadable = "cannot be read";

// "where:line: message", or "where: message" for line 0; `where` is a path or a resource name.
// The game's log and the checker print the same texts through this.
std::string FormatLevelProblem(std::string_view where, const LevelFileProblem& problem);

// A piece of a file quoted for a message: bytes outside printable ASCII escaped, long pieces cut.
std::string QuoteFileText(std::string_view text);

}  // namespace m3
