#pragma once

#include <cstdint>
#include <functional>

#include "backend/headless/RecordingAudio.h"
#include "platform/World.h"

namespace m3 {

// Runs a world with no window: a fixed clock, scripted input and recorded sound.
class HeadlessRuntime {
 public:
  static constexpr double kDefaultFrameDelta = 1.0 / 60.0;

  explicit HeadlessRuntime(uint64_t seed, Services services = {});

  World& world() { return world_; }
  RecordingAudio& audio() { return audio_; }

  double frameDelta() const { return frameDelta_; }
  void SetFrameDelta(double seconds) { frameDelta_ = seconds; }

  void RunFrame() { world_.Frame(frameDelta_); }
  void RunFrames(int count);
  // Runs frames until that much real time has passed.
  void RunFor(double seconds);
  // Runs frames until the condition holds (tested before each frame); false on time-out.
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

  // Scripted pointer and keys, applied at the start of the next frame.
  void PointerDown(Vector2 screen) { world_.input().QueuePointerDown(screen); }
  void PointerMove(Vector2 screen) { world_.input().QueuePointerMove(screen); }
  void PointerUp(Vector2 screen) { world_.input().QueuePointerUp(screen); }
  void KeyDown(Key key) { world_.input().QueueKeyDown(key); }
  void KeyUp(Key key) { world_.input().QueueKeyUp(key); }
  // A press at one world point, a move to another in even steps and a release there, one frame
  // each, through the main camera when there is one.
  void Drag(Vector3 from, Vector3 to, int steps);

 private:
  RecordingAudio audio_;
  World world_;
  double frameDelta_ = kDefaultFrameDelta;
};

}  // namespace m3
