/*
 * Checks a board at rest and describes each broken rule as text, changing nothing. It scans rows
 * and columns for lines, then follows the links from pieces to cells, then from cells to pieces.
 * Both directions are needed: a stray piece shows up only among the world's objects, a wrong cell
 * link only on the grid. The piece counts gathered in the second step are read in the third.
 */
#include "match/BoardInvariants.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

namespace {

// The colour a cell's piece matches with, or none.
std::optional<int> MatchColour(const Square* cell) {
  const Item* piece = cell ? cell->item.get() : nullptr;
  if (!piece || piece->destroying || piece->currentType == ItemsTypes::INGREDIENT)
    return std::nullopt;
  return piece->COLOR;
}

void CheckLines(const MatchState& level, std::vector<std::string>& broken) {
  // One scan serves both directions: cellAt turns a line and a position along it into a cell.
  const auto scan = [&](int lines, int length, auto cellAt, const char* what) {
    for (int line = 0; line < lines; ++line) {
      int run = 0;
      std::optional<int> colour;
      for (int at = 0; at < length; ++at) {
        const std::optional<int> here = MatchColour(cellAt(line, at));
        // Testing `here` first matters, because two empty optionals compare equal and three empty
        // cells would otherwise pass as a line.
        run = here && here == colour ? run + 1 : 1;
        colour = here;
        // Testing for exactly 3 reports a longer line once: a run over positions 2 to 6 is
        // reported as ending at 4.
        if (here && run == 3)
          broken.push_back(fmt::format("a line of three in {} {} ending at {}", what, line, at));
      }
    }
  };
  scan(
      level.maxRows, level.maxCols, [&](int row, int col) { return level.GetSquare(col, row); },
      "row");
  scan(
      level.maxCols, level.maxRows, [&](int col, int row) { return level.GetSquare(col, row); },
      "column");
}

}  // namespace

std::vector<std::string> CheckBoardInvariants(const MatchState& level) {
  std::vector<std::string> broken;
  CheckLines(level, broken);
  std::map<const Square*, int> piecesByCell;
  for (GameObject* object : level.host->world().FindGameObjectsWithTag("Item")) {
    const Item* piece = object->GetComponent<Item>();
    // A piece being destroyed has already released its cell while its object lives on.
    if (!piece || piece->destroying) continue;
    const Square* cell = piece->square.get();
    // Compared by identity, so a square that is not the one on the board at its own position fails
    // too.
    if (!cell || level.GetSquare(cell->col, cell->row) != cell) {
      broken.push_back(fmt::format("a piece \"{}\" outside every cell", object->name()));
      continue;
    }
    // Counted before the link test, so two pieces naming one cell give a count of 2 even though
    // the cell can hold only one of them.
    ++piecesByCell[cell];
    if (cell->item.get() != piece)
      broken.push_back(
          fmt::format("the piece of cell ({}, {}) is not the piece that names that cell", cell->col,
                      cell->row));
  }
  for (int row = 0; row < level.maxRows; ++row)
    for (int col = 0; col < level.maxCols; ++col) {
      const Square* cell = level.GetSquare(col, row);
      if (!cell) continue;
      if (piecesByCell[cell] > 1)
        broken.push_back(fmt::format("{} pieces in cell ({}, {})", piecesByCell[cell], col, row));
      const Item* piece = cell->item.get();
      if (!piece) continue;
      if (!cell->CanGoInto())
        broken.push_back(fmt::format("a piece in cell ({}, {}), which takes none", col, row));
      if (piece->square.get() != cell)
        broken.push_back(
            fmt::format("cell ({}, {}) holds a piece that names another cell", col, row));
    }
  return broken;
}

}  // namespace m3
