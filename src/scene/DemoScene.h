#pragma once

#include "platform/Vector.h"
#include "platform/World.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3 {

// What the desktop game shows until the game's own scenes exist: a board of pieces gently
// breathing and rocking, labels around it, a button that turns every piece to the next colour,
// and two particle systems.
class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  static constexpr int kColumns = 9;
  static constexpr int kRows = 9;
  static constexpr float kOrthographicSize = 10.8f;
  static constexpr Color kBackground = Color::FromBytes(34, 30, 68);

  // Registers the scene; `sprites` holds the art kit, which must be painted already.
  static void Register(World& world, const SpriteLibrary& sprites);

  // The centre of a cell in world units.
  static Vector3 CellPosition(int column, int row);
  // The colour (art kit index) of the piece in a cell after `presses` presses of the button.
  static int PieceColour(int column, int row, int presses = 0);
};

}  // namespace m3
