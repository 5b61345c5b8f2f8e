/*
 * Plays a recorded level without a window and reports how it went. CheckReplayLevel first compares
 * the level file with the hash in the replay's header; only then does PlayReplayHeadless build a
 * headless world and the game scene, hand the frames to a ReplayPlayer and run the world until the
 * player has no more. A refusal or a replay that goes differently comes back as text in `error`,
 * with no outcome.
 */
#include "replay/HeadlessReplay.h"

#include <fmt/format.h>

#include "ads/SimulatedAds.h"
#include "art/ArtKit.h"
#include "backend/headless/HeadlessRuntime.h"
#include "board/LevelRanges.h"
#include "platform/Resources.h"
#include "platform/render/Sprite.h"
#include "play/LevelManager.h"
#include "scene/GameScene.h"

namespace m3 {

namespace {

// The replay reads kinds and places, not pixels: small sprites build faster.
constexpr int kPieceSize = 32;

}  // namespace

std::string CheckReplayLevel(const Replay& replay, const Resources& resources) {
  const std::string resource = fmt::format("Levels/{}", replay.header.level);
  const FileRead read = resources.LoadTextUpTo(resource, kLargestLevelFile);
  if (read.outcome != FileRead::Outcome::Read)
    return fmt::format("there is no level {} ({}.txt in {})", replay.header.level, resource,
                       resources.folder().string());
  const uint64_t hash = LevelFileHash(read.bytes);
  if (hash != replay.header.levelHash)
    return fmt::format(
        "the level file {}.txt changed since the recording (its hash is {:016x}, the recording's "
        "{:016x}): the replay would not play the same level",
        resource, hash, replay.header.levelHash);
  return {};
}

std::optional<ReplayOutcome> PlayReplayHeadless(const Replay& replay, Services services,
                                                std::string& error) {
  // The assignment also empties `error` when the level matches, so an old message of the caller's
  // cannot pass for a failure.
  if (error = CheckReplayLevel(replay, *services.resources); !error.empty()) return std::nullopt;
  HeadlessRuntime runtime(replay.header.seed, services);
  World& world = runtime.world();
  // The ad networks of our own, answering nothing: their answers are in the recording.
  SimulatedAds ads(world, SimulatedAdsSettings::Silent(replay.header.seed));
  ads.Attach();
  // Recorded pointer positions are queued unscaled, so the screen has to take the recorded area's
  // size.
  world.SetScreenSize(
      {static_cast<float>(replay.header.areaWidth), static_cast<float>(replay.header.areaHeight)});
  SpriteLibrary sprites;
  SizeArtKit(sprites, kPieceSize);
  BuildGameScene(world, sprites, nullptr, {.developerKeys = replay.header.developerKeys});
  ReplayOutcome outcome;
  {
    // Made after the scene, since its constructor looks for LevelManager::THIS. The inner block
    // ends it before THIS is cleared below, because its destructor goes through THIS to unhook
    // itself from the level.
    ReplayPlayer player(world, *services.store, replay);
    while (const auto delta = player.NextFrame())
      world.Frame(*delta);
    error = player.error();
    outcome = player.outcome();
  }
  LevelManager::THIS = nullptr;
  if (!error.empty()) return std::nullopt;
  return outcome;
}

std::string DescribeResult(const std::optional<LevelResult>& result, int64_t frame) {
  if (!result) return fmt::format("the level had no result by frame {}", frame);
  return fmt::format("the level was {} with {} points and {} stars at frame {}",
                     result->result == "Win" ? "won" : "lost", result->score, result->stars, frame);
}

}  // namespace m3
