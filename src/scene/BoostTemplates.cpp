/*
 * Registers the effects played when a bomb or random-colour boost is used, and the blast and
 * spiral that follow. Each factory builds its object from code: a sprite, a freshly made clip for
 * size, turn and fade, and for the bursts some particles. The boost icons also carry an effect
 * component, driven by two timed events in their clip. Sizes are set in board cells, so the
 * effects fit whatever size the sprites have.
 */
#include "scene/BoostTemplates.h"

#include <memory>

#include "art/ArtKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/SpriteRenderer.h"
#include "play/BoostAnimation.h"
#include "scene/BoardTemplates.h"
#include "scene/ParticleBurst.h"

namespace m3 {

namespace {

// One cell on screen, in world units: the effects are made at the world root.
constexpr float kCell = art::kCellPitch * kBoardRootScale;
// Above the pieces and their flashes.
constexpr int kBurstOrder = 7;
// Each object has an Animation of its own, so one clip name can serve all the effects without a
// clash.
constexpr const char* kClip = "boost";
// The icon swells over the piece, the burst comes at its fullest, then the piece goes.
constexpr float kShowEffectAt = 0.35f;
// Ends the size, turn and fade curves together with the last event, so the icon is fully
// transparent when OnFinished comes.
constexpr float kFinishedAt = 0.5f;

const Color kSparkGold = Color::FromBytes(255, 226, 130);

// The boost's own icon drops onto the piece and swells; its animation's events act.
template <class Effect>
void BuildBoostEffect(GameObject& root, const SpriteRef& icon, float turns) {
  auto& renderer = root.AddComponent<SpriteRenderer>();
  renderer.sprite = icon;
  // Makes the icon 1.3 cells wide: one that is two cells wide gets 0.65. Without a sprite the
  // scale is 1 and nothing is dereferenced.
  const float scale = icon ? 1.3f * kCell / icon->worldSize().x : 1;
  auto clip = std::make_shared<AnimationClip>();
  // In cells, the icon's width goes from 1.3 * 1.6 = 2.08 down to 1.3, then up to about 1.63 at
  // the end.
  clip->SetCurve(AnimatedProperty::LocalScale,
                 AnimationCurve{{0, scale * 1.6f}, {0.2f, scale}, {kFinishedAt, scale * 1.25f}});
  // `turns` is an angle in degrees, not a count: 360 spins the icon once, and 0 keeps it still.
  clip->SetCurve(AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, kFinishedAt, turns));
  clip->SetCurve(AnimatedProperty::ColorAlpha,
                 AnimationCurve{{0, 0}, {0.12f, 1}, {kShowEffectAt, 1}, {kFinishedAt, 0}});
  // The effect acts on these events by name, so the strings must match what the effect component
  // answers to.
  clip->AddEvent(kShowEffectAt, "ShowEffect");
  clip->AddEvent(kFinishedAt, "OnFinished");
  auto& effect = root.AddComponent<Effect>();
  effect.SpiralEffectPrefab = kSpiralEffect;
  auto& animation = root.AddComponent<Animation>();
  animation.AddClip(clip, kClip);
  animation.Play(kClip);
}

// A flash of the explosion with sparks flying out.
void BuildBlast(GameObject& root, const SpriteRef& explosion, const SpriteRef& dot) {
  // The flash is scaled to 1.8 cells. It grows from 0.72 cells to full size by 0.3 and begins to
  // fade at 0.15, so it is already thinning as it reaches its widest.
  auto& renderer = root.AddComponent<SpriteRenderer>();
  renderer.sprite = explosion;
  renderer.sortingOrder = kBurstOrder;
  const float scale = explosion ? 1.8f * kCell / explosion->worldSize().x : 1;
  auto clip = std::make_shared<AnimationClip>();
  clip->SetCurve(AnimatedProperty::LocalScale,
                 AnimationCurve::EaseInOut(0, scale * 0.4f, 0.3f, scale));
  clip->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.15f, 1}, {0.45f, 0}});
  root.AddComponent<Animation>().AddClip(clip, kClip);
  root.GetComponent<Animation>()->Play(kClip);
  AddBurst(root, {dot, kSparkGold, 18, 3, 0.16f, 0.6f, 90, 360, 0.3f});
}

// A turning spiral that fades, shedding coloured sparks.
void BuildSpiral(GameObject& root, const SpriteRef& spiral, const SpriteRef& dot) {
  // Scaled to three cells, starting at 0.9. The spiral stops growing at 0.5 but keeps turning
  // until 0.8, when it has also faded out.
  auto& renderer = root.AddComponent<SpriteRenderer>();
  renderer.sprite = spiral;
  renderer.sortingOrder = kBurstOrder;
  const float scale = spiral ? 3 * kCell / spiral->worldSize().x : 1;
  auto clip = std::make_shared<AnimationClip>();
  clip->SetCurve(AnimatedProperty::LocalScale,
                 AnimationCurve::EaseInOut(0, scale * 0.3f, 0.5f, scale));
  clip->SetCurve(AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, 0.8f, -360));
  clip->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.4f, 1}, {0.8f, 0}});
  root.AddComponent<Animation>().AddClip(clip, kClip);
  root.GetComponent<Animation>()->Play(kClip);
  // Takes every second piece colour, with one burst for each: six colours would give bursts for 0,
  // 2 and 4.
  for (int colour = 0; colour < art::kPieceColours; colour += 2)
    AddBurst(root, {dot, art::PieceColor(colour), 6, 2.4f, 0.14f, 0.6f, 90, 360, 0});
}

}  // namespace

// The lambdas copy the sprite references, since they run long after these locals are gone.
// Templates may be registered in any order: the boost effects name the spiral before it is
// registered, but the name is used only once an effect is made.
void RegisterBoostTemplates(World& world, const SpriteLibrary& sprites) {
  Templates& templates = world.templates();
  const SpriteRef bomb = sprites.Find(art::BoostSprite(static_cast<int>(BoostType::Bomb)));
  const SpriteRef wheel = sprites.Find(art::BoostSprite(static_cast<int>(BoostType::Random_color)));
  const SpriteRef explosion = sprites.Find(art::kExplosion);
  const SpriteRef spiral = sprites.Find(art::kSpiral);
  const SpriteRef dot = sprites.Find(art::kDot);
  templates.Register(kBombBoostEffect,
                     [bomb](GameObject& root) { BuildBoostEffect<BoostAnimation>(root, bomb, 0); });
  templates.Register(kRandomColorBoostEffect, [wheel](GameObject& root) {
    BuildBoostEffect<RandomColorAnimation>(root, wheel, 360);
  });
  templates.Register(kBlastBombEffect,
                     [explosion, dot](GameObject& root) { BuildBlast(root, explosion, dot); });
  templates.Register(kSpiralEffect,
                     [spiral, dot](GameObject& root) { BuildSpiral(root, spiral, dot); });
}

}  // namespace m3
