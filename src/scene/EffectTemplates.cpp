#include "scene/EffectTemplates.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "art/ArtKit.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/animation/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/ParticleBurst.h"

namespace m3 {

namespace {

// Above the pieces (2) and their own flashes (5).
constexpr int kFlashOrder = 7;
// One cell on screen, in world units: the effects are made at the world root.
constexpr float kCell = art::kCellPitch * kBoardRootScale;
// A beam from any cell reaches both ends of the widest board.
constexpr int kBeamReachCells = 9;
// The firework's sparks: the piece's colour lifted towards white, so they glow.
constexpr float kTintLift = 0.25f;

const Color kBeamBlue = Color::FromBytes(190, 235, 255);
const Color kSparkGold = Color::FromBytes(255, 226, 130);
const Color kEmber = Color::FromBytes(255, 170, 60);

// The art the effects draw, looked up once at registration.
struct EffectSprites {
  SpriteRef star;
  SpriteRef dot;
  SpriteRef explosion;
  SpriteRef firework;
  SpriteRef beam;
  SpriteRef fire;
};

EffectSprites FindEffectSprites(const SpriteLibrary& sprites) {
  return {sprites.Find(art::kStarBurst),   sprites.Find(art::kDot),
          sprites.Find(art::kExplosion),   sprites.Find(art::kFirework),
          sprites.Find(art::kStripeFlash), sprites.Find(art::kFire)};
}

std::shared_ptr<const AnimationClip> Clip(
    std::initializer_list<std::pair<AnimatedProperty, AnimationCurve>> curves) {
  auto clip = std::make_shared<AnimationClip>();
  for (const auto& [property, curve] : curves)
    clip->SetCurve(property, curve);
  return clip;
}

// A child drawing one sprite that plays its clip from the moment the effect is made.
GameObject& AddFlash(GameObject& root, const char* name, const SpriteRef& sprite,
                     const std::shared_ptr<const AnimationClip>& clip) {
  GameObject& flash = root.world().CreateObject(name, &root);
  auto& renderer = flash.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = kFlashOrder;
  auto& animation = flash.AddComponent<Animation>();
  animation.AddClip(clip, name);
  animation.Play(name);
  return flash;
}

// A golden star pops out of the piece and fades, with a few sparkles.
void BuildReplace(GameObject& root, const EffectSprites& sprites) {
  static const auto pop =
      Clip({{AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.25f, 0.35f, 0.7f)},
            {AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, 0.35f, 40)},
            {AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.15f, 1}, {0.35f, 0}}}});
  AddFlash(root, "Star", sprites.star, pop);
  AddBurst(root, {sprites.dot, kSparkGold, 8, 2.2f, 0.12f, 0.45f, 90, 360, 0.15f});
}

// The 3 x 3 block flashes white while sparks of the package's colour shoot out and drop.
void BuildFirework(GameObject& root, const EffectSprites& sprites) {
  AddBurst(root, {sprites.dot, Color::White(), 28, 3.6f, 0.2f, 0.8f, 90, 360, 0.35f});
  static const auto blast =
      Clip({{AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.4f, 0.3f, 1.5f)},
            {AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.12f, 1}, {0.4f, 0}}}});
  AddFlash(root, "Blast", sprites.explosion, blast);
  static const auto rays =
      Clip({{AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.6f, 0.5f, 1.8f)},
            {AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, 0.5f, 25)},
            {AnimatedProperty::ColorAlpha, AnimationCurve{{0, 0.9f}, {0.5f, 0}}}});
  AddFlash(root, "Rays", sprites.firework, rays);
}

// A beam shoots out both ways along the line and thins away, shedding sparks along it.
std::shared_ptr<const AnimationClip> BeamShot(const SpriteRef& beam) {
  // Both ways from the piece, and two cells thick at the start.
  const float fullLength = beam ? 2 * kBeamReachCells * kCell / beam->worldSize().x : 1;
  const float thickness = beam ? 2 * kCell / beam->worldSize().y : 1;
  return Clip(
      {{AnimatedProperty::LocalScaleX, AnimationCurve::EaseInOut(0, 0.1f, 0.15f, fullLength)},
       {AnimatedProperty::LocalScaleY, AnimationCurve::EaseInOut(0, thickness, 0.5f, 0.2f)},
       {AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.2f, 1}, {0.5f, 0}}}});
}

void BuildStripes(GameObject& root, const EffectSprites& sprites,
                  const std::shared_ptr<const AnimationClip>& shot) {
  AddFlash(root, "Beam", sprites.beam, shot).GetComponent<SpriteRenderer>()->color = kBeamBlue;
  for (const float direction : {0.0f, 180.0f}) {
    GameObject& sparks = root.world().CreateObject("Sparks", &root);
    AddBurst(sparks, {sprites.dot, kBeamBlue, 14, kBeamReachCells * kCell * 1.6f, 0.14f, 0.6f,
                      direction, 12, 0});
  }
}

// Flames race both ways along the row from a burst of fire.
void BuildFire(GameObject& root, const EffectSprites& sprites) {
  static const auto flare =
      Clip({{AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 0.3f, 0.3f, 0.9f)},
            {AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.15f, 1}, {0.45f, 0}}}});
  AddFlash(root, "Flare", sprites.explosion, flare);
  for (const float direction : {0.0f, 180.0f}) {
    GameObject& flames = root.world().CreateObject("Flames", &root);
    AddBurst(flames, {sprites.fire, Color::White(), 12, kBeamReachCells * kCell * 1.4f,
                      kCell * 0.8f, 0.7f, direction, 8, 0});
  }
  AddBurst(root, {sprites.dot, kEmber, 16, 2.5f, 0.12f, 0.6f, 90, 360, 0.3f});
}

Color Lifted(Color colour) {
  return {colour.r + (1 - colour.r) * kTintLift, colour.g + (1 - colour.g) * kTintLift,
          colour.b + (1 - colour.b) * kTintLift, 1};
}

}  // namespace

void RegisterEffectTemplates(World& world, const SpriteLibrary& sprites, LevelManager& controller) {
  Templates& templates = world.templates();
  const EffectSprites found = FindEffectSprites(sprites);
  templates.Register(kReplaceEffect, [found](GameObject& root) { BuildReplace(root, found); });
  templates.Register(kFireworkEffect, [found](GameObject& root) { BuildFirework(root, found); });
  templates.Register(
      kStripesEffectTemplate,
      [found, shot = BeamShot(found.beam)](GameObject& root) { BuildStripes(root, found, shot); });
  templates.Register(kFireEffectTemplate, [found](GameObject& root) { BuildFire(root, found); });
  controller.stripesEffect = kStripesEffectTemplate;
  controller.FireEffect = kFireEffectTemplate;
  controller.scoresColors.clear();
  for (int colour = 0; colour < art::kPieceColours; ++colour)
    controller.scoresColors.push_back(Lifted(art::PieceColor(colour)));
}

}  // namespace m3
