/*
 * Stores a clip's curves and events and writes the curves' values to an object. SetCurve and
 * AddEvent build the clip and extend its length; Sample evaluates each binding at one time and
 * hands the value to Write. Sample sends no events: players read them through events().
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/animation/AlphaAnimated.h"

namespace m3 {

namespace {

void SetAlpha(GameObject& object, float alpha) {
  for (const auto& component : object.components())
    if (AlphaAnimated* animated = component->alphaAnimated()) animated->SetAnimatedAlpha(alpha);
}

void Write(GameObject& object, AnimatedProperty property, float value) {
  Transform& transform = object.transform();
  // Read first, so that a curve for one axis leaves the others as they are.
  Vector3 position = transform.localPosition();
  Vector3 scale = transform.localScale();
  switch (property) {
    case AnimatedProperty::LocalPositionX:
      position.x = value;
      transform.SetLocalPosition(position);
      break;
    case AnimatedProperty::LocalPositionY:
      position.y = value;
      transform.SetLocalPosition(position);
      break;
    case AnimatedProperty::LocalScaleX:
      scale.x = value;
      transform.SetLocalScale(scale);
      break;
    case AnimatedProperty::LocalScaleY:
      scale.y = value;
      transform.SetLocalScale(scale);
      break;
    case AnimatedProperty::LocalScale:
      transform.SetLocalScale({value, value, value});
      break;
    case AnimatedProperty::LocalRotation:
      transform.SetLocalRotation(value);
      break;
    case AnimatedProperty::ColorAlpha:
      SetAlpha(object, value);
      break;
  }
}

}  // namespace

void AnimationClip::SetCurve(AnimatedProperty property, AnimationCurve curve) {
  // Read before the curve is moved from. The length never shrinks here: replacing a 2-second curve
  // with a 1-second one leaves it at 2.
  length_ = std::max(length_, curve.duration());
  const auto bound = std::find_if(bindings_.begin(), bindings_.end(),
                                  [property](const Binding& b) { return b.property == property; });
  if (bound != bindings_.end()) {
    bound->curve = std::move(curve);
  } else {
    bindings_.push_back({property, std::move(curve)});
  }
}

void InsertEvent(std::vector<AnimationEvent>& events, float time, std::string name) {
  time = std::max(time, 0.0f);
  // The first event later than the new one. With events at 0, 0.5 and 1, another at 0.5 goes in
  // just before the one at 1.
  const auto place =
      std::upper_bound(events.begin(), events.end(), time,
                       [](float at, const AnimationEvent& existing) { return at < existing.time; });
  events.insert(place, {time, std::move(name)});
}

void AnimationClip::AddEvent(float time, std::string operation) {
  length_ = std::max(length_, time);
  InsertEvent(events_, time, std::move(operation));
}

void AnimationClip::Sample(GameObject& object, float time) const {
  // Bindings are written in the order first bound, so where LocalScale and LocalScaleX are both
  // bound, the later one decides x.
  for (const Binding& binding : bindings_)
    Write(object, binding.property, binding.curve.Evaluate(time));
}

}  // namespace m3
