#include "board/LevelFileProblem.h"

namespace m3 {

namespace {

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

std::string QuoteFileText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const bool cut = text.size() > kMaxQuoted;
  std::string quoted = "'";
  for (const char c : text.substr(0, kMaxQuoted)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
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
