/*
 * Draws the border around the board and around its holes. GenerateOutline visits the cells and
 * SetOutline picks the pieces for each from which neighbours are missing: straight edges, outer
 * corners on cells, inner corners in holes. Each piece is a child object of its cell, made by
 * CreateOutline and then given its sprite, offset and rotation by Place. The cells must all exist
 * beforehand, because the neighbour tests dereference what GetSquare returns.
 */
#include "board/BoardState.h"
#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

constexpr int kOutlineOrder = 1;

// Outline offsets are in cell units: an edge piece sits on the cell's side, a corner piece just
// past its corner, a hole's straight piece just inside the hole.
constexpr float kEdgeOffset = 0.425f;
constexpr float kCornerOffset = 0.015f;
constexpr float kHoleEdgeOffset = 0.395f;

struct Placement {
  float rotation;
  Vector2 position;
};

bool Missing(const Square* square) {
  return square->IsNone();
}

void Place(GameObject& piece, const SpriteRef& sprite, Placement placement) {
  piece.GetComponent<SpriteRenderer>()->sprite = sprite;
  piece.transform().SetLocalPosition(placement.position);
  piece.transform().SetLocalRotation(placement.rotation);
}

// The rotation also names the side: 0 is left, 90 bottom, 180 right and 270 top. The exact float
// comparison works because the callers pass these very constants.
Placement EdgePlacement(float zRot) {
  if (zRot == 90) return {zRot, {0, -kEdgeOffset}};
  if (zRot == 180) return {zRot, {kEdgeOffset, 0}};
  if (zRot == 270) return {zRot, {0, kEdgeOffset}};
  return {zRot, {-kEdgeOffset, 0}};
}

}  // namespace

// Walks the left column, bottom row, right column and top row, passing each side's rotation, then
// the interior. The rotation passed for interior cells has no effect, since SetOutline uses it
// only for cells on the board's edge.
void BoardState::GenerateOutline() {
  for (int row = 0; row < maxRows; ++row)
    SetOutline(0, row, 0);
  for (int col = 0; col < maxCols; ++col)
    SetOutline(col, maxRows - 1, 90);
  for (int row = maxRows - 1; row >= 0; --row)
    SetOutline(maxCols - 1, row, 180);
  for (int col = maxCols - 1; col >= 0; --col)
    SetOutline(col, 0, 270);
  if (maxRows - 1 >= 2) {
    for (int row = 1; row <= maxRows - 2; ++row) {
      for (int col = 1; col <= maxCols - 2; ++col)
        SetOutline(col, row, 0);
    }
  }
}

void BoardState::SetOutline(int col, int row, float zRot) {
  Square& square = *GetSquare(col, row, true);
  // The safe lookup clamps to the board, so a straight neighbour beyond the edge is the cell
  // itself. A hole at column 0 therefore sees a hole on its left and draws nothing on that side.
  const auto at = [&](int dc, int dr) { return GetSquare(col + dc, row + dr, true); };
  const bool left = !Missing(at(-1, 0));
  const bool right = !Missing(at(1, 0));
  const bool up = !Missing(at(0, -1));
  const bool down = !Missing(at(0, 1));

  if (!square.IsNone()) {
    const bool onEdge = col == 0 || row == 0 || col == maxCols - 1 || row == maxRows - 1;
    if (onEdge) {
      GameObject& piece = CreateOutline(square);
      // The straight edge is the default; in a corner of the board one of the tests below turns
      // the same piece into an outer corner.
      Place(piece, outline1, EdgePlacement(zRot));
      const bool top = row == 0;
      const bool bottom = row == maxRows - 1;
      const bool first = col == 0;
      const bool last = col == maxCols - 1;
      if (top && first) Place(piece, outline3, {180, {-kCornerOffset, kCornerOffset}});
      if (top && last) Place(piece, outline3, {90, {kCornerOffset, kCornerOffset}});
      if (bottom && first) Place(piece, outline3, {-90, {-kCornerOffset, -kCornerOffset}});
      if (bottom && last) Place(piece, outline3, {0, {kCornerOffset, -kCornerOffset}});
      return;
    }
    // An interior cell needs a corner piece only where both sides and the diagonal between them
    // are missing. Its straight sides are drawn by the neighbouring holes instead.
    const auto outerCorner = [&](bool diagonalMissing, bool verticalMissing, bool horizontalMissing,
                                 Placement placement) {
      if (diagonalMissing && verticalMissing && horizontalMissing)
        Place(CreateOutline(square), outline3, placement);
    };
    outerCorner(Missing(at(-1, -1)), !up, !left, {180, {-kCornerOffset, kCornerOffset}});
    outerCorner(Missing(at(1, -1)), !up, !right, {90, {kCornerOffset, kCornerOffset}});
    outerCorner(Missing(at(-1, 1)), !down, !left, {270, {-kCornerOffset, -kCornerOffset}});
    outerCorner(Missing(at(1, 1)), !down, !right, {0, {kCornerOffset, -kCornerOffset}});
    return;
  }

  // A hole: inner corners where two adjacent sides are cells, else straight edges. The corner
  // towards the left and lower cells always rules out straight edges.
  bool cornered = false;
  const auto innerCorner = [&](bool present, float rotation) {
    if (!present) return;
    Place(CreateOutline(square), outline2, {rotation, {0, 0}});
    cornered = true;
  };
  // Each adjacent pair of present sides gets its own piece. A hole with cells on all four sides
  // gets four corners and no straight edge; one with cells only left and right gets no corner and
  // two straight edges, at x -0.395 and 0.395.
  innerCorner(left && up, 0);
  innerCorner(right && down, 180);
  innerCorner(right && up, 270);
  innerCorner(left && down, 90);
  if (cornered) return;
  if (up) Place(CreateOutline(square), outline1, {90, {0, kHoleEdgeOffset}});
  if (down) Place(CreateOutline(square), outline1, {90, {0, -kHoleEdgeOffset}});
  if (left) Place(CreateOutline(square), outline1, {0, {-kHoleEdgeOffset, 0}});
  if (right) Place(CreateOutline(square), outline1, {0, {kHoleEdgeOffset, 0}});
}

// The piece has its own object and renderer, so it can be drawn on a hole whose own renderer is
// switched off.
GameObject& BoardState::CreateOutline(Square& square) {
  GameObject& outline = square.world().CreateObject("outline", &square.gameObject());
  outline.transform().SetLocalPosition({0, 0, 0});
  auto& renderer = outline.AddComponent<SpriteRenderer>();
  renderer.sprite = outline1;
  renderer.sortingOrder = kOutlineOrder;
  return outline;
}

}  // namespace m3
