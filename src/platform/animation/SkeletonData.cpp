/*
 * Builds a character's rig and animations and finds both by name, resolving a parent name to an
 * index as the part is added, so parents must be added before their children.
 */
#include "platform/animation/SkeletonData.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"

namespace m3 {

int SkeletonData::AddPart(SkeletonPart part) {
  if (FindPart(part.name) >= 0) {
    Log::Write(fmt::format("Skeleton: part '{}' is already in the rig", part.name));
    return -1;
  }
  RigPart rigPart{std::move(part), -1};
  if (!rigPart.part.parent.empty()) {
    // The new part is not in parts_ yet, so a part naming itself as parent gets -1 too, and a
    // found parent has a smaller index than its child.
    rigPart.parent = FindPart(rigPart.part.parent);
    if (rigPart.parent < 0)
      Log::Write(fmt::format("Skeleton: part '{}' names unknown parent '{}'", rigPart.part.name,
                             rigPart.part.parent));
  }
  parts_.push_back(std::move(rigPart));
  return static_cast<int>(parts_.size()) - 1;
}

SkeletonClip& SkeletonData::AddAnimation(std::string name, float duration) {
  SkeletonClip& clip = animations_[name];
  // Clears the events and curves of an earlier animation with this name, which operator[] returns
  // in place.
  clip = SkeletonClip{};
  clip.name = std::move(name);
  clip.duration = std::max(duration, 0.0f);
  return clip;
}

int SkeletonData::FindPart(std::string_view name) const {
  const auto found = std::find_if(parts_.begin(), parts_.end(),
                                  [name](const RigPart& rig) { return rig.part.name == name; });
  return found == parts_.end() ? -1 : static_cast<int>(found - parts_.begin());
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  const auto found = animations_.find(name);
  return found == animations_.end() ? nullptr : &found->second;
}

}  // namespace m3
