#pragma once

#include "platform/Vector.h"

namespace m3 {

class GameObject;
class Item;

// What the board tells the level it sits in when a cell's layer goes or grows: the goal flight
// and the points of a knocked-off layer, and a piece that a spreading layer covers.
class BoardListener {
 public:
  // Starts the goal flights of a cell's block layer.
  virtual void CheckCollectedTarget(GameObject& obj) = 0;
  // Adds the points and floats a label (colour -1: the label's own).
  virtual void PopupScore(int value, Vector3 pos, int color) = 0;
  // Removes the piece of a cell a thriving layer now covers.
  virtual void RemoveCoveredPiece(Item& piece) = 0;

 protected:
  ~BoardListener() = default;
};

}  // namespace m3
