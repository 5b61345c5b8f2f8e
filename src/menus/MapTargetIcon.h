#pragma once

#include <array>

#include "board/LevelEnums.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace m3 {

// The goal icon of a map button: each time it is shown it reads the goal and the limit of its
// level's file and, a tenth of a second later, shows the time icon on a time-limited level,
// else the icon of the goal.
class MapTargetIcon : public Component {
 public:
  static constexpr size_t kTimeIcon = 4;

  int num = 0;
  // SCORE, COLLECT, INGREDIENT, BLOCKS, then the time limit.
  std::array<SpriteRef, 5> targetSprite;
  Target tar = Target::SCORE;
  LIMIT limitType = LIMIT::MOVES;

  // Reads MODE and LIMIT of "Levels/" + n; a file that is missing or lacks one keeps that value.
  void LoadLevel(int n);

 protected:
  void OnEnable() override;

 private:
  static Routine ShowIcon(Ref<MapTargetIcon> self);
};

}  // namespace m3
