#pragma once

#include <vector>

#include "platform/Vector.h"
#include "platform/animation/SkeletonData.h"

namespace m3 {

// Where a part is in the object's own frame.
struct PartPose {
  Vector2 position;
  float rotation = 0;  // degrees
  Vector2 scale{1, 1};
};

// Every part's pose, in rig order, at a time of an animation; without one, the rest pose. A child
// part is carried by its parent's position, rotation and scale.
void PoseSkeleton(const SkeletonData& data, const SkeletonClip* clip, float time,
                  std::vector<PartPose>& out);

}  // namespace m3
