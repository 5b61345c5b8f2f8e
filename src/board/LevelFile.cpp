/*
 * Turns a level file's text into keyed lines and grid rows, noting problems as it goes instead of
 * stopping at the first. ParseLevelFile hands each line to a reader, which treats it as a keyed
 * line or a grid row; Finish then makes the checks that need the whole file. The reader remembers
 * the goal, the size and where each key first stood, so line order matters: MODE must precede
 * COLLECT ITEMS, and SIZE the grid. BoardCells later flattens the rows into the board's cell
 * array.
 */
#include "board/LevelFile.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "board/LevelEnums.h"
#include "board/LevelRanges.h"

namespace m3 {

namespace {

// Far beyond any screen (the ranges the game plays are narrower); it keeps a typo from allocating
// millions of cells.
constexpr int32_t kLargestSide = 100;

struct KeyRule {
  int needed;          // numbers the key uses
  int mostParts;       // 0: parts beyond `needed` are ignored
  const char* layout;  // what the key wants, for messages
};

KeyRule RuleOf(LevelKey key) {
  switch (key) {
    case LevelKey::Mode:
      return {1, 0, "a goal number"};
    case LevelKey::Size:
      return {2, 0, "columns/rows"};
    case LevelKey::Limit:
      return {2, 0, "kind/amount"};
    case LevelKey::ColorLimit:
      return {1, 0, "a number of colours"};
    case LevelKey::Stars:
      return {3, 0, "three thresholds, star1/star2/star3"};
    case LevelKey::CollectCount:
      return {1, 2, "one or two counts"};
    case LevelKey::CollectItems:
      return {1, 2, "one or two items"};
    case LevelKey::BossNumber:
      return {1, 0, "a number"};
  }
  // A key without a case gets a rule that needs no numbers and has no layout text.
  return {};
}

// Compares ASCII directly, so the result does not depend on the locale and a negative char is no
// hazard, as it would be for std::isdigit.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Serves one file: feed it the lines in order, then call Finish once. Finish works only on an
// rvalue because it moves the result out.
class LevelFileReader {
 public:
  void Read(std::string_view line, int number) {
    if (const auto key = KeyOfLine(line)) {
      ReadKeyedLine(*key, line, number);
    } else {
      ReadGridRow(line, number);
    }
  }

