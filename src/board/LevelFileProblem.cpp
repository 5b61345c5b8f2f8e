/*
 * Turns level file problems into printable lines. FormatLevelProblems caps the list and builds
 * each line through FormatLevelProblem, while QuoteFileText makes raw file bytes fit for a
 * message.
 */
#include "board/LevelFileProblem.h"

namespace m3 {

namespace {

// Counts bytes of the input before escaping, so 24 unprintable bytes become 96 characters between
// the quotes.
constexpr size_t kMaxQuoted = 24;

}  // namespace

std::string FormatLevelProblem(std::string_view where, const LevelFileProblem& problem) {
  std::string text(where);
  if (problem.line > 0) {
    text += ':';
    text += std::to_string(problem.line);
  }
  text += ": ";
  text += problem.message;
  return text;
}

std::vector<std::string> FormatLevelProblems(std::string_view where,
                                             const std::vector<LevelFileProblem>& problems) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < problems.size() && i < kMostProblemsShown; ++i)
    lines.push_back(FormatLevelProblem(where, problems[i]));
  if (problems.size() > kMostProblemsShown) {
    const size_t more = problems.size() - kMostProblemsShown;
    lines.push_back(FormatLevelProblem(
        where, {0, std::to_string(more) + (more == 1 ? " more problem" : " more problems") +
                       " not shown"}));
  }
  return lines;
}

std::string QuoteFileText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const bool cut = text.size() > kMaxQuoted;
  std::string quoted = "'";
  for (const char c : text.substr(0, kMaxQuoted)) {
    // A plain char may be signed; bytes from 0x80 up would then be negative and index kHex out of
    // bounds.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      // The backslash is escaped as well, as \x5C, so a backslash in the output always begins an
      // escape.
      quoted += "\\t";
    } else if (byte < 0x20 || byte > 0x7E || c == '\\') {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  quoted += cut ? "...'" : "'";
  return quoted;
}

}  // namespace m3
