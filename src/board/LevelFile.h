#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelFileGrammar.h"
#include "board/LevelFileProblem.h"
#include "board/SquareBlocks.h"

namespace m3 {

// A keyed line whose numbers all read.
struct KeyedLine {
  LevelKey key = LevelKey::Mode;
  int line = 0;
  std::string value;  // the text after the key's word, trimmed; the boss line logs it
  std::array<int32_t, 3> numbers{};
  int count = 0;  // the numbers the key uses that the line gives
};

struct GridRow {
  int line = 0;
  std::vector<SquareBlocks> cells;  // one per token, column 0 first
};

// A level file read but not yet applied. Keyed lines stay in file order because applying them
// depends on order: an absent key keeps the earlier value, and COLLECT ITEMS goes where the goal
// in force at that point sends it.
struct LevelFile {
  std::vector<KeyedLine> keyedLines;
  std::vector<GridRow> grid;               // row 0 first
  std::vector<LevelFileProblem> problems;  // in line order; any problem refuses the file

  bool HasProblems() const { return !problems.empty(); }
};

// The file's grammar: lines, keys, numbers and cells, with the values the fields can hold (a goal,
// a limit kind, colours the art has, a board of at most 100 by 100). What the game plays is
// narrower: ReadLevelFile (LevelRanges.h) adds those rules. Test boards are read with this alone.
LevelFile ParseLevelFile(std::string_view text);

// The line's numbers as the file would write them: "1000/2500/4000".
std::string NumbersOf(const KeyedLine& line);

// The grid as the board's cells, row-major; cells the rows leave out are ordinary empty cells and
// tokens past the board are dropped.
std::vector<SquareBlocks> BoardCells(const LevelFile& file, int32_t columns, int32_t rows);

}  // namespace m3
