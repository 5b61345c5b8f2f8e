/*
 * Feeds a recorded level into a running world and watches what comes of it. The constructor fills
 * the store and hooks the player to the level and the world; the caller then alternates NextFrame,
 * which queues what the recording holds for a frame and gives its delta, with the world's Frame.
 * OutsideCallRuns and FrameEnds gather the outcome meanwhile, and the replay ends at a result, an
 * error or the last frame.
 */
#include "replay/ReplayPlayer.h"

#include <fmt/format.h>

#include <memory>
#include <variant>

#include "platform/PauseCall.h"
#include "platform/Store.h"
#include "platform/ads/AdRoster.h"
#include "play/LevelManager.h"

namespace m3 {

ReplayPlayer::ReplayPlayer(World& world, Store& store, const Replay& replay)
    : world_(world), replay_(replay) {
  for (const auto& [key, value] : replay.header.store) {
    if (const int* number = std::get_if<int>(&value))
      store.SetInt(key, *number);
    else if (const float* real = std::get_if<float>(&value))
      store.SetFloat(key, *real);
    else
      store.SetString(key, std::get<std::string>(value));
  }
  // Straight into the level, as a level opened for testing: its first frame is the anchor's.
  store.SetInt("OpenLevel", replay.header.level);
  store.SetInt("OpenLevelTest", 1);
  // Without an ending it plays on past the last line: one at frame 90 gives 90 + 30 = 120.
  if (replay.result)
    lastFrame_ = replay.result->frame;
  else if (replay.stop)
    lastFrame_ = replay.stop->frame;
  else
    lastFrame_ = replay.lastFrame() + kReplayTickFrames;
  if (LevelManager* level = LevelManager::THIS.get()) {
    // Seeding waits for the level's start, so numbers drawn before it cannot shift the level's
    // sequence. The hook captures `this`, which is why the destructor clears it.
    level->levelStarting = [this] {
      world_.random().Seed(replay_.header.seed);
      AdRoster::Of(world_.mainThread())->Anchor();
      anchored_ = true;
      // The first frame's calls are the ads' fills as the level found them.
      if (!replay_.frames.empty() && replay_.frames[0].frame == 0)
        for (const OutsideCall& call : replay_.frames[0].calls)
          Perform(call, 0);
    };
  }
  world_.mainThread().SetPerformer(kPauseCallTarget, std::make_shared<PausePerformer>(world_));
  world_.SetFrameObserver(this);
}

ReplayPlayer::~ReplayPlayer() {
  if (LevelManager* level = LevelManager::THIS.get()) level->levelStarting = nullptr;
  // Cleared only while it is still this player, so an observer set later stays.
  if (world_.frameObserver() == this) world_.SetFrameObserver(nullptr);
}

std::optional<double> ReplayPlayer::NextFrame() {
  if (over_ || frame_ >= lastFrame_) {
    over_ = true;
    return std::nullopt;
  }
  ++frame_;
  const auto& frames = replay_.frames;
  // Frames that took in nothing have no entry. As the entries ascend, one index that moves on when
  // its frame comes up is enough.
  if (next_ < frames.size() && frames[next_].frame == frame_) {
    const ReplayFrame& entry = frames[next_++];
    // Frame 0's calls are performed by the levelStarting hook; posting them here as well would run
    // them twice.
    if (entry.frame > 0)
      for (const OutsideCall& call : entry.calls)
        PerformAtDrain(call);
    // Without a recorded delta the last one goes on, as the file names only changes.
    if (entry.delta) delta_ = *entry.delta;
    if (entry.bottomInset) world_.SetBottomInset(*entry.bottomInset);
    for (const bool paused : entry.pauses)
      world_.SendApplicationPause(paused);
    Input& input = world_.input();
    for (const InputEvent& event : entry.input) {
      switch (event.kind) {
        case InputEventKind::PointerDown:
          input.QueuePointerDown(event.position);
          break;
        case InputEventKind::PointerUp:
          input.QueuePointerUp(event.position);
          break;
        case InputEventKind::PointerMove:
          input.QueuePointerMove(event.position);
          break;
        case InputEventKind::KeyDown:
          input.QueueKeyDown(event.key);
          break;
        case InputEventKind::KeyUp:
          input.QueueKeyUp(event.key);
          break;
        case InputEventKind::Wheel:
          input.QueueWheel(event.position.x);
          break;
      }
    }
  }
  return delta_;
}

// Both lambdas hold copies, and the frame number is taken now, since frame_ may have moved on when
// they run.
void ReplayPlayer::PerformAtDrain(const OutsideCall& call) {
  world_.mainThread().Post([call]() -> std::optional<OutsideCall> { return call; },
                           [this, call, frame = frame_] { Perform(call, frame); });
}

void ReplayPlayer::Perform(const OutsideCall& call, int64_t frame) {
  // After the first error no further call is performed, so the message names where the replay
  // first parted from the recording.
  if (!error_.empty()) return;
  if (const std::string error = world_.mainThread().Perform(call); !error.empty())
    error_ = fmt::format("{} at frame {}: the game went differently", error, frame);
}

void ReplayPlayer::OutsideCallRuns(const OutsideCall& call) {
  auto& calls = outcome_.calls;
  // A frame's first call opens an entry and its later ones join it, so frames without calls leave
  // none.
  if (calls.empty() || calls.back().frame != frame_) {
    calls.emplace_back();
    calls.back().frame = frame_;
  }
  calls.back().calls.push_back(call);
}

void ReplayPlayer::FrameEnds() {
  if (over_ || frame_ < 0) return;
  outcome_.frames = frame_;
  if (!error_.empty()) {
    over_ = true;
    return;
  }
  // The levelStarting hook sets this. If it has not run by the end of the first frame, every later
  // entry would meet the level at the wrong moment.
  if (!anchored_) {
    error_ = "the level did not start in the replay's first frame";
    over_ = true;
    return;
  }
  if (const LevelManager* level = LevelManager::THIS.get()) outcome_.result = ResultOf(*level);
  if (outcome_.result) over_ = true;
}

}  // namespace m3