  LevelFile Finish() && {
    if (FirstLineOf(LevelKey::Size) == 0) {
      Report(0, "no SIZE line: the board needs columns/rows before the grid");
    } else if (columns_ > 0) {
      CheckGridAgainstSize();
    }
    // The size checks run last but concern earlier lines, hence the sort. It is stable so that
    // problems on one line keep the order in which they were found.
    std::stable_sort(file_.problems.begin(), file_.problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return std::move(file_);
  }

 private:
  // Zero means the key has not been seen, which relies on line numbers starting at 1.
  int& FirstLineOf(LevelKey key) { return firstLines_[static_cast<size_t>(key)]; }

  void Report(int line, std::string message) {
    file_.problems.push_back({line, std::move(message)});
  }

  // A line is kept only if it passes every step: not a repeat, enough parts, not too many, all
  // numbers readable, values allowed.
  void ReadKeyedLine(LevelKey key, std::string_view text, int number) {
    const std::string word(KeyWord(key));
    if (const int first = FirstLineOf(key); first != 0) {
      Report(number, word + " appears again (first on line " + std::to_string(first) + ")");
      return;
    }
    // Recorded before the line is checked, so a faulty line still counts as the key's first and a
    // later one is reported as a repeat.
    FirstLineOf(key) = number;

    KeyedLine line{key, number, KeyedValue(text, key)};
    const KeyRule rule = RuleOf(key);
    const std::vector<std::string_view> parts = SplitNonEmpty(line.value, '/');
    if (static_cast<int>(parts.size()) < rule.needed) {
      Report(number, word + " needs " + rule.layout + " (found " +
                         (line.value.empty() ? std::string("nothing") : QuoteFileText(line.value)) +
                         ")");
      return;
    }
    if (rule.mostParts > 0 && static_cast<int>(parts.size()) > rule.mostParts) {
      Report(number, word + " has " + std::to_string(parts.size()) + " parts, at most " +
                         std::to_string(rule.mostParts) + " are allowed");
      return;
    }
    // For SIZE 9/9/5 this is max(2, min(0, 3)) = 2, so the third part is ignored. COLLECT COUNT
    // with two parts gives max(1, min(2, 2)) = 2. The checks above ensure that there are at least
    // this many parts.
    const int used = std::max(rule.needed, std::min<int>(rule.mostParts, parts.size()));
    bool numbersRead = true;
    // Goes on after a bad number, so one pass reports every bad part of the line.
    for (int i = 0; i < used; ++i) {
      const NumberRead read = ReadInt32(parts[i]);
      if (read.outcome == NumberRead::Outcome::NotNumber) {
        Report(number, word + ": " + QuoteFileText(parts[i]) + " is not a whole number");
        numbersRead = false;
      } else if (read.outcome == NumberRead::Outcome::OutOfRange) {
        Report(number, word + ": " + QuoteFileText(parts[i]) + " is out of the 32-bit range");
        numbersRead = false;
      }
      line.numbers[i] = read.value;
    }
    if (!numbersRead) return;
    // Must be set before CheckValues, because NumbersOf and CheckCollectItems loop up to count and
    // would otherwise see no numbers.
    line.count = used;
    if (CheckValues(line)) file_.keyedLines.push_back(std::move(line));
  }

  // The rules beyond "the numbers read"; true when the line is good.
  bool CheckValues(const KeyedLine& line) {
    const auto& n = line.numbers;
    // Comparing the problem count before and after lets the helper checks simply report, without
    // returning a result of their own.
    const int problemsBefore = static_cast<int>(file_.problems.size());
    switch (line.key) {
      case LevelKey::Mode:
        if (IsTargetValue(n[0])) {
          target_ = static_cast<Target>(n[0]);
        } else {
          Report(line.line, "MODE " + NumbersOf(line) +
                                " is not a goal (0 score, 1 collect, 2 ingredient, 3 blocks)");
        }
        break;
      case LevelKey::Size:
        CheckSize(line);
        break;
      case LevelKey::Limit:
        if (!IsLimitValue(n[0])) {
          Report(line.line,
                 "LIMIT kind " + std::to_string(n[0]) + " is neither 0 (moves) nor 1 (time)");
        }
        break;
      case LevelKey::ColorLimit:
        // The art has six piece colours and fewer than three leave no matches to make.
        if (!kColours.Holds(n[0])) {
          Report(line.line, "COLOR LIMIT " + NumbersOf(line) + " is outside " +
                                RangeText(kColours) + " colours");
        }
        break;
      case LevelKey::CollectItems:
        CheckCollectItems(line);
        break;
      case LevelKey::Stars:
      case LevelKey::CollectCount:
      case LevelKey::BossNumber:
        break;
    }
    return static_cast<int>(file_.problems.size()) == problemsBefore;
  }

  // Remembers the size for the grid check only if both sides are from 1 to 100.
  void CheckSize(const KeyedLine& line) {
    const int32_t columns = line.numbers[0];
    const int32_t rows = line.numbers[1];
    if (columns <= 0 || rows <= 0) {
      Report(line.line, "SIZE " + NumbersOf(line) + ": columns and rows must be positive");
      return;
    }
    if (columns > kLargestSide || rows > kLargestSide) {
      Report(line.line, "SIZE " + NumbersOf(line) + ": at most " + std::to_string(kLargestSide) +
                            " columns and " + std::to_string(kLargestSide) + " rows");
      return;
    }
    // A late SIZE is a problem, but its numbers are still stored so that the grid rows can be
    // checked against them.
    if (firstGridLine_ != 0) {
      Report(line.line, "SIZE comes after the grid rows (first on line " +
                            std::to_string(firstGridLine_) + ")");
    }
    columns_ = columns;
    rows_ = rows;
  }

  // What is allowed depends on the goal. A collect level takes 0 to 6 in either place; an
  // ingredient level takes 0 or the slot's own number, so 1/2 and 0/2 pass while 2/1 is reported
  // twice. Other goals leave the values unchecked.
  void CheckCollectItems(const KeyedLine& line) {
    if (FirstLineOf(LevelKey::Mode) == 0) {
      Report(line.line, "COLLECT ITEMS comes before MODE, which decides what the items are");
      return;
    }
    if (!target_) return;  // a bad MODE is reported on its own line
    for (int i = 0; i < line.count; ++i) {
      const int32_t item = line.numbers[i];
      const std::string part =
          std::string("COLLECT ITEMS: the ") + (i == 0 ? "first" : "second") + " value";
      const std::string found = " (found " + std::to_string(item) + ")";
      if (*target_ == Target::COLLECT && !IsCollectItemsValue(item)) {
        Report(line.line, part + " must be a colour, 0 to 6" + found);
      }
      // Each ingredient slot only ever spawns its own kind, so 2/1 would never spawn any.
      if (*target_ == Target::INGREDIENT && item != 0 && item != i + 1) {
        Report(line.line,
               part + " must be 0 or " + std::to_string(i + 1) + " on an ingredient level" + found);
      }
    }
  }

  void ReadGridRow(std::string_view text, int number) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    if (trimmed.empty()) {
      Report(number, "line holds only white space");
      return;
    }
    const std::vector<std::string_view> tokens = SplitNonEmpty(text, ' ');
    // A word where cells should be is a mistyped or unknown key, not a row of bad cells.
    if (IsLetter(trimmed.front())) {
      Report(number, "unknown key " + QuoteFileText(tokens.front()));
      return;
    }
    // Set only once the line counts as a row, so a mistyped key above SIZE does not make SIZE look
    // late.
    if (firstGridLine_ == 0) firstGridLine_ = number;
    // Sized up front, so a bad token leaves a default cell in its place and the cells after it
    // keep their columns.
    GridRow row{number, std::vector<SquareBlocks>(tokens.size())};
    for (size_t i = 0; i < tokens.size(); ++i) {
      const std::string_view token = tokens[i];
      const auto cell = [&] {
        return "cell " + std::to_string(i + 1) + " " + QuoteFileText(token);
      };
      // The length is tested first because the next test reads token[1].
      if (token.size() < 2) {
        Report(number, cell() + " is shorter than two digits");
      } else if (!IsDigit(token[0]) || !IsDigit(token[1])) {
        Report(number, cell() + " does not begin with two digits");
      } else {
        // Each digit becomes its number, so a token starting with 31 gives 3 and 1. Characters
        // after the second are ignored.
        row.cells[i] = {static_cast<SquareTypes>(token[0] - '0'),
                        static_cast<SquareTypes>(token[1] - '0')};
      }
    }
    // A row with bad cells is kept too, so the rows after it keep their index for the size check.
    file_.grid.push_back(std::move(row));
  }

