/*
 * Moves a destroyed piece's copy across the screen along two curves sharing one parameter. The
 * constructor draws the hop and speed once, so Step is a pure function of elapsed time for
 * position, while the spin accumulates from step to step.
 */
#include "match/PieceFlight.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

constexpr float kSpinDegreesPerSecond = 1000;
// The flight's parameter: x arrives at 0.4, y at kFlightEnd after the hop at 0.2.
constexpr float kFlightEnd = 0.5f;

}  // namespace

GameObject& CreateFlyingCopy(World& world, std::string name, Vector3 position,
                             const SpriteRef& sprite, float scale) {
  GameObject& flying = world.CreateObject(std::move(name));
  flying.transform().SetPosition(position);
  flying.transform().SetLocalScale({scale, scale, scale});
  auto& renderer = flying.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.SetSortingLayerName("UI");
  renderer.sortingOrder = 1;
  return flying;
}

PieceFlight::PieceFlight(Vector3 from, Vector3 to, Random& random) {
  const float hop = random.Range(-2.0f, 0.5f);
  x_ = AnimationCurve{{0, from.x}, {0.4f, to.x}};
  y_ = AnimationCurve{{0, from.y}, {0.2f, from.y + hop}, {kFlightEnd, to.y}};
  speed_ = random.Range(0.4f, 0.6f);
}

bool PieceFlight::Step(GameObject& flying, double elapsed, double stepSeconds) const {
  // Speed stretches the whole arc: at 0.4 the flight lasts 0.5 / 0.4 = 1.25 s, at 0.6 about 0.83
  // s.
  const float d = static_cast<float>(elapsed) * speed_;
  flying.transform().SetPosition({x_.Evaluate(d), y_.Evaluate(d), 0});
  // Clockwise as seen on screen.
  flying.transform().Rotate(-kSpinDegreesPerSecond * static_cast<float>(stepSeconds));
  // Tested after the move, so the step that returns false has already placed the object.
  return d < kFlightEnd;
}

}  // namespace m3
