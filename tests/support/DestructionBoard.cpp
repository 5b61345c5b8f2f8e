/*
 * Boards are laid out from text for tests and written back as text, so that a test can compare a
 * whole board with one string. Laying out builds the cells first and then places the pieces on
 * them. The way back walks the rows and turns each piece into a short token.
 */
#include "support/DestructionBoard.h"

#include <gtest/gtest.h>

#include <optional>

#include "match/PieceLayout.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3::test {

namespace {

std::string Token(const Item* piece) {
  // A cell without a piece is a dot. Plain pieces are their colour number and striped or packaged
  // ones add a letter, so colour 2 striped across is 2h. A bomb is written without its colour.
  if (!piece) return ".";
  const std::string colour = std::to_string(piece->COLOR);
  switch (piece->currentType) {
    case ItemsTypes::NONE:
      return colour;
    case ItemsTypes::HORIZONTAL_STRIPPED:
      return colour + "h";
    case ItemsTypes::VERTICAL_STRIPPED:
      return colour + "v";
    case ItemsTypes::PACKAGE:
      return colour + "p";
    case ItemsTypes::BOMB:
      return "B";
    case ItemsTypes::INGREDIENT:
      return piece->COLOR == kIngredientColorBase + 1 ? "I" : "J";
  }
  return "?";
}

}  // namespace

void DestructionBoard::LayOut(std::string_view layout) {
  std::string error;
  // This parse is for the size of the board; Lay is given the text itself afterwards. A layout
  // that does not parse fails the test and nothing is built.
  const std::optional<PieceLayout> parsed = ParsePieceLayout(layout, error);
  ASSERT_TRUE(parsed) << error;
  BuildEmpty(parsed->cols, parsed->rows);
  Lay(layout);
}

void DestructionBoard::LayOut(std::initializer_list<std::string_view> cellRows,
                              std::string_view layout) {
  Build(LevelText(cellRows));
  Lay(layout);
}

std::string DestructionBoard::Layout() {
  std::string text;
  for (int row = 0; row < level().maxRows; ++row) {
    // Separators go before every row and cell but the first, so none trails: two rows of two may
    // read 1 2h/. B.
    if (row > 0) text += "/";
    for (int col = 0; col < level().maxCols; ++col) {
      if (col > 0) text += " ";
      text += Token(PieceAt(col, row));
    }
  }
  return text;
}

int DestructionBoard::Effects(std::string_view cloneName) {
  int count = 0;
  // Only objects at the top of the world are counted, by exact name; one with a parent is not
  // seen.
  for (GameObject* root : world().roots())
    count += root->name() == cloneName ? 1 : 0;
  return count;
}

}  // namespace m3::test