  // Only excess is reported: with SIZE 9/8 a ninth row or a tenth cell is a problem, while short
  // or absent rows pass and are filled by BoardCells.
  void CheckGridAgainstSize() {
    for (size_t index = 0; index < file_.grid.size(); ++index) {
      const GridRow& row = file_.grid[index];
      if (static_cast<int32_t>(index) >= rows_) {
        Report(row.line, "grid row " + std::to_string(index + 1) +
                             " is past the last row (SIZE gives " + std::to_string(rows_) + ")");
      }
      if (static_cast<int32_t>(row.cells.size()) > columns_) {
        Report(row.line, "grid row has " + std::to_string(row.cells.size()) +
                             " cells, past the last column (SIZE gives " +
                             std::to_string(columns_) + ")");
      }
    }
  }

  LevelFile file_;
  std::array<int, kLevelKeyCount> firstLines_{};
  int firstGridLine_ = 0;
  // Empty until a MODE line with a valid goal has been read.
  std::optional<Target> target_;
  int32_t columns_ = 0;  // from a good SIZE line
  int32_t rows_ = 0;
};

}  // namespace

std::string NumbersOf(const KeyedLine& line) {
  std::string text;
  for (int i = 0; i < line.count; ++i) {
    if (i > 0) text += '/';
    text += std::to_string(line.numbers[i]);
  }
  return text;
}

// All cells start as defaults and row r is copied in from index r * columns. On a board of 3 by 2,
// a first row of two tokens fills 0 and 1 and leaves 2 as it was, and a second row of four fills 3
// to 5 and loses its last token. Neither side may be negative, since both are cast to size_t.
std::vector<SquareBlocks> BoardCells(const LevelFile& file, int32_t columns, int32_t rows) {
  std::vector<SquareBlocks> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (size_t row = 0; row < file.grid.size() && row < static_cast<size_t>(rows); ++row) {
    const std::vector<SquareBlocks>& tokens = file.grid[row].cells;
    std::copy_n(tokens.begin(), std::min(tokens.size(), static_cast<size_t>(columns)),
                cells.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(columns)));
  }
  return cells;
}

LevelFile ParseLevelFile(std::string_view text) {
  LevelFileReader reader;
  ForEachLine(text, [&reader](std::string_view line, int number) { reader.Read(line, number); });
  return std::move(reader).Finish();
}

}  // namespace m3
