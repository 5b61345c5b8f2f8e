#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/World.h"
#include "replay/ReplayFile.h"

namespace m3 {

class LevelManager;

// Records every level the world plays into a folder of replay files, from the level's start (the
// anchor: the random source is reseeded there with a fresh seed, and the progress store written
// down) to its result, or to the moment the level is left or the game ends. Each frame's lines
// reach the file before the frame runs, so a crash leaves a file that reaches it. The newest
// kReplaysKept files stay; older ones are deleted as a new one starts.
class ReplayRecorder : public FrameObserver {
 public:
  static constexpr size_t kReplaysKept = 50;

  // Watches `world` until it goes; each level's seed is drawn from `seeds`.
  ReplayRecorder(World& world, std::filesystem::path folder, uint64_t seeds);
  // A level still being recorded is written as stopped by the game's end.
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void FrameStarts(int64_t frame, double realDelta, const std::vector<InputEvent>& input) override;
  void OutsideCallRuns(const OutsideCall& call) override;
  void FrameEnds() override;
  void ApplicationPaused(bool paused) override;

  // The file of the level recorded now, or of the last one.
  const std::filesystem::path& lastFile() const { return file_; }
  bool recording() const { return out_.is_open(); }

 private:
  void Hook();
  void LevelStarting();
  void Stop(const std::string& text);
  void Write(const std::string& text);
  std::filesystem::path NewFile(int level);

  World& world_;
  std::filesystem::path folder_;
  uint64_t seeds_;
  LevelManager* hooked_ = nullptr;

  std::filesystem::path file_;
  std::ofstream out_;
  int64_t anchorFrame_ = 0;  // the world's frame count at the anchor
  int64_t frame_ = 0;        // the frame running now, from the anchor's
  int64_t lastLine_ = 0;     // the frame of the last line written
  double frameDelta_ = 0;    // the running frame's
  double lastDelta_ = 0;     // the last one written
  float lastInset_ = 0;
  bool inFrame_ = false;
  std::vector<bool> pauses_;  // since the last frame, written with the next
};

}  // namespace m3
