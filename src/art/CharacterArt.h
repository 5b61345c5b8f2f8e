#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Vector.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/Sprite.h"

// The characters above the board and the bosses, rigged from the art kit's sprites. Rigs are in
// the board's units (a piece is about 1 wide) with y up and the feet at the origin: a character
// stands 2.3 to 3 units tall and about 2 wide, a boss up to 3.7 tall and 4.8 wide (the storm
// cloud floats a unit above its origin). Each rig carries its own shadow.
namespace m3::art {

struct CharacterRig {
  std::string name;
  std::shared_ptr<const SkeletonData> skeleton;
  // The way the artwork looks: -1 left, 0 straight out, 1 right.
  int facing = 0;
  std::string idle, matchMovement, winMovement, loseMovement;  // animations of `skeleton`
  Vector2 mouth;  // where goal pieces arrive, in the rig's frame
};

struct BossRig {
  std::string name;
  std::shared_ptr<const SkeletonData> skeleton;
  std::string idle, hit, attack, dizzy;
  float shakeTime = 0;     // seconds from the start of the attack to its strike
  Vector2 hitPos;          // where pieces hit it, in the rig's frame
  std::string background;  // the top background behind this boss
};

// The bubble character beside the energy bar: it floats, so its origin is the middle of its
// body, about 1.7 units wide and tall; `unitScale` scales the whole rig, for a stage of other
// units than the board's.
struct BubbleRig {
  std::string name;
  std::shared_ptr<const SkeletonData> skeleton;
  std::string idle, movAnim;
};

// The sprites must hold the art kit (PaintArtKit).
std::vector<CharacterRig> RosterCharacters(const SpriteLibrary& sprites);
std::vector<BossRig> BossRoster(const SpriteLibrary& sprites);
BubbleRig BubbleCharacter(const SpriteLibrary& sprites, float unitScale = 1);

}  // namespace m3::art
