#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/ItemsTypes.h"

namespace m3 {

struct BoardState;

// What one cell of a layout holds.
struct PieceToken {
  bool empty = true;
  int32_t colour = 0;
  ItemsTypes type = ItemsTypes::NONE;
};

// Pieces by cell, rows from the top. In text, rows are separated by new lines or "/", tokens by
// spaces: a colour digit ("3"), with "h", "v" or "p" for a horizontal or vertical striped piece
// or a package of that colour ("3h"), "B" a colour bomb, "I" and "J" the first and second
// ingredient, "." no piece.
struct PieceLayout {
  int cols = 0;
  int rows = 0;
  std::vector<PieceToken> cells;  // col + row * cols

  const PieceToken& At(int col, int row) const {
    return cells[static_cast<size_t>(col + row * cols)];
  }
};

// The layout, or none with the reason in `error`.
std::optional<PieceLayout> ParsePieceLayout(std::string_view text, std::string& error);

// Gives each cell's piece the layout's colour and kind at once (no animation); "." removes the
// cell's piece. The board must match the layout's size and hold a piece wherever one is laid.
// False with the reason in `error`, the board untouched.
bool LayPieces(const BoardState& board, const PieceLayout& layout, std::string& error);

}  // namespace m3
