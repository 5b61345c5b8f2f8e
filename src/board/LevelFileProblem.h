#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// One reason a level file is refused. Line 0 stands for the file as a whole.
struct LevelFileProblem {
  int line = 0;
  std::string message;

  friend bool operator==(const LevelFileProblem&, const LevelFileProblem&) = default;
};

// The message for a level file or resource that cannot be read.
inline constexpr std::string_view kLevelFileUnreadable = "cannot be read";

// Problems shown per file; a file of junk can hold hundreds of thousands.
inline constexpr size_t kMostProblemsShown = 20;

// "where:line: message", or "where: message" for line 0; `where` is a path or a resource name.
// The game's log and the checker print the same texts through this.
std::string FormatLevelProblem(std::string_view where, const LevelFileProblem& problem);

// The lines to show for a file's problems: the first kMostProblemsShown, then one line saying how
// many more there are.
std::vector<std::string> FormatLevelProblems(std::string_view where,
                                             const std::vector<LevelFileProblem>& problems);

// A piece of a file quoted for a message: bytes outside printable ASCII escaped, long pieces cut.
std::string QuoteFileText(std::string_view text);

}  // namespace m3
