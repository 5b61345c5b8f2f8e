/*
 * Turns a text layout into piece tokens and lays them over a board that is already filled. Parsing
 * stops at the first bad token or uneven row; laying checks the size and every cell before it
 * changes anything. Pieces are not created here: existing ones are recoloured, retyped or removed.
 */
#include "match/PieceLayout.h"

#include <fmt/format.h>

#include <sstream>

#include "board/BoardState.h"
#include "board/LevelEnums.h"
#include "board/Square.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

namespace {

// Whole-token matches come first, then a colour digit with an optional kind letter: "3" is a plain
// piece of colour 3, "3v" its vertical striped form, while "33" and "3hv" are rejected.
std::optional<PieceToken> ParseToken(std::string_view token) {
  if (token == ".") return PieceToken{};
  if (token == "B") return PieceToken{false, kBombColor, ItemsTypes::BOMB};
  if (token == "I" || token == "J") {
    const auto kind = token == "I" ? Ingredients::Ingredient1 : Ingredients::Ingredient2;
    return PieceToken{false, kIngredientColorBase + static_cast<int32_t>(kind),
                      ItemsTypes::INGREDIENT};
  }
  if (token.empty() || token.size() > 2 || token[0] < '0' || token[0] > '9') return std::nullopt;
  PieceToken piece{false, token[0] - '0', ItemsTypes::NONE};
  if (token.size() == 1) return piece;
  switch (token[1]) {
    case 'h':
      piece.type = ItemsTypes::HORIZONTAL_STRIPPED;
      return piece;
    case 'v':
      piece.type = ItemsTypes::VERTICAL_STRIPPED;
      return piece;
    case 'p':
      piece.type = ItemsTypes::PACKAGE;
      return piece;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<PieceLayout> ParsePieceLayout(std::string_view text, std::string& error) {
  PieceLayout layout;
  std::string rows(text);
  // Both row separators become one, so a single line reader handles either form.
  for (char& c : rows)
    if (c == '/') c = '\n';
  std::istringstream lines(rows);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int cols = 0;
    for (std::string word; words >> word; ++cols) {
      const std::optional<PieceToken> token = ParseToken(word);
      if (!token) {
        error = fmt::format("row {}: \"{}\" is not a piece", layout.rows + 1, word);
        return std::nullopt;
      }
      layout.cells.push_back(*token);
    }
    // Blank lines, such as one after a trailing "/", are skipped and not counted, so row numbers
    // in errors count only rows with tokens.
    if (cols == 0) continue;
    // The first row with tokens sets the width; "1 2 3/1 2" fails at row 2 with 2 cells against 3.
    if (layout.rows > 0 && cols != layout.cols) {
      error =
          fmt::format("row {} has {} cells, the first row {}", layout.rows + 1, cols, layout.cols);
      return std::nullopt;
    }
    layout.cols = cols;
    ++layout.rows;
  }
  if (layout.rows == 0) {
    error = "the layout has no rows";
    return std::nullopt;
  }
  return layout;
}

bool LayPieces(const BoardState& board, const PieceLayout& layout, std::string& error) {
  if (layout.cols != board.maxCols || layout.rows != board.maxRows) {
    error = fmt::format("the layout is {} x {}, the board {} x {}", layout.cols, layout.rows,
                        board.maxCols, board.maxRows);
    return false;
  }
  // A full checking pass runs before the first change, which is what leaves the board untouched on
  // failure. An empty token passes even where there is no cell or piece.
  for (int row = 0; row < layout.rows; ++row)
    for (int col = 0; col < layout.cols; ++col) {
      const Square* cell = board.GetSquare(col, row);
      if (!layout.At(col, row).empty && (!cell || !cell->item)) {
        error = fmt::format("cell ({}, {}) holds no piece to lay", col, row);
        return false;
      }
    }
  for (int row = 0; row < layout.rows; ++row)
    for (int col = 0; col < layout.cols; ++col) {
      Square* cell = board.GetSquare(col, row);
      if (!cell || !cell->item) continue;
      Item& piece = *cell->item;
      const PieceToken& token = layout.At(col, row);
      if (token.empty) {
        // The cell lets go of its piece before the object is destroyed, so the board no longer
        // leads to it.
        cell->item = nullptr;
        piece.world().Destroy(&piece.gameObject());
        continue;
      }
      piece.COLOR = token.colour;
      piece.currentType = token.type;
      piece.debugType = token.type;
      piece.nextType = ItemsTypes::NONE;
      // Comes after colour and type are set, since the sprite shown has to match the new kind.
      piece.ShowKindSprite();
    }
  return true;
}

}  // namespace m3
