/*
 * Gives the animation players their frame stamp, their time step and their way of sending events.
 */
#include "platform/animation/AnimationFrame.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

int64_t AnimationStartFrame(const World& world) {
  return world.time().frameCount;
}

double AnimationDelta(const World& world, int64_t startFrame, bool unscaledTime) {
  const Time& time = world.time();
  // An animation started in frame 100 gets 0 there and its first full delta in frame 101.
  if (time.frameCount == startFrame) return 0;
  return unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
}

void SendAnimationEvent(GameObject& object, std::string_view operation) {
  if (!object.SendMessage(operation))
    Log::Write(
        fmt::format("Animation event '{}' on '{}' has no receiver", operation, object.name()));
}

}  // namespace m3
