#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace m3 {

class GameObject;

// What happens when a clip played by itself reaches its end: it stops there, starts again, or
// keeps playing while holding its last pose.
enum class WrapMode { Once, Loop, ClampForever };

// The object values a clip's curves can drive. LocalScale drives all three axes; ColorAlpha the
// alpha of the object's sprite renderer and of every AlphaAnimated component on it.
enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalScaleX,
  LocalScaleY,
  LocalScale,
  LocalRotation,
  ColorAlpha
};

// A named moment of an animation. In clips and animator states the name is the operation sent to
// the object (GameObject::SendMessage); in skeleton animations it is the event reported.
struct AnimationEvent {
  float time = 0;
  std::string name;
};

// Keeps events in time order, equal times in the order added; an event before the start happens
// at the start.
void InsertEvent(std::vector<AnimationEvent>& events, float time, std::string name);

// Curves bound to properties of one object, plus events, built at run time.
class AnimationClip {
 public:
  WrapMode wrapMode = WrapMode::Once;

  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }

  // Replaces an earlier curve of the same property; the clip grows to the curve's last key.
  void SetCurve(AnimatedProperty property, AnimationCurve curve);
  // The clip grows to the event.
  void AddEvent(float time, std::string operation);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Writes every bound property of the object as it is at that time of the clip.
  void Sample(GameObject& object, float time) const;

 private:
  struct Binding {
    AnimatedProperty property;
    AnimationCurve curve;
  };

  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
  float length_ = 0;
};

}  // namespace m3
