#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"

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

Ref<GameObject> IdleFlower(World& world, const std::string& path, Vector3 at) {
  GameObject* copy = world.Instantiate(path, at);
  if (copy) {
    if (auto* renderer = copy->GetComponent<SpriteRenderer>()) renderer->enabled = false;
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

Routine HideLater(Ref<GameObject> obj) {
  co_await WaitForSeconds(kEffectShownSeconds);
  if (obj) obj->SetActive(false);
}

}  // namespace

Routine LevelManager::InstantiateFlower() {
  co_await WaitForSeconds(kPoolFillDelay);
  const Vector3 at = transform().position();
  for (size_t i = 0; i < flowersPool.size(); ++i) {
    flowersPool[i] = IdleFlower(world(), flower, at);
    if (i < StarParticles.size()) StarParticles[i] = HiddenCopy(world(), starPart, at);
  }
  for (Ref<GameObject>& member : hitEffectPool)
    member = HiddenCopy(world(), FeedCandy, at);
}

GameObject* LevelManager::GetFlowerFromPool() const {
  for (const Ref<GameObject>& member : flowersPool) {
    if (member && !Flying(member)) return member.get();
  }
  return nullptr;
}

bool LevelManager::CheckFlowerStillFly() const {
  for (const Ref<GameObject>& member : flowersPool) {
    if (Flying(member)) return true;
  }
  return false;
}

GameObject* LevelManager::GetHitEffectFromPool() {
  GameObject* effect = ShowFree(hitEffectPool);
  if (effect) StartRoutine(HideHitEffectParticles(effect));
  return effect;
}

Routine LevelManager::HideHitEffectParticles(Ref<GameObject> obj) {
  return HideLater(std::move(obj));
}

GameObject* LevelManager::GetStarFromPool() {
  GameObject* star = ShowFree(StarParticles);
  if (star) StartRoutine(HideStarParticles(star));
  return star;
}

Routine LevelManager::HideStarParticles(Ref<GameObject> obj) {
  return HideLater(std::move(obj));
}

}  // namespace m3
