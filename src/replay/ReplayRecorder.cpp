/*
 * Turns what the world reports about its frames into the lines of a replay file, one file for each
 * level start. FrameStarts keeps a callback on the current LevelManager; when a level starts, that
 * callback opens the file and writes the header with frame 0. The open stream is the recording
 * state that the later steps test through recording(). Frames, outside calls and pauses are then
 * written under numbers counted from the anchor, until a result, a left level or the recorder's
 * end writes the closing line and closes the stream.
 */
#include "replay/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "board/LevelRanges.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/ads/AdRoster.h"
#include "play/LevelManager.h"
#include "replay/ReplayResultOf.h"

namespace m3 {

namespace {

// Names sort as the files were started: the oldest first.
std::string TimeStamp() {
  // UTC and fixed-width fields keep the order of the names equal to the order of time: 7 ms is
  // written as .007 and so sorts before .012.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("{}.{:03}", text.data(), millis);
}

}  // namespace

ReplayRecorder::ReplayRecorder(World& world, std::filesystem::path folder, uint64_t seeds)
    : world_(world), folder_(std::move(folder)), seeds_(seeds) {
  // No level is hooked yet; that waits for the first FrameStarts.
  world_.SetFrameObserver(this);
}

ReplayRecorder::~ReplayRecorder() {
  if (recording()) Stop(FormatReplayStop({"quit", frame_}));
  // The callback holds this recorder, so it must not outlive it. hooked_ is compared with the
  // living manager before it is used, because its own manager may already be destroyed.
  if (hooked_ && LevelManager::THIS.get() == hooked_) hooked_->levelStarting = nullptr;
  // Another observer may have taken the place since; it stays.
  if (world_.frameObserver() == this) world_.SetFrameObserver(nullptr);
}

void ReplayRecorder::Hook() {
  LevelManager* level = LevelManager::THIS.get();
  // Called every frame, but does something only when the scene's manager has changed. The old
  // pointer is compared, not followed.
  if (level == hooked_) return;
  // The level's scene went: so did the level.
  if (recording()) Stop(FormatReplayStop({"left", frame_}));
  hooked_ = level;
  if (level) level->levelStarting = [this] { LevelStarting(); };
}

void ReplayRecorder::FrameStarts(int64_t frame, double realDelta,
                                 const std::vector<InputEvent>& input) {
  // Ahead of the recording test, since hooking is what lets a recording begin and what ends one
  // whose manager went.
  Hook();
  inFrame_ = true;
  // Kept even while nothing is recorded: a level that starts inside this frame writes it as the
  // delta of its frame 0.
  frameDelta_ = realDelta;
  if (!recording()) return;
  // With the anchor at world frame 500, world frame 503 is written as 3.
  frame_ = frame - anchorFrame_;
  ReplayFrame entry;
  entry.frame = frame_;
  entry.input = input;
  entry.pauses = std::move(pauses_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  pauses_.clear();
  // Delta and inset are written only when they differ from the last written ones, so an entry
  // without them means unchanged.
  if (realDelta != lastDelta_) entry.delta = lastDelta_ = realDelta;
  if (world_.bottomInset() != lastInset_) entry.bottomInset = lastInset_ = world_.bottomInset();
  const bool taken =
      entry.delta || entry.bottomInset || !entry.input.empty() || !entry.pauses.empty();
  // A quiet frame leaves a line only once kReplayTickFrames have passed since the last one, so the
  // file still shows how far the level got.
  entry.tick = !taken && frame_ - lastLine_ >= kReplayTickFrames;
  if (taken || entry.tick) Write(FormatReplayFrame(entry));
}

// Written before it runs: a call that crashes the game is in the file.
void ReplayRecorder::OutsideCallRuns(const OutsideCall& call) {
  if (!recording()) return;
  ReplayFrame entry;
  // The number FrameStarts set, so one frame can have several lines: its own entry and one for
  // each outside call.
  entry.frame = frame_;
  entry.calls.push_back(call);
  Write(FormatReplayFrame(entry));
}

void ReplayRecorder::FrameEnds() {
  inFrame_ = false;
  if (!recording()) return;
  const LevelManager* level = LevelManager::THIS.get();
  // The manager can go or be replaced within the frame; the status of another one must not end
  // this recording as a result.
  if (level != hooked_ || !level) return Stop(FormatReplayStop({"left", frame_}));
  if (const auto result = ResultOf(*level)) {
    // Stop closes the stream, so a level that stays in its won or lost state is written once.
    Stop(FormatReplayResult({result->result, result->score, result->stars, frame_}));
  } else if (level->gameStatus() == GameState::Map) {
    Stop(FormatReplayStop({"left", frame_}));
  }
}

// A pause inside a frame is one of its outside calls, written as such, or the game's own, which
// its replay makes again.
void ReplayRecorder::ApplicationPaused(bool paused) {
  // Held until the next FrameStarts, which writes them with its entry.
  if (recording() && !inFrame_) pauses_.push_back(paused);
}

void ReplayRecorder::LevelStarting() {
  // A level started over a running recording ends that one first, as the stream serves one file at
  // a time.
  if (recording()) Stop(FormatReplayStop({"left", frame_}));
  Store& store = world_.store();
  ReplayHeader header;
  // A store without the key, or with a value below 1, gives level 1.
  header.level = std::max(store.GetInt("OpenLevel", 0), 1);
  const FileRead read =
      world_.resources().LoadTextUpTo(fmt::format("Levels/{}", header.level), kLargestLevelFile);
  header.levelHash = LevelFileHash(read.bytes);
  // Each level a seed of its own from the game's one.
  header.seed = NextSplitMix64(seeds_);
  header.areaWidth = static_cast<int>(world_.screenSize().x);
  header.areaHeight = static_cast<int>(world_.screenSize().y);
  header.developerKeys = hooked_ && hooked_->developerKeys;
  header.store = store.Entries();
  // Done before the file is opened, so the level plays from the fresh seed even when the file
  // cannot be written.
  world_.random().Seed(header.seed);

  file_ = NewFile(header.level);
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    Log::Write(fmt::format("Cannot record the level into {}", file_.string()));
    return;
  }
  anchorFrame_ = world_.time().frameCount;
  // The rest of the running frame counts as frame 0; these values are what later frames are
  // compared with.
  frame_ = lastLine_ = 0;
  lastDelta_ = frameDelta_;
  lastInset_ = world_.bottomInset();
  ReplayFrame first;
  first.delta = frameDelta_;
  if (lastInset_) first.bottomInset = lastInset_;
  // The ads as the level found them, named as a world that starts with the level names them.
  const std::shared_ptr<AdRoster> ads = AdRoster::Of(world_.mainThread());
  ads->Anchor();
  first.calls = ads->Filled();
  // Header and frame 0 go out in one write, before any line of a later frame.
  Write(FormatReplayHeader(header) + FormatReplayFrame(first));
  // Left over from a recording that stopped before its next frame; they are not this level's.
  pauses_.clear();
  Log::Write(fmt::format("Recording level {} into {}", header.level, file_.string()));
}

void ReplayRecorder::Stop(const std::string& text) {
  Write(text);
  // Closing is what makes recording() false; file_ stays, for lastFile().
  out_.close();
  Log::Write(fmt::format("Replay written: {}", file_.string()));
}

void ReplayRecorder::Write(const std::string& text) {
  // Flushed at once: a crash in the frame still leaves what the frame took in.
  out_ << text << std::flush;
  // Any line counts, outside calls too, and restarts the wait for a tick.
  lastLine_ = frame_;
}

std::filesystem::path ReplayRecorder::NewFile(int level) {
  // Errors are collected, not thrown: if the folder cannot be made, opening the file fails and
  // LevelStarting logs it.
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.is_regular_file(error) && entry.path().extension() == kReplayExtension)
      kept.push_back(entry.path());
  // Oldest first, as the names begin with the time stamp. With 50 files kept, the loop below
  // removes one (0 + 50 < 51) and leaves 49; with 49 it removes none.
  std::sort(kept.begin(), kept.end());
  // Room for the new one.
  for (size_t i = 0; i + kReplaysKept < kept.size() + 1; ++i)
    std::filesystem::remove(kept[i], error);
  auto file = folder_ / fmt::format("{}-level-{}{}", TimeStamp(), level, kReplayExtension);
  // Two starts of one level in the same millisecond would share a name; the later gets -2, then
  // -3.
  for (int n = 2; std::filesystem::exists(file, error); ++n)
    file = folder_ / fmt::format("{}-level-{}-{}{}", TimeStamp(), level, n, kReplayExtension);
  return file;
}

}  // namespace m3
