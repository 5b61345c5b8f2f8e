#pragma once

#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/Store.h"
#include "support/TestWorld.h"

namespace m3 {
class GameObject;
class LevelManager;
}  // namespace m3

namespace m3::test {

// The game scene over a store of its own and level files written by the test; the store may be
// one an earlier scene used, as at the game's next start. Lives come back by a wall clock held
// still.
class TestGameScene {
 public:
  // A level on a 5 x 5 board of plain cells, its limit of that kind.
  static std::string MovesLevel(int moves);
  static std::string TimeLevel(int seconds);

  explicit TestGameScene(Store& store, std::string_view levelFile = MovesLevel(10));
  ~TestGameScene();

  TestWorld& test() { return test_; }
  World& world() { return test_.world(); }
  LevelManager& level() { return *level_; }
  // A popup under the global canvas, or a path under it.
  GameObject* Popup(std::string_view path);
  // Opens level 4 (no first-time demo) as a level opened for testing does, and runs until it is
  // played.
  bool PlayLevel();
  // Runs out the limit: the offer to continue comes up.
  void RunOutOfLimit();
  // What a press and release on the button does.
  static void Click(GameObject* button);

 private:
  TempFolder assets_;
  Resources resources_{assets_.path()};
  TestWorld test_;
  LevelManager* level_ = nullptr;
};

}  // namespace m3::test
