#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "board/Square.h"
#include "play/LevelManager.h"
#include "support/TestWorld.h"

namespace m3::test {

// A level text of the given grid rows ("10 24 00"), sized by them.
std::string LevelText(std::initializer_list<std::string_view> gridRows);

// A headless world with the art kit, the board's templates and a level controller whose board
// root is ready; Build reads a well-formed level text and builds its cells.
class TestBoard {
 public:
  // Services such as the level files, when the test needs them; without a store of its own the
  // board gets a fresh one (the level reads and writes progress keys).
  explicit TestBoard(Services services = {});
  ~TestBoard();

  // GenerateLevel, and GenerateOutline when asked.
  void Build(std::string_view levelText, bool withOutline = false);

  TestWorld& test() { return test_; }
  World& world() { return test_.world(); }
  LevelManager& board() { return *board_; }
  GameObject& root() { return *board_->GameField; }
  Square& At(int col, int row) { return *board_->GetSquare(col, row); }

 private:
  static Services WithStore(Services services, FreshStore& fresh);

  FreshStore store_;
  TestWorld test_;
  LevelManager* board_ = nullptr;
};

}  // namespace m3::test
