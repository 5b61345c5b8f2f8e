#pragma once

#include <string>
#include <vector>

#include "board/LevelFileFields.h"
#include "board/SquareTypes.h"
#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/render/Sprite.h"

namespace m3 {

class BoardListener;
class GameObject;
class Item;
class Square;

// The board: the level file it is built from, its cells and the templates and sprites that draw
// them. The level controller is made of it; board code works on the state it is given.
struct BoardState : LevelFileFields {
  // Told when a cell's layer goes or grows: the level controller, which every board belongs to.
  BoardListener* listener = nullptr;

  // Cells by index col + row * maxCols; rebuilt with every board.
  std::vector<Ref<Square>> squaresArray;

  // Templates (paths in the world's template registry) and sprites from the scene.
  std::string squarePrefab;
  std::string blockPrefab;
  std::string wireBlockPrefab;
  std::string solidBlockPrefab;
  std::string undesroyableBlockPrefab;
  std::string thrivingBlockPrefab;
  SpriteRef squareSprite1;
  SpriteRef doubleBlock;
  SpriteRef outline1;  // straight edge
  SpriteRef outline2;  // inner corner
  SpriteRef outline3;  // outer corner

  Ref<GameObject> GameField;  // the board root; the cells are made in its world
  float squareWidth = 1.2f;
  float squareHeight = 1.2f;
  Vector2 firstSquarePosition;

  // Bottom-row bookkeeping for the rockets.
  std::vector<float> rocketXPos;
  float rocketYPos = 0;
  std::vector<Ref<GameObject>> LastRaw;
  int counterX = 0;

  int scoreForBlock = 100;
  int scoreForWireBlock = 100;
  int scoreForSolidBlock = 100;
  int scoreForThrivingBlock = 100;
  bool thrivingBlockDestroyed = false;

  int TargetBlocks() const { return targetBlocks_; }
  void SetTargetBlocks(int blocks) { targetBlocks_ = blocks; }

  Square* GetSquare(int col, int row, bool safe = false) const;
  std::vector<Item*> GetRow(int row) const;
  std::vector<Item*> GetColumn(int col) const;
  std::vector<Square*> GetRowSquaresObstacles(int row) const;
  std::vector<Square*> GetColumnSquaresObstacles(int col) const;
  // The spread of thriving blocks once a move has settled.
  void SpreadThriving();

  void GenerateLevel();
  void CreateSquare(int col, int row, bool chessColor);
  void CreateObstacles(int col, int row, GameObject& square, SquareTypes type);
  void GenerateOutline();
  void SetOutline(int col, int row, float zRot);
  GameObject& CreateOutline(Square& square);
  void AnimateField(Vector3 pos);
  // The cells the refill gives a new piece, in refill order (columns from the left, rows from the
  // bottom up).
  std::vector<Square*> SquaresToFill(bool falling) const;
  Vector2 GetPosition(const Square& square) const;

 private:
  int targetBlocks_ = 0;
};

}  // namespace m3
