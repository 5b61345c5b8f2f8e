#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/Sprite.h"

namespace m3 {

// One drawn piece of a character's rig, placed relative to its parent part (or to the object).
struct SkeletonPart {
  std::string name;
  SpriteRef sprite;    // none: a part that only carries others
  std::string parent;  // empty: hangs from the object
  Vector2 offset;      // in the parent's frame
  float rotation = 0;  // degrees
  Vector2 scale{1, 1};
};

// How one part moves in one animation, over the animation's time. An empty curve leaves the rest
// value; offsets and rotation add to the rest pose, scales multiply it.
struct PartCurves {
  AnimationCurve offsetX;
  AnimationCurve offsetY;
  AnimationCurve rotation;
  AnimationCurve scaleX;
  AnimationCurve scaleY;
};

// One animation of a character: a duration, events reported as they are passed, and the curves
// of the parts it moves, by part name.
struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<AnimationEvent> events;  // in time order: add them with AddEvent
  std::map<std::string, PartCurves, std::less<>> parts;

  void AddEvent(float time, std::string eventName) {
    InsertEvent(events, time, std::move(eventName));
  }
};

// A character: its rig, parents before children, drawn in that order, and its animations.
class SkeletonData {
 public:
  struct RigPart {
    SkeletonPart part;
    int parent = -1;  // index in parts(); -1: the object
  };

  // A part named like an earlier one is logged and left out (-1); an unknown parent is logged and
  // the part hangs from the object. Returns the part's index.
  int AddPart(SkeletonPart part);
  // Replaces an animation of the same name; fill in its events and curves through the result.
  SkeletonClip& AddAnimation(std::string name, float duration);

  const std::vector<RigPart>& parts() const { return parts_; }
  int FindPart(std::string_view name) const;
  // Null when there is none by that name.
  const SkeletonClip* FindAnimation(std::string_view name) const;

 private:
  std::vector<RigPart> parts_;
  std::map<std::string, SkeletonClip, std::less<>> animations_;
};

}  // namespace m3
