#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "backend/headless/HeadlessRuntime.h"
#include "platform/Log.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "platform/World.h"

namespace m3::test {

// A folder of its own for one test, removed with everything in it afterwards.
using TempFolder = ScratchFolder;

// A progress store of its own in a temporary folder; Reopen reads it back as the next start would.
class FreshStore {
 public:
  FreshStore();
  Store& store() { return *store_; }
  Store& Reopen();
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::optional<Store> store_;
};

// A headless world with a seeded random source, the log and the sounds captured, and helpers to
// advance time and to touch the screen.
class TestWorld {
 public:
  static constexpr uint64_t kSeed = 20261222;

  explicit TestWorld(uint64_t seed = kSeed, Services services = {});

  World& world() { return runtime_.world(); }
  HeadlessRuntime& runtime() { return runtime_; }
  RecordingAudio& audio() { return runtime_.audio(); }
  const LogCapture& log() const { return log_; }

  GameObject& Create(std::string name, GameObject* parent = nullptr) {
    return world().CreateObject(std::move(name), parent);
  }

  void RunFrames(int count) { runtime_.RunFrames(count); }
  void RunFor(double seconds) { runtime_.RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds = 10) {
    return runtime_.RunUntil(condition, timeoutSeconds);
  }

  // Press in one frame, release in the next, at a world point.
  void Tap(Vector3 worldPoint);
  // Press at one point, move there in even steps (a frame each), release.
  void Drag(Vector3 from, Vector3 to, int steps = 6) { runtime_.Drag(from, to, steps); }

 private:
  LogCapture log_;
  HeadlessRuntime runtime_;
};

}  // namespace m3::test
