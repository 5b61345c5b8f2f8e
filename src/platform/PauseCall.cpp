/*
 * Turns a pause into a recordable call and back, so a live pause and a replayed one both end in
 * SendApplicationPause.
 */
#include "platform/PauseCall.h"

#include "platform/World.h"

namespace m3 {

OutsideCall PauseCall(bool paused) {
  return {kPauseCallTarget, {paused ? "1" : "0"}};
}

std::optional<bool> ReadPauseCall(const OutsideCall& call, std::string& error) {
  // The size is tested before words[0] is read, so a call without words is refused safely.
  if (call.target != kPauseCallTarget || call.words.size() != 1 ||
      (call.words[0] != "0" && call.words[0] != "1")) {
    error = "a pause call needs the form: pause 0|1";
    return std::nullopt;
  }
  return call.words[0] == "1";
}

void PostApplicationPause(World& world, bool paused, double realTime) {
  World* target = &world;
  world.mainThread().Post([paused]() -> std::optional<OutsideCall> { return PauseCall(paused); },
                          [target, paused] { target->SendApplicationPause(paused); }, realTime);
}

std::string PausePerformer::Perform(const OutsideCall& call) {
  std::string error;
  const std::optional<bool> paused = ReadPauseCall(call, error);
  // Tests whether a value was read, not which: "0" still gets here and resumes. `error` stays
  // empty on success, which reports the call as done.
  if (paused) world_.SendApplicationPause(*paused);
  return error;
}

}  // namespace m3
