/*
 * Checks a parsed level file against what the game can play and adds a problem for what it finds
 * wrong. ReadLevelFile parses the text first and runs RangeCheck only when the grammar found
 * nothing, because the checks index numbers and cast them to enumerations without testing them
 * again. RangeCheck looks lines up by key, tests the values, then the goal, then the grid, and
 * sorts the problems by line. Nothing is corrected: the values stay as the file gives them.
 */
#include "board/LevelRanges.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "board/LevelEnums.h"
#include "board/SquareBlocks.h"

namespace m3 {

namespace {

// SIZE is absent because the grammar already requires it. The two COLLECT keys depend on the goal,
// so CheckCollectGoal asks for them.
constexpr std::array<LevelKey, 4> kRequiredKeys = {LevelKey::Mode, LevelKey::Limit,
                                                   LevelKey::ColorLimit, LevelKey::Stars};

// The default answers for STARS, so a key added to kRequiredKeys needs its own case here.
std::string WhatEveryLevelGives(LevelKey key) {
  switch (key) {
    case LevelKey::Mode:
      return "its goal (0 score, 1 collect, 2 ingredient, 3 blocks)";
    case LevelKey::Limit:
      return "its moves or seconds, kind/amount";
    case LevelKey::ColorLimit:
      return "its number of colours, " + RangeText(kColours);
    default:
      return "three score thresholds, star1/star2/star3";
  }
}

const char* Ordinal(int slot) {
  return slot == 0 ? "first" : "second";
}

// Whether a move can ever be made on the cells: two neighbours that both hold a movable piece,
// where the one swapped in completes a line of three cells that take pieces through the other's
// cell. Any line a swap makes is of this shape, and the colours can always be such that it does.
bool HasRoomForAMove(const std::vector<SquareBlocks>& cells, int32_t columns, int32_t rows) {
  // A position off the board reads as NONE, so the loops below can step past the edges without
  // testing bounds.
  const auto kind = [&](int32_t col, int32_t row) {
    if (col < 0 || row < 0 || col >= columns || row >= rows) return SquareTypes::NONE;
    return BuiltKind(cells[static_cast<size_t>(row * columns + col)]);
  };
  // A wired piece can be part of a line where it stands but cannot be swapped, as in
  // Square::CanGoOut.
  const auto movable = [&](int32_t col, int32_t row) {
    const SquareTypes k = kind(col, row);
    return TakesPieces(k) && k != SquareTypes::WIREBLOCK;
  };
  constexpr std::array<std::array<int32_t, 2>, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < columns; ++col) {
      if (!movable(col, row)) continue;
      for (const auto& [dc, dr] : kSteps) {
        if (!movable(col + dc, row + dr)) continue;
        // The lines of three through (col, row) that leave out the neighbour.
        for (const auto& [lc, lr] : {std::array<int32_t, 2>{1, 0}, std::array<int32_t, 2>{0, 1}}) {
          // The offset of the line's first cell from (col, row). The values -2, -1 and 0 put the
          // cell last, in the middle and first, so the three windows are the only ones of this
          // direction that contain it. For column 2 they cover columns 0 to 2, 1 to 3 and 2 to 4.
          for (int32_t first = -2; first <= 0; ++first) {
            bool line = true;
            for (int32_t i = first; i < first + 3 && line; ++i) {
              const int32_t c = col + i * lc;
              const int32_t r = row + i * lr;
              // The neighbour's cell cannot count towards the line, because after the swap it
              // holds the piece that was moved out.
              line = TakesPieces(kind(c, r)) && !(c == col + dc && r == row + dr);
            }
            if (line) return true;
          }
        }
      }
    }
  }
  return false;
}

// One pass over one file. It keeps a reference to the file and pointers into its keyedLines, so
// that vector must not change while the check runs; only problems grows.
class RangeCheck {
 public:
  explicit RangeCheck(LevelFile& file) : file_(file) {
    // If a key occurs twice, the later line replaces the earlier one in the table.
    for (const KeyedLine& line : file.keyedLines)
      lines_[static_cast<size_t>(line.key)] = &line;
  }

