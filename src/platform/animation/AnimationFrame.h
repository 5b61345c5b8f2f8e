#pragma once

#include <cstdint>
#include <string_view>

namespace m3 {

class GameObject;
class World;

// The frame an animation is in when it starts or resumes: it first moves in the next frame, so
// its first step does not depend on whether its update runs before or after the caller's.
int64_t AnimationStartFrame(const World& world);
// This frame's time for an animation started in `startFrame`, scaled or real: none in that frame
// itself.
double AnimationDelta(const World& world, int64_t startFrame, bool unscaledTime = false);

// Sends an animation event's operation to the object; a name nothing there answers to is logged.
void SendAnimationEvent(GameObject& object, std::string_view operation);

}  // namespace m3
