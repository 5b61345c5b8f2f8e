#include "scene/PoolTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "battle/Flower.h"
#include "platform/GameObject.h"
#include "platform/animation/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/ParticleBurst.h"

namespace m3 {

namespace {

// Above the pieces (2), their flashes (5) and the destruction effects (7, 8).
constexpr int kFlashOrder = 9;
constexpr int kFlowerOrder = 10;
// One cell on screen, in world units: the members are made at the world root.
constexpr float kCell = art::kCellPitch * kBoardRootScale;
// The flower covers most of a piece while it sits on it.
constexpr float kFlowerScale = 0.8f * kCell / art::kPieceWorldSize;
constexpr const char* kPopClip = "pop";

const Color kPetalPink = Color::FromBytes(255, 170, 205);
const Color kStarGold = Color::FromBytes(255, 222, 110);
const Color kHitWarm = Color::FromBytes(255, 236, 200);

struct PoolSprites {
  SpriteRef flower;
  SpriteRef star;
  SpriteRef hit;
  SpriteRef dot;
};

// Pooled effects are shown again and again: each showing plays them from the start.
class ReplayOnShow : public Component {
 protected:
  void OnEnable() override {
    std::vector<ParticleSystem*> bursts;
    gameObject().GetComponentsInChildren(bursts);
    for (ParticleSystem* burst : bursts) {
      burst->Clear();
      burst->Play();
    }
    std::vector<Animation*> players;
    gameObject().GetComponentsInChildren(players);
    for (Animation* player : players)
      player->Play(kPopClip);
  }
};

ParticleSystem& AddSparks(GameObject& host, const SpriteRef& sprite, Color color, int count,
                          float speed, float size, float lifetime, float gravity) {
  return AddBurst(host, {sprite, color, count, speed, size, lifetime, 90, 360, gravity, false});
}

void AddPop(GameObject& root, const SpriteRef& sprite, Color color,
            const std::shared_ptr<const AnimationClip>& clip) {
  GameObject& flash = root.world().CreateObject("Flash", &root);
  auto& renderer = flash.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = color;
  renderer.sortingOrder = kFlashOrder;
  flash.AddComponent<Animation>().AddClip(clip, kPopClip);
}

// The flower spins on its way and sheds a trail of petals that stay where they fell.
void BuildFlower(GameObject& root, const PoolSprites& sprites) {
  root.transform().SetLocalScale({kFlowerScale, kFlowerScale, 1});
  auto& renderer = root.AddComponent<SpriteRenderer>();
  renderer.sprite = sprites.flower;
  renderer.sortingOrder = kFlowerOrder;
  auto& trail = AddSparks(root, sprites.dot, kPetalPink, 0, 0.4f * kCell, 0.22f * kCell, 0.6f, 0);
  trail.emissionRate = 40;
  trail.loop = true;
  trail.simulateInWorldSpace = true;
  root.AddComponent<Flower>();
}

// A golden star pops where the piece was, throwing small stars about.
void BuildStarPart(GameObject& root, const PoolSprites& sprites) {
  static const auto pop = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve(AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.15f, 0.3f, 0.55f));
    clip->SetCurve(AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, 0.5f, -60));
    clip->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.2f, 1}, {0.5f, 0}});
    return clip;
  }();
  AddPop(root, sprites.star, kStarGold, pop);
  AddSparks(root, sprites.star, kStarGold, 7, 2.4f * kCell, 0.3f * kCell, 0.6f, 0.2f);
  AddSparks(root, sprites.dot, Color::White(), 10, 1.6f * kCell, 0.12f * kCell, 0.4f, 0);
  root.AddComponent<ReplayOnShow>();
}

// A warm flash swells and fades where a piece arrives, with a ring of crumbs.
void BuildFeedCandy(GameObject& root, const PoolSprites& sprites) {
  static const auto pop = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve(AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.2f, 0.35f, 0.8f));
    clip->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.15f, 1}, {0.45f, 0}});
    return clip;
  }();
  AddPop(root, sprites.hit, kHitWarm, pop);
  AddSparks(root, sprites.dot, kStarGold, 12, 1.8f * kCell, 0.14f * kCell, 0.5f, 0.3f);
  root.AddComponent<ReplayOnShow>();
}

}  // namespace

void RegisterPoolTemplates(World& world, const SpriteLibrary& sprites, LevelManager& controller) {
  const PoolSprites found{sprites.Find(art::kFlower), sprites.Find(art::kStarBurst),
                          sprites.Find(art::kHit), sprites.Find(art::kDot)};
  Templates& templates = world.templates();
  templates.Register(kFlowerTemplate, [found](GameObject& root) { BuildFlower(root, found); });
  templates.Register(kStarPartTemplate, [found](GameObject& root) { BuildStarPart(root, found); });
  templates.Register(kFeedCandyTemplate,
                     [found](GameObject& root) { BuildFeedCandy(root, found); });
  controller.flower = kFlowerTemplate;
  controller.starPart = kStarPartTemplate;
  controller.FeedCandy = kFeedCandyTemplate;
}

}  // namespace m3
