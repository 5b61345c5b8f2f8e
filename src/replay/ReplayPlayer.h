#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayResultOf.h"

namespace m3 {

// What a replay came to.
struct ReplayOutcome {
  std::optional<LevelResult> result;  // none: the level had none by the replay's last frame
  int64_t frames = 0;                 // from the anchor's, the last one played
  // The calls from other threads the replayed frames ran, the recording's, by frame.
  std::vector<ReplayFrame> calls;
};

// Plays a replay into a world whose game scene is built at the recorded area: the store gets the
// recorded values and opens the level, and each frame gets its recorded delta and input. The world
// runs the frames itself (the headless runtime, or the window's loop); before each frame it asks
// NextFrame for the delta. What reached a frame from other threads (the ad networks' answers, the
// pauses around a full-screen ad) is posted to the world's queue, so its drain performs it where
// it ran; the world's own networks must answer nothing by themselves.
class ReplayPlayer : public FrameObserver {
 public:
  // `store` gets the recorded values: it must not be the player's.
  ReplayPlayer(World& world, Store& store, const Replay& replay);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Queues the next frame's input and gives its delta; none once the replay is over: the recorded
  // result was reached, or the last frame of a recording without one (with a tick's frames more,
  // to get past where a crashed game stopped), or the level ended sooner than recorded.
  std::optional<double> NextFrame();
  // Empty while the replay goes as recorded; else why it cannot (the level did not start, or what
  // a recorded call names is not there).
  const std::string& error() const { return error_; }
  const ReplayOutcome& outcome() const { return outcome_; }
  // The frames the replay plays at most.
  int64_t lastFrame() const { return lastFrame_; }

  void FrameStarts(int64_t, double, const std::vector<InputEvent>&) override {}
  void OutsideCallRuns(const OutsideCall& call) override;
  void FrameEnds() override;
  void ApplicationPaused(bool) override {}

 private:
  // Posted now, so the coming frame's drain performs it.
  void PerformAtDrain(const OutsideCall& call);
  void Perform(const OutsideCall& call, int64_t frame);

  World& world_;
  const Replay& replay_;
  int64_t lastFrame_ = 0;
  size_t next_ = 0;     // the next entry of replay_.frames
  int64_t frame_ = -1;  // the frame played last, from the anchor's
  double delta_ = 0;
  bool anchored_ = false;
  bool over_ = false;
  ReplayOutcome outcome_;
  std::string error_;
};

}  // namespace m3