  // The order matters in two places: CheckSize fills columns_ and rows_ for CheckGrid, and
  // CheckCollectCounts sets countsInRange_ before CheckGoal reads it.
  void Run() {
    for (const LevelKey key : kRequiredKeys) {
      if (!Line(key)) {
        Report(0, "no " + std::string(KeyWord(key)) + " line: every level gives " +
                      WhatEveryLevelGives(key));
      }
    }
    const bool sizeInRange = CheckSize();
    CheckLimit();
    CheckStars();
    CheckCollectCounts();
    CheckGoal();
    if (const KeyedLine* boss = Line(LevelKey::BossNumber);
        boss && !kBossNumbers.Holds(boss->numbers[0])) {
      Report(boss->line,
             "BOSS NUMBER " + NumbersOf(*boss) + " is outside " + RangeText(kBossNumbers));
    }
    // columns_ and rows_ hold the file's numbers even when they were refused, so the grid is built
    // only for a size in range.
    if (sizeInRange) CheckGrid();
    std::stable_sort(file_.problems.begin(), file_.problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
  }

 private:
  // Null when the file has no such line.
  const KeyedLine* Line(LevelKey key) const { return lines_[static_cast<size_t>(key)]; }

  void Report(int line, std::string message) {
    file_.problems.push_back({line, std::move(message)});
  }

  bool CheckSize() {
    const KeyedLine& size = *Line(LevelKey::Size);  // the grammar requires it
    columns_ = size.numbers[0];
    rows_ = size.numbers[1];
    if (kColumns.Holds(columns_) && kRows.Holds(rows_)) return true;
    Report(size.line, "SIZE " + NumbersOf(size) + ": the game plays " + RangeText(kColumns) +
                          " columns and " + RangeText(kRows) + " rows");
    return false;
  }

  void CheckLimit() {
    const KeyedLine* limit = Line(LevelKey::Limit);
    if (!limit) return;
    // The first number picks the range for the second: an amount of 100 is refused for moves,
    // which end at 99, but accepted for seconds.
    const bool moves = static_cast<LIMIT>(limit->numbers[0]) == LIMIT::MOVES;
    const LevelRange range = moves ? kMoves : kSeconds;
    if (range.Holds(limit->numbers[1])) return;
    Report(limit->line, "LIMIT " + NumbersOf(*limit) +
                            (moves ? ": a moves level has " : ": a timed level has ") +
                            RangeText(range) + (moves ? " moves" : " seconds"));
  }

  void CheckStars() {
    const KeyedLine* stars = Line(LevelKey::Stars);
    if (!stars) return;
    const auto& n = stars->numbers;
    // The order is tested only once the values are in range, so a STARS line gets at most one
    // problem. Equal thresholds such as 100/100/300 count as not ascending.
    if (!std::all_of(n.begin(), n.end(), [](int32_t score) { return kStarScores.Holds(score); })) {
      Report(stars->line,
             "STARS " + NumbersOf(*stars) + ": each threshold must be " + RangeText(kStarScores));
    } else if (!(n[0] < n[1] && n[1] < n[2])) {
      Report(stars->line, "STARS " + NumbersOf(*stars) + " do not ascend");
    }
  }

  void CheckCollectCounts() {
    const KeyedLine* counts = Line(LevelKey::CollectCount);
    if (!counts) return;
    for (int slot = 0; slot < counts->count; ++slot) {
      // Zero is in range here; whether a slot may be zero depends on the goal and is decided in
      // CheckCollectGoal.
      if (kCollectCounts.Holds(counts->numbers[slot])) continue;
      countsInRange_ = false;
      Report(counts->line, std::string("COLLECT COUNT: the ") + Ordinal(slot) + " count " +
                               std::to_string(counts->numbers[slot]) + " is outside " +
                               RangeText(kCollectCounts));
    }
  }

  void CheckGoal() {
    const KeyedLine* mode = Line(LevelKey::Mode);
    if (!mode) return;
    const auto target = static_cast<Target>(mode->numbers[0]);
    if (target == Target::BLOCKS) {
      // Looks at the base kind, not at BuiltKind, so a block layer under an obstacle counts too.
      const bool blocks = std::any_of(file_.grid.begin(), file_.grid.end(), [](const GridRow& row) {
        return std::any_of(row.cells.begin(), row.cells.end(), [](const SquareBlocks& cell) {
          return cell.block == SquareTypes::BLOCK || cell.block == SquareTypes::DOUBLEBLOCK;
        });
      });
      if (!blocks) {
        Report(mode->line,
               "MODE 3 (blocks) needs block layers, and no cell of the grid has one "
               "(2x or 5x)");
      }
    }
    if (target == Target::COLLECT || target == Target::INGREDIENT) CheckCollectGoal(target);
  }

  // What the goal panel counts down: each slot with a count names its pieces, and some slot has a
  // count, else the goal would be met before the first move.
  void CheckCollectGoal(Target target) {
    const std::string level = target == Target::COLLECT ? "a collect level" : "an ingredient level";
    const KeyedLine* counts = Line(LevelKey::CollectCount);
    const KeyedLine* items = Line(LevelKey::CollectItems);
    if (!counts) Report(0, "no COLLECT COUNT line: " + level + " gives one or two counts");
    if (!items) Report(0, "no COLLECT ITEMS line: " + level + " gives what to collect");
    if (items && target == Target::COLLECT) {
      if (const KeyedLine* colours = Line(LevelKey::ColorLimit)) {
        for (int slot = 0; slot < items->count; ++slot) {
          // With COLOR LIMIT 4, item 5 is reported. Item 0 passes here and is left to the slot
          // check at the end.
          if (items->numbers[slot] <= colours->numbers[0]) continue;
          Report(items->line, "COLLECT ITEMS: colour " + std::to_string(items->numbers[slot]) +
                                  " is past COLOR LIMIT " + NumbersOf(*colours) +
                                  ", so no such piece appears");
        }
      }
    }
    // An out-of-range count already has its own problem, so the checks that rely on the counts are
    // skipped.
    if (!counts || !countsInRange_) return;
    if (std::all_of(counts->numbers.begin(), counts->numbers.begin() + counts->count,
                    [](int32_t count) { return count == 0; })) {
      Report(counts->line,
             "COLLECT COUNT " + NumbersOf(*counts) + ": " + level + " needs something to collect");
      return;
    }
    if (!items) return;
    for (int slot = 0; slot < counts->count; ++slot) {
      // A slot beyond the items given reads as 0, meaning nothing to collect. Counts 5/3 with the
      // single item 2 pass for the first slot and are reported for the second.
      const int32_t item = slot < items->count ? items->numbers[slot] : 0;
      if (counts->numbers[slot] == 0 || item != 0) continue;
      Report(counts->line, std::string("COLLECT COUNT: the ") + Ordinal(slot) + " count " +
                               std::to_string(counts->numbers[slot]) +
                               " has nothing to collect (COLLECT ITEMS gives none there)");
    }
  }

  void CheckGrid() {
    const std::vector<SquareBlocks> cells = BoardCells(file_, columns_, rows_);
    // Grid problems concern no single cell, so they point at the first grid row, or at the SIZE
    // line when the file has no rows.
    const int line = file_.grid.empty() ? Line(LevelKey::Size)->line : file_.grid.front().line;
    // A grid that takes no pieces has no room for a move either; testing this first gives one
    // problem instead of two.
    if (std::none_of(cells.begin(), cells.end(),
                     [](const SquareBlocks& cell) { return TakesPieces(BuiltKind(cell)); })) {
      Report(line, "no cell of the grid takes a piece");
    } else if (!HasRoomForAMove(cells, columns_, rows_)) {
      Report(line,
             "no move can ever be made: the grid needs three cells in a line that take "
             "pieces, with a movable piece beside them to swap in");
    }
  }

  LevelFile& file_;
  std::array<const KeyedLine*, kLevelKeyCount> lines_{};
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  bool countsInRange_ = true;
};

}  // namespace

std::string RangeText(LevelRange range) {
  return std::to_string(range.least) + " to " + std::to_string(range.most);
}

LevelFile ReadLevelFile(std::string_view text) {
  LevelFile file = ParseLevelFile(text);
  if (!file.HasProblems()) RangeCheck(file).Run();
  return file;
}

LevelFile ReadLevelFile(const FileRead& read) {
  if (read.outcome == FileRead::Outcome::Read) return ReadLevelFile(read.bytes);
  LevelFile file;
  file.problems.push_back(
      {0, read.outcome == FileRead::Outcome::TooLarge
              ? "the file has " + std::to_string(read.size) + " bytes, more than the " +
                    std::to_string(kLargestLevelFile) + " a level file may have; it is not read"
              : std::string(kLevelFileUnreadable)});
  return file;
}

}  // namespace m3
