#pragma once

#include <optional>
#include <string>

#include "platform/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace m3 {

class Resources;

// Empty when the level file the replay names reads as it did when recorded; else why not.
std::string CheckReplayLevel(const Replay& replay, const Resources& resources);

// Plays the replay headless: the game scene at the recorded area, the recorded deltas and input
// at their frames. `services` give the level files and a store of the replay's own, which gets
// the recorded values (never the player's). None, with the reason, when it cannot be played.
std::optional<ReplayOutcome> PlayReplayHeadless(const Replay& replay, Services services,
                                                std::string& error);

// "the level was won with 1234 points and 2 stars at frame 310", for the messages.
std::string DescribeResult(const std::optional<LevelResult>& result, int64_t frame);

}  // namespace m3
