/*
 * Writes level texts for empty boards and puts chosen pieces on a board, one by one or from a
 * layout.
 */
#include "support/PieceBoard.h"

#include <gtest/gtest.h>

#include "match/PieceLayout.h"
#include "match/SquarePieces.h"
#include "platform/render/SpriteRenderer.h"

namespace m3::test {

// For 3 x 2 the text is "SIZE 3/2" and two rows of "10 10 10".
void PieceBoard::BuildEmpty(int cols, int rows) {
  std::string row;
  for (int col = 0; col < cols; ++col)
    row += col == 0 ? "10" : " 10";
  std::string text = "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\n";
  for (int r = 0; r < rows; ++r)
    text += row + "\n";
  Build(text);
}

Item& PieceBoard::Put(int col, int row, int colour, bool falling) {
  Item& piece = *GenItem(board(), At(col, row), falling);
  piece.SetColor(colour);
  return piece;
}

// A layout that cannot be parsed or laid fails the test but returns only from here; the caller
// goes on.
void PieceBoard::Lay(std::string_view layout) {
  board().GenerateNewItems(false);
  test().RunFor(1.1);  // the pieces' start and the board's slide-in
  std::string error;
  const std::optional<PieceLayout> pieces = ParsePieceLayout(layout, error);
  ASSERT_TRUE(pieces) << error;
  ASSERT_TRUE(LayPieces(board(), *pieces, error)) << error;
}

std::string SpriteOf(const Item& item) {
  return item.sprRenderer->spriteName();
}

}  // namespace m3::test
