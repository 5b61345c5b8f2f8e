/*
 * Builds the board's cells from the level grid and slides the finished field into view.
 * GenerateLevel makes one cell per grid entry through CreateSquare, which stacks the block layers
 * and lets CreateObstacles add an obstacle on top and change the cell's type. The grid, maxCols
 * and maxRows must be filled first, because each cell reads entry row * maxCols + col.
 */
#include <string>

#include "board/BoardListener.h"
#include "board/BoardState.h"
#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

constexpr Vector3 kLayerPosition{0, 0, -0.01f};
constexpr Vector3 kObstaclePosition{0, 0, -0.5f};
constexpr int kDoubleBlockOrder = 1;
constexpr int kObstacleOrder = 3;

// The prefab becomes a child of the cell, so localPosition is relative to it. Layers are appended
// to square.block, so the order of calls is the stacking order and the last entry is the top
// layer.
GameObject& AddLayer(Square& square, const std::string& prefab, Vector3 localPosition) {
  GameObject* layer = square.world().Instantiate(prefab, {}, 0, &square.gameObject());
  layer->transform().SetLocalPosition(localPosition);
  square.block.push_back(layer);
  return *layer;
}

void SetSortingOrder(GameObject& object, int order) {
  if (auto* renderer = object.GetComponent<SpriteRenderer>()) renderer->sortingOrder = order;
}

}  // namespace

void BoardState::GenerateLevel() {
  const Vector3 pos{-static_cast<float>(maxCols) / 2.75f, static_cast<float>(maxRows) / 2.75f, -10};
  // Filled with null first, so a lookup of a cell not made yet gives null and not a cell of an
  // earlier board.
  squaresArray.assign(static_cast<size_t>(maxRows * maxCols), nullptr);
  bool chessColor = false;
  for (int row = 0; row < maxRows; ++row) {
    for (int col = 0; col < maxCols; ++col) {
      CreateSquare(col, row, chessColor);
      chessColor = !chessColor;
    }
  }
  AnimateField(pos);
}

// Columns run right and rows run down from firstSquarePosition: with 1.2 spacing, column 2 of row
// 3 lies 2.4 to the right and 3.6 below it.
void BoardState::CreateSquare(int col, int row, bool chessColor) {
  const Vector3 position{firstSquarePosition.x + static_cast<float>(col) * squareWidth,
                         firstSquarePosition.y - static_cast<float>(row) * squareHeight, 0};
  GameObject& cell = *GameField->world().Instantiate(squarePrefab, {}, 0, GameField.get());
  cell.transform().SetLocalPosition(position);
  auto* renderer = cell.GetComponent<SpriteRenderer>();
  if (chessColor) renderer->sprite = squareSprite1;

  Square& square = *cell.GetComponent<Square>();
  squaresArray[static_cast<size_t>(col + row * maxCols)] = &square;
  square.board = this;
  square.row = row;
  square.col = col;
  square.type = SquareTypes::EMPTY;

  switch (levelSquaresFile[static_cast<size_t>(row * maxCols + col)].block) {
    case SquareTypes::EMPTY:
      CreateObstacles(col, row, cell, SquareTypes::NONE);
      break;
    // The cell stays in squaresArray with only its own renderer off, so neighbours still find a
    // Square here.
    case SquareTypes::NONE:
      renderer->enabled = false;
      square.type = SquareTypes::NONE;
      break;
    case SquareTypes::BLOCK:
      AddLayer(square, blockPrefab, kLayerPosition);
      square.type = SquareTypes::BLOCK;
      CreateObstacles(col, row, cell, SquareTypes::NONE);
      break;
    // The type is plain BLOCK, as for a single block; the second entry in square.block carries the
    // extra layer.
    case SquareTypes::DOUBLEBLOCK: {
      AddLayer(square, blockPrefab, kLayerPosition);
      GameObject& upper = AddLayer(square, blockPrefab, kLayerPosition);
      if (auto* upperRenderer = upper.GetComponent<SpriteRenderer>()) {
        upperRenderer->sprite = doubleBlock;
        upperRenderer->sortingOrder = kDoubleBlockOrder;
      }
      square.type = SquareTypes::BLOCK;
      CreateObstacles(col, row, cell, SquareTypes::NONE);
      break;
    }
    default:
      break;
  }

  if (row == maxRows - 1) {
    rocketYPos = position.y + 1;
    if (rocketXPos.size() <= static_cast<size_t>(counterX)) rocketXPos.resize(counterX + 1);
    if (LastRaw.size() <= static_cast<size_t>(counterX)) LastRaw.resize(counterX + 1);
    rocketXPos[counterX] = position.x;
    LastRaw[counterX] = &cell;
    ++counterX;
  }
}

// With type NONE the obstacle comes from the level grid. Any other type overrides the grid, so
// THRIVING puts a thriving layer on the cell whatever the grid holds there.
void BoardState::CreateObstacles(int col, int row, GameObject& square, SquareTypes type) {
  const SquareTypes d = levelSquaresFile[static_cast<size_t>(row * maxCols + col)].obstacle;
  const auto placed = [&](SquareTypes kind) {
    return type == kind || (type == SquareTypes::NONE && d == kind);
  };
  // An obstacle overwrites a BLOCK type set earlier, while the block layers stay in square.block
  // beneath it.
  Square& cell = *square.GetComponent<Square>();
  if (placed(SquareTypes::WIREBLOCK)) {
    SetSortingOrder(AddLayer(cell, wireBlockPrefab, kObstaclePosition), kObstacleOrder);
    cell.type = SquareTypes::WIREBLOCK;
  } else if (placed(SquareTypes::SOLIDBLOCK)) {
    SetSortingOrder(AddLayer(cell, solidBlockPrefab, kObstaclePosition), kObstacleOrder);
    cell.type = SquareTypes::SOLIDBLOCK;
  } else if (placed(SquareTypes::UNDESTROYABLE)) {
    AddLayer(cell, undesroyableBlockPrefab, kObstaclePosition);
    cell.type = SquareTypes::UNDESTROYABLE;
  } else if (placed(SquareTypes::THRIVING)) {
    SetSortingOrder(AddLayer(cell, thrivingBlockPrefab, kObstaclePosition), kObstacleOrder);
    if (cell.item) listener->RemoveCoveredPiece(*cell.item);
    cell.type = SquareTypes::THRIVING;
  }
}

// For 11 columns and 11 rows pos is (-4, 4): x starts at 11, overshoots to -4.2 at 0.7 s and
// settles at -4.05 at 0.8 s, while y stays at 2.
void BoardState::AnimateField(Vector3 pos) {
  auto* player = GameField->GetComponent<Animation>();
  if (!player) player = &GameField->AddComponent<Animation>();
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionX,
                AnimationCurve{{0.0f, pos.x + 15}, {0.7f, pos.x - 0.2f}, {0.8f, pos.x - 0.05f}});
  clip.SetCurve(AnimatedProperty::LocalPositionY,
                AnimationCurve{{0.0f, pos.y - 2}, {1.0f, pos.y - 2}});
  clip.AddEvent(1.0f, "EndAnimGamField");
  player->AddClip(std::move(clip), "appear");
  player->Play("appear");
  // Puts the field at the clip's starting point at once, so it does not show elsewhere before the
  // animation first moves it.
  GameField->transform().SetLocalPosition({pos.x + 15, pos.y - 2, 0});
}

}  // namespace m3
