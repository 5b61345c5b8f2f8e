#include "scene/RocketTemplate.h"

#include <memory>

#include "art/ArtKit.h"
#include "match/PieceFlight.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/ParticleBurst.h"

namespace m3 {

namespace {

// The trail over the pieces (2), their flashes (5) and the line effects (7, 8) it sets off; the
// rocket and its flame over the pieces it sends flying, which leave on the interface's layer.
constexpr int kTrailOrder = 9;
constexpr const char* kRocketLayer = "UI";
constexpr int kFlameOrder = kFlyingPieceOrder + 1;
constexpr int kRocketOrder = kFlyingPieceOrder + 2;
// One cell on screen, in world units: the rocket is made at the world root.
constexpr float kCell = art::kCellPitch * kBoardRootScale;
// Nine tenths of a cell wide.
constexpr float kRocketScale = 0.9f * kCell / art::kPieceWorldSize;
// Straight down, behind the rocket as it climbs.
constexpr float kBackwards = 270;
constexpr const char* kFlickerClip = "flicker";

const Color kSmoke = Color::FromBytes(236, 232, 228, 200);
const Color kEmber = Color::FromBytes(255, 160, 50);

std::shared_ptr<const AnimationClip> Flicker() {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetCurve(AnimatedProperty::LocalScaleY,
                 AnimationCurve{{0, 1.1f}, {0.06f, 0.8f}, {0.12f, 1.2f}, {0.18f, 1.1f}});
  clip->SetCurve(AnimatedProperty::LocalScaleX,
                 AnimationCurve{{0, 0.75f}, {0.09f, 0.85f}, {0.18f, 0.75f}});
  clip->wrapMode = WrapMode::Loop;
  return clip;
}

// Particles that keep flowing while the rocket is shown and stay where they left it.
void AddTrail(GameObject& host, const Burst& look, float perSecond) {
  ParticleSystem& trail = AddBurst(host, look);
  trail.burstCount = 0;
  trail.emissionRate = perSecond;
  trail.loop = true;
  trail.simulateInWorldSpace = true;
  trail.sortingOrder = kTrailOrder;
}

void BuildRocket(GameObject& root, const SpriteRef& rocket, const SpriteRef& fire,
                 const SpriteRef& dot) {
  root.transform().SetLocalScale({kRocketScale, kRocketScale, 1});
  auto& body = root.AddComponent<SpriteRenderer>();
  body.sprite = rocket;
  body.SetSortingLayerName(kRocketLayer);
  body.sortingOrder = kRocketOrder;

  // Under the nozzle, burning downwards.
  const float tail = rocket ? -0.5f * rocket->worldSize().y : 0;
  GameObject& flame = root.world().CreateObject("Flame", &root);
  flame.transform().SetLocalPosition({0, tail - 0.3f, 0});
  flame.transform().SetLocalRotation(180);
  auto& flameRenderer = flame.AddComponent<SpriteRenderer>();
  flameRenderer.sprite = fire;
  flameRenderer.SetSortingLayerName(kRocketLayer);
  flameRenderer.sortingOrder = kFlameOrder;
  auto& flicker = flame.AddComponent<Animation>();
  static const auto clip = Flicker();
  flicker.AddClip(clip, kFlickerClip);
  flicker.Play(kFlickerClip);

  GameObject& exhaust = root.world().CreateObject("Trail", &root);
  exhaust.transform().SetLocalPosition({0, tail, 0});
  AddTrail(exhaust, {dot, kSmoke, 0, 0.5f * kCell, 0.7f * kCell, 0.9f, kBackwards, 40, 0}, 70);
  AddTrail(exhaust, {dot, kEmber, 0, 1.2f * kCell, 0.22f * kCell, 0.45f, kBackwards, 70, 0}, 45);
}

}  // namespace

void RegisterRocketTemplate(World& world, const SpriteLibrary& sprites, LevelManager& controller) {
  world.templates().Register(
      kRocketEffectTemplate,
      [rocket = sprites.Find(art::kRocket), fire = sprites.Find(art::kFire),
       dot = sprites.Find(art::kDot)](GameObject& root) { BuildRocket(root, rocket, fire, dot); });
  controller.RocketEffectPrefab = kRocketEffectTemplate;
}

}  // namespace m3
