#pragma once

#include <string>

#include "platform/Vector.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/Sprite.h"

namespace m3 {

class GameObject;
class Random;
class World;

// A destroyed piece's copy flies at this scale, above the board.
inline constexpr float kFlyingPieceScale = 0.5f;
// The sorting order a copy takes once it flies.
inline constexpr int kFlyingPieceOrder = 3;

// A copy of a destroyed piece or block layer to fly off the board: on the "UI" layer, order 1.
GameObject& CreateFlyingCopy(World& world, std::string name, Vector3 position,
                             const SpriteRef& sprite, float scale);

// The arc a piece flies off the board on: a random hop on the way up, x arriving before y, at a
// random speed. The flight's routine calls Step once a fixed step.
// Counts one flight under way from its start to its landing, or to the end of its routine when
// that comes first.
class FlightCount {
 public:
  explicit FlightCount(int& underWay) : underWay_(&underWay) { ++*underWay_; }
  ~FlightCount() { Land(); }
  FlightCount(const FlightCount&) = delete;
  FlightCount& operator=(const FlightCount&) = delete;

  void Land() {
    if (underWay_) --*underWay_;
    underWay_ = nullptr;
  }

 private:
  int* underWay_;
};

class PieceFlight {
 public:
  PieceFlight(Vector3 from, Vector3 to, Random& random);

  // Places the object `elapsed` seconds into the flight and spins it by the step's time; false
  // once it has arrived.
  bool Step(GameObject& flying, double elapsed, double stepSeconds) const;

 private:
  AnimationCurve x_;
  AnimationCurve y_;
  float speed_ = 0;
};

}  // namespace m3
