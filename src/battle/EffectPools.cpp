/*
 * Fills the pools of flowers, stars and hit effects with copies of their templates and lends out
 * free members. A flower is busy while its renderer is enabled, which the flower ends itself;
 * stars and hit effects are busy while active, and a routine hides them after a second. The pool
 * vectors must have their size before filling, and a getter returns null when no member is free or
 * the pool is still empty.
 */
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleState.h"
#include "battle/Flower.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

// The pools are filled a little after the level controller starts, off its first frames.
constexpr double kPoolFillDelay = 3;
constexpr double kEffectShownSeconds = 1;

// A copy of the template, hidden, or none when the template is missing (already logged).
Ref<GameObject> HiddenCopy(World& world, const std::string& path, Vector3 at) {
  GameObject* copy = world.Instantiate(path, at);
  if (copy) copy->SetActive(false);
  return copy;
}

Ref<GameObject> IdleFlower(World& world, const std::string& path, Vector3 at,
                           BattleListener& level) {
  GameObject* copy = world.Instantiate(path, at);
  if (copy) {
    // The object stays active and only its renderer is turned off, which Flying reads as free.
    if (auto* renderer = copy->GetComponent<SpriteRenderer>()) renderer->enabled = false;
    if (auto* bonus = copy->GetComponent<Flower>()) bonus->WorkFor(level);
  }
  return copy;
}

bool Flying(const Ref<GameObject>& member) {
  const SpriteRenderer* renderer = member ? member->GetComponent<SpriteRenderer>() : nullptr;
  return renderer && renderer->enabled;
}

// The first member that is not shown, shown now.
GameObject* ShowFree(const std::vector<Ref<GameObject>>& pool) {
  for (const Ref<GameObject>& member : pool) {
    if (member && !member->activeInHierarchy()) {
      member->SetActive(true);
      return member.get();
    }
  }
  return nullptr;
}

// The reference is held across the wait and tested afterwards, as the object may be destroyed in
// that second.
Routine HideLater(Ref<GameObject> obj) {
  co_await WaitForSeconds(kEffectShownSeconds);
  if (obj) obj->SetActive(false);
}

}  // namespace

Routine BattleState::InstantiateFlower() {
  co_await WaitForSeconds(kPoolFillDelay);
  Component& host = BattleHost();
  World& world = host.world();
  const Vector3 at = host.transform().position();
  for (size_t i = 0; i < flowersPool.size(); ++i) {
    flowersPool[i] = IdleFlower(world, flower, at, *this);
    // Stars share the flowers' index. With 5 flowers and 8 stars, entries 5 to 7 would stay
    // unfilled.
    if (i < StarParticles.size()) StarParticles[i] = HiddenCopy(world, starPart, at);
  }
  for (Ref<GameObject>& member : hitEffectPool)
    member = HiddenCopy(world, FeedCandy, at);
}

// Nothing is reserved here: until StartFly enables the renderer, a second call returns the same
// flower.
GameObject* BattleState::GetFlowerFromPool() const {
  for (const Ref<GameObject>& member : flowersPool) {
    if (member && !Flying(member)) return member.get();
  }
  return nullptr;
}

bool BattleState::CheckFlowerStillFly() const {
  for (const Ref<GameObject>& member : flowersPool) {
    if (Flying(member)) return true;
  }
  return false;
}

// Showing the effect also takes it out of the free members at once.
GameObject* BattleState::GetHitEffectFromPool() {
  GameObject* effect = ShowFree(hitEffectPool);
  if (effect) BattleHost().StartRoutine(HideHitEffectParticles(effect));
  return effect;
}

Routine BattleState::HideHitEffectParticles(Ref<GameObject> obj) {
  return HideLater(std::move(obj));
}

GameObject* BattleState::GetStarFromPool() {
  GameObject* star = ShowFree(StarParticles);
  if (star) BattleHost().StartRoutine(HideStarParticles(star));
  return star;
}

Routine BattleState::HideStarParticles(Ref<GameObject> obj) {
  return HideLater(std::move(obj));
}

}  // namespace m3
