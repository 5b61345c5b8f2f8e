#pragma once

// A level played headless as the desktop game plays it, with its recording.

#include <filesystem>
#include <optional>

#include "ads/SimulatedAds.h"
#include "art/ArtKit.h"
#include "backend/headless/HeadlessRuntime.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "replay/AutoPlayer.h"
#include "replay/ReplayRecorder.h"
#include "scene/GameScene.h"
#include "support/TestWorld.h"

namespace m3::test {

inline const std::filesystem::path kShippedAssets =
    std::filesystem::path(__FILE__).parent_path() / "../../assets";
inline constexpr uint64_t kRecordingSeed = 5;
// Far more than a level takes, its bonus included.
inline constexpr int kMostRecordedFrames = 60 * 60 * 10;

// How the level is played: by default on networks that never fill, by a bot that gives up at
// the offer to continue.
struct RecordedLevelSetup {
  bool developerKeys = false;
  SimulatedAdsSettings ads = SimulatedAdsSettings::NeverFill(kRecordingSeed);
  bool paysToContinue = false;
  int gems = 123;
};

// A level played headless as the desktop game plays it: the game scene at the window's size, the
// recorder on its world, the greedy bot's drags through the input queue and uneven frame deltas.
class RecordedLevel {
 public:
  RecordedLevel(int level, const std::filesystem::path& replays, RecordedLevelSetup setup = {})
      : ads_(runtime_.world(), setup.ads) {
    store_.store().SetInt("OpenLevel", level);
    store_.store().SetInt("OpenLevelTest", 1);
    store_.store().SetInt("Gems", setup.gems);
    ads_.Attach();
    runtime_.world().SetScreenSize({540, 960});
    SizeArtKit(sprites_, 32);
    BuildGameScene(runtime_.world(), sprites_, nullptr, {.developerKeys = setup.developerKeys});
    recorder_.emplace(runtime_.world(), replays, kRecordingSeed);
    player_.emplace(
        runtime_.world(), MakeBot("greedy", kRecordingSeed), [this] { done_ = true; },
        setup.paysToContinue);
  }
  ~RecordedLevel() {
    player_.reset();
    recorder_.reset();
    LevelManager::THIS = nullptr;
  }

  // One frame; every seventh a little longer, as a real clock's are.
  void Frame() {
    runtime_.SetFrameDelta(++frames_ % 7 == 0 ? 1.0 / 45 : 1.0 / 60);
    runtime_.RunFrame();
    player_->AfterFrame();
  }
  // The board is in play, a moment after the level's first screens.
  bool InPlay() const {
    const LevelManager* level = LevelManager::THIS.get();
    return level && level->gameStatus() == GameState::Playing && level->IsAllItemsFallDown() &&
           !level->DragBlocked();
  }
  // A press and release of the key, a frame each.
  void Press(Key key) {
    runtime_.KeyDown(key);
    Frame();
    runtime_.KeyUp(key);
    Frame();
  }
  // Until the bot is done with the level; false when it never is.
  bool Play() {
    for (int i = 0; i < kMostRecordedFrames && !done_; ++i)
      Frame();
    return done_;
  }
  // The game ends, as a quit ends it.
  std::filesystem::path Finish() {
    const std::filesystem::path file = recorder_->lastFile();
    player_.reset();
    recorder_.reset();
    return file;
  }
  ReplayRecorder& recorder() { return *recorder_; }
  World& world() { return runtime_.world(); }

 private:
  FreshStore store_;
  Resources resources_{kShippedAssets};
  HeadlessRuntime runtime_{kRecordingSeed,
                           Services{.store = &store_.store(), .resources = &resources_}};
  SimulatedAds ads_;
  SpriteLibrary sprites_;
  std::optional<ReplayRecorder> recorder_;
  std::optional<AutoPlayer> player_;
  int frames_ = 0;
  bool done_ = false;
};

}  // namespace m3::test
