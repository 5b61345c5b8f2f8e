/*
 * Turns a rig and an optional clip into one pose per part in the object's frame, going through the
 * rig once and building each child on its parent's finished pose.
 */
#include "platform/animation/SkeletonPose.h"

#include <cmath>

namespace m3 {

namespace {

float Added(const AnimationCurve& curve, float rest, float time) {
  return curve.empty() ? rest : rest + curve.Evaluate(time);
}

float Multiplied(const AnimationCurve& curve, float rest, float time) {
  // A rest scale of 2 and a curve value of 1.5 give 3, where Added would give 3.5.
  return curve.empty() ? rest : rest * curve.Evaluate(time);
}

}  // namespace

void PoseSkeleton(const SkeletonData& data, const SkeletonClip* clip, float time,
                  std::vector<PartPose>& out) {
  out.clear();
  out.reserve(data.parts().size());
  for (const SkeletonData::RigPart& rig : data.parts()) {
    const SkeletonPart& part = rig.part;
    PartPose local{part.offset, part.rotation, part.scale};
    if (clip) {
      if (const auto moved = clip->parts.find(part.name); moved != clip->parts.end()) {
        const PartCurves& curves = moved->second;
        local.position = {Added(curves.offsetX, part.offset.x, time),
                          Added(curves.offsetY, part.offset.y, time)};
        local.rotation = Added(curves.rotation, part.rotation, time);
        local.scale = {Multiplied(curves.scaleX, part.scale.x, time),
                       Multiplied(curves.scaleY, part.scale.y, time)};
      }
    }
    if (rig.parent < 0) {
      out.push_back(local);
      continue;
    }
    // AddPart gives a parent a smaller index than its child, so the parent's pose is already in
    // out.
    const PartPose parent = out[static_cast<size_t>(rig.parent)];
    // The offset is scaled, then rotated, then shifted: (2, 0) under an unrotated parent at (10,
    // 0) with scale 3 becomes (6, 0) and lands at (16, 0).
    const Vector2 scaled{local.position.x * parent.scale.x, local.position.y * parent.scale.y};
    out.push_back({parent.position + RotatedAboutZ(scaled, parent.rotation),
                   parent.rotation + local.rotation,
                   {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y}});
  }
}

}  // namespace m3
