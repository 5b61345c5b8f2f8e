/*
 * Moves or scales an object over time. Begin picks or adds a Tween component, reads the start
 * value and resets all settings, so SetLoops, SetEase and OnComplete have to be called on its
 * result. Update turns the elapsed time into a cycle and a progress, eases that and writes the
 * value, until Finish writes the last value and runs the callback.
 */
#include "platform/animation/Tween.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/animation/AnimationFrame.h"

namespace m3 {

Tween& Tween::MoveLocalX(GameObject& target, float to, float seconds) {
  return Begin(target, Property::LocalX, {to, 0, 0}, seconds);
}

Tween& Tween::MoveLocalY(GameObject& target, float to, float seconds) {
  return Begin(target, Property::LocalY, {0, to, 0}, seconds);
}

Tween& Tween::Scale(GameObject& target, Vector3 to, float seconds) {
  return Begin(target, Property::Scale, to, seconds);
}

Tween& Tween::Scale(GameObject& target, float to, float seconds) {
  return Begin(target, Property::Scale, {to, to, to}, seconds);
}

Tween& Tween::Begin(GameObject& target, Property property, Vector3 to, float seconds) {
  Tween* tween = nullptr;
  Tween* idle = nullptr;
  for (const auto& component : target.components()) {
    auto* existing = dynamic_cast<Tween*>(component.get());
    if (!existing) continue;
    // A running tween of the same property is taken over at once, so two tweens do not fight over
    // one value. The first idle one is just remembered, as a match may still follow it.
    if (existing->running_ && existing->property_ == property) {
      tween = existing;
      break;
    }
    if (!existing->running_ && !idle) idle = existing;
  }
  // A component is added after the loop has ended, because adding one could change the list being
  // walked.
  if (!tween) tween = idle ? idle : &target.AddComponent<Tween>(Key{});
  tween->property_ = property;
  tween->to_ = to;
  // Read depends on property_, so that is set first. A tween taken over halfway starts from the
  // value reached so far.
  tween->from_ = tween->Read();
  tween->duration_ = seconds < 0 ? 0 : seconds;
  tween->elapsed_ = 0;
  tween->cycles_ = 1;
  tween->loopType_ = LoopType::Restart;
  tween->ease_ = Ease::Linear;
  tween->onComplete_ = nullptr;
  tween->startFrame_ = AnimationStartFrame(target.world());
  tween->running_ = true;
  return *tween;
}

void Tween::Cancel(GameObject& target) {
  for (const auto& component : target.components()) {
    if (auto* tween = dynamic_cast<Tween*>(component.get())) {
      tween->running_ = false;
      tween->onComplete_ = nullptr;
    }
  }
}

bool Tween::IsTweening(const GameObject& target) {
  for (const auto& component : target.components()) {
    const auto* tween = dynamic_cast<const Tween*>(component.get());
    if (tween && tween->running_) return true;
  }
  return false;
}

Tween& Tween::SetLoops(int cycles, LoopType type) {
  cycles_ = cycles < 0 ? kForever : (cycles == 0 ? 1 : cycles);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Vector3 Tween::Read() const {
  const Transform& where = transform();
  switch (property_) {
    case Property::LocalX:
      return {where.localPosition().x, 0, 0};
    case Property::LocalY:
      return {0, where.localPosition().y, 0};
    case Property::Scale:
      return where.localScale();
  }
  return {};
}

void Tween::Write(Vector3 value) {
  Transform& where = transform();
  // The position is read afresh and one axis replaced, so an X and a Y tween can run on the same
  // object together.
  Vector3 position = where.localPosition();
  switch (property_) {
    case Property::LocalX:
      position.x = value.x;
      where.SetLocalPosition(position);
      break;
    case Property::LocalY:
      position.y = value.y;
      where.SetLocalPosition(position);
      break;
    case Property::Scale:
      where.SetLocalScale(value);
      break;
  }
}

void Tween::Update() {
  if (!running_) return;
  const double delta = AnimationDelta(world(), startFrame_);
  if (delta <= 0) return;
  elapsed_ += delta;
  // Counts the cycles completed so far; the zero case avoids a division by zero and is ended just
  // below.
  const double cycle = duration_ > 0 ? std::floor(elapsed_ / duration_) : 0;
  if (duration_ <= 0 || (cycles_ != kForever && cycle >= cycles_)) {
    Finish();
    return;
  }
  // With a duration of 2 and 3.5 elapsed, cycle is 1 and progress 0.75; PingPong runs odd cycles
  // backwards and makes that 0.25.
  auto progress = static_cast<float>((elapsed_ - cycle * duration_) / duration_);
  if (loopType_ == LoopType::PingPong && std::fmod(cycle, 2.0) == 1) progress = 1 - progress;
  Write(from_ + (to_ - from_) * ApplyEase(ease_, progress));
}

void Tween::Finish() {
  // PingPong with 2 cycles ends at the start value, with 3 at the end value.
  const bool backAtStart =
      loopType_ == LoopType::PingPong && cycles_ != kForever && cycles_ % 2 == 0;
  Write(backAtStart ? from_ : to_);
  running_ = false;
  // The callback may start a tween that reuses this one.
  const std::function<void()> callback = std::move(onComplete_);
  // A moved-from std::function has an unspecified value, so it is emptied here. This has to come
  // before the call, or it would wipe the completion of a tween the callback starts on this
  // component.
  onComplete_ = nullptr;
  if (callback) callback();
}

}  // namespace m3
