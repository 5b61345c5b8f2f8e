/*
 * Flies a pooled flower to a random piece and changes that piece on arrival. StartFly starts
 * FlyCor, which waits for touch to be free, picks the piece, moves the flower in fixed steps and
 * ends in AnimCallBack. Each path that ends the routine goes through Rest, which returns the
 * flower to its pool.
 */
#include "battle/Flower.h"

#include <vector>

#include "battle/BattleListener.h"
#include "match/ItemLookups.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

// Units a second: a direct flight is all but instant.
constexpr float kDirectSpeed = 50;
constexpr float kSpeed = 5;
// Clockwise, as seen on screen.
constexpr float kSpinDegreesPerSecond = -1000;
// In front of the board.
constexpr float kDepth = -15;
// The trail's petals sink a little while the flower flies.
constexpr float kTrailGravity = 0.1f;

}  // namespace

void Flower::WorkFor(BattleListener& level) {
  level_ = &level;
  levelHost_ = &level.BattleHost();
}

// The raw pointer cannot tell when the level is gone, so the reference to its host answers for it.
// Callers ask again after each wait, since the level can go between two frames.
BattleListener* Flower::Level() const {
  return levelHost_ ? level_ : nullptr;
}

SpriteRenderer* Flower::Renderer() const {
  return gameObject().GetComponent<SpriteRenderer>();
}

ParticleSystem* Flower::Particles() const {
  return gameObject().GetComponent<ParticleSystem>();
}

void Flower::Rest() {
  if (ParticleSystem* particles = Particles()) particles->Stop();
  if (SpriteRenderer* renderer = Renderer()) renderer->enabled = false;
}

void Flower::Start() {
  if (ParticleSystem* particles = Particles()) particles->Stop();
}

void Flower::Update() {
  transform().Rotate(kSpinDegreesPerSecond * static_cast<float>(world().time().deltaTime));
  Vector3 position = transform().position();
  // The flight interpolates z along with x and y, so the depth is put back every frame.
  position.z = kDepth;
  transform().SetPosition(position);
}

void Flower::StartFly(Vector3 pos1, bool directFly) {
  if (SpriteRenderer* renderer = Renderer()) renderer->enabled = true;
  StartRoutine(FlyCor(pos1, directFly));
}

Routine Flower::FlyCor(Vector3 pos1, bool directFly) {
  co_await NextFixedStep();
  transform().SetPosition(pos1);
  // If the level goes during the wait, the loop ends too, and the empty pick below puts the flower
  // to rest.
  while (Level() && Level()->DragBlocked())
    co_await EndOfFrame();

  const std::vector<Item*> picked = Level() ? GetRandomItems(world(), 1) : std::vector<Item*>{};
  if (picked.empty()) {
    Rest();
    co_return;
  }
  item = picked.front();
  // The target is fixed here; a piece that moves later is not followed.
  const Vector3 target = item->transform().position();
  // The upper bound is exclusive, so the + 1 keeps HORIZONTAL_STRIPPED in the draw. The piece
  // changes only when ChangeType runs on arrival.
  item->nextType = static_cast<ItemsTypes>(
      world().random().Range(static_cast<int>(ItemsTypes::VERTICAL_STRIPPED),
                             static_cast<int>(ItemsTypes::HORIZONTAL_STRIPPED) + 1));

  const double startTime = world().time().time;
  const Vector3 startPosition = pos1;
  const float distance = Vector3::Distance(pos1, target);
  const float speed = directFly ? kDirectSpeed : kSpeed;
  if (ParticleSystem* particles = Particles()) {
    particles->gravityModifier = kTrailGravity;
    particles->Play();
  }
  float fraction = 0;
  // Progress is time flown times speed over distance: 10 units at speed 5 take 2 seconds, a direct
  // flight 0.2.
  while (fraction < 1) {
    // A flower already on its piece has arrived.
    fraction =
        distance > 0 ? static_cast<float>(world().time().time - startTime) * speed / distance : 1;
    transform().SetPosition(Vector3::Lerp(startPosition, target, fraction));
    co_await NextFixedStep();
  }
  if (ParticleSystem* particles = Particles()) particles->gravityModifier = 0;
  AnimCallBack();
}

void Flower::AnimCallBack() {
  Rest();
  // The piece may have been destroyed during the flight; touch is released all the same.
  if (item) item->ChangeType();
  if (BattleListener* level = Level()) level->DragBlocked(false);
}

}  // namespace m3
