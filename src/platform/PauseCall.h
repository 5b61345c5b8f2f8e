#pragma once

#include <optional>
#include <string>

#include "platform/OutsideCall.h"

namespace m3 {

class World;

inline constexpr const char* kPauseCallTarget = "pause";

// "pause 1": another thread paused (1) or resumed (0) the application, as a full-screen ad does.
OutsideCall PauseCall(bool paused);
// None, with the reason, when the words are not a pause call's.
std::optional<bool> ReadPauseCall(const OutsideCall& call, std::string& error);

// Main thread: posts the pause as a call that says what it is, at the first frame at or after
// realTime.
void PostApplicationPause(World& world, bool paused, double realTime);

// Pauses or resumes the world again as a recorded call says.
class PausePerformer : public OutsideCallPerformer {
 public:
  explicit PausePerformer(World& world) : world_(world) {}
  std::string Perform(const OutsideCall& call) override;

 private:
  World& world_;
};

}  // namespace m3
