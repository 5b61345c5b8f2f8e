/*
 * Throws a removed layer off the board by playing a spin clip and pushing a newly added rigid
 * body. It does not destroy the layer.
 */
#include "board/LayerKnockAway.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

constexpr int kKnockedAwayOrder = 4;

// One and a half turns while it falls: the layer is gone after 1.5 s.
std::shared_ptr<const AnimationClip> BrickRotate() {
  // Built on the first call and shared by all layers after that, so it must stay unchanged; -540
  // degrees in 1.5 s is a steady 360 a second.
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto built = std::make_shared<AnimationClip>();
    built->SetCurve(AnimatedProperty::LocalRotation,
                    AnimationCurve::Linear(0.0f, 0.0f, 1.5f, -540.0f));
    return built;
  }();
  return clip;
}

}  // namespace

void KnockAwayLayer(GameObject& layer) {
  auto* animation = layer.GetComponent<Animation>();
  if (!animation) animation = &layer.AddComponent<Animation>();
  animation->AddClip(BrickRotate(), "BrickRotate");
  animation->Play("BrickRotate");

  if (auto* renderer = layer.GetComponent<SpriteRenderer>())
    renderer->sortingOrder = kKnockedAwayOrder;

  Random& random = layer.world().random();
  // The factor x lies between -1 and 1, so the sideways push goes either way, while the upward
  // part is always positive.
  const float x = random.InsideUnitCircle().x;
  const int a = random.Range(30, 200);
  const int b = random.Range(100, 150);
  auto& body = layer.AddComponent<Rigidbody2D>();
  body.AddRelativeForce({x * static_cast<float>(a), static_cast<float>(b)});
}

}  // namespace m3
