#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3 {

class GameObject;

// The score, the stars and the goal panels of the level in play. The level controller is made of
// it; the goal operations stay on the controller, as each reads the level file and the flights.
struct GoalState {
  static inline int32_t Score = 0;
  int32_t stars = 0;  // never drops within an attempt
  // The score bar's star marks, shown once their threshold is reached.
  Ref<GameObject> star1Anim;
  Ref<GameObject> star2Anim;
  Ref<GameObject> star3Anim;
  // Goal panels: collect and ingredient goals (icons "Ingr1", "Ingr2"), blocks, score.
  Ref<GameObject> ingrObject;
  Ref<GameObject> blocksObject;
  Ref<GameObject> scoreTargetObject;
  // Goal icons: 1 and 2 the ingredient kinds, c + 2 the pieces of CollectItems c.
  std::vector<SpriteRef> ingrediendSprites;
  // Goal texts by goal kind: score, blocks, ingredient, collect.
  std::vector<std::string> targetDiscriptions;
  std::string popupScore;  // template of the floating score label
  bool showPopupScores = false;
  std::vector<Color> scoresColorsOutline;  // by piece colour, with scoresColors for the labels
};

}  // namespace m3
