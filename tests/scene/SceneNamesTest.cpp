#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "art/SoundKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/GameScene.h"
#include "sound/MusicBase.h"
#include "sound/SoundBase.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Every object of the scene, hidden ones included, as popups start hidden.
void CollectObjects(const std::vector<GameObject*>& objects, std::vector<const GameObject*>& all) {
  for (const GameObject* object : objects) {
    all.push_back(object);
    CollectObjects(object->children(), all);
  }
}

// How a name is found: an object of that name anywhere in the scene, or `path` under an object
// named `parent` (the way FindChildOf and FindChild reach it).
struct NameCase {
  const char* parent;
  std::string path;
};

void PrintTo(const NameCase& name, std::ostream* out) {
  *out << (name.parent ? std::string(name.parent) + " / " : std::string()) << name.path;
}

// The game scene as the program builds it, sounds and music included.
class SceneNamesTest : public ::testing::Test {
 protected:
  SceneNamesTest() {
    // One level, so the map has a button.
    std::filesystem::create_directories(assets_.path() / "Levels");
    std::ofstream(assets_.path() / "Levels" / "1.txt") << "SIZE 1/1\n";
    SoundBase::Instance = nullptr;
    MusicBase::Instance = nullptr;
    static PendingSoundKit sounds(std::make_shared<SoundKit>());
    BuildGameScene(world(), test::PaintedArt(), &sounds);
    CollectObjects(world().roots(), objects_);
  }
  ~SceneNamesTest() override {
    LevelManager::THIS = nullptr;
    SoundBase::Instance = nullptr;
    MusicBase::Instance = nullptr;
  }

  World& world() { return test_.world(); }
  bool Resolves(const NameCase& name) const {
    for (const GameObject* object : objects_) {
      if (!name.parent && object->name() == name.path) return true;
      if (name.parent && object->name() == name.parent && object->FindChild(name.path)) return true;
    }
    return false;
  }

  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed,
                        Services{.store = &store_.store(), .resources = &resources_}};
  std::vector<const GameObject*> objects_;
};

std::string Numbered(const char* prefix, int number) {
  return std::string(prefix) += std::to_string(number);
}

// Every scene-object name the game's code looks up, as it looks it up.
const std::vector<NameCase> kLookedUp = {
    {nullptr, kGlobalCanvas},
    {nullptr, kScoreCanvas},
    {nullptr, kMusicPlayer},
    {nullptr, kMapLevelButtons},
    {kMapLevelButtons, Numbered(kMapLevelButtonPrefix, 1)},
    {kDailyRewardsWindow, kDailyRewardsCanvas},
    {"Level", kLevelCanvas},
    {kGlobalCanvas, kMenuPlay},
    {kGlobalCanvas, kSettingsMenu},
    {kGlobalCanvas, kMenuPause},
    {kGlobalCanvas, kTutorialPopup},
    {kGlobalCanvas, kPreFailed},
    {kGlobalCanvas, kChildPath<kPreFailed, kGiveUpButton>},
    {kLevelCanvas, kPrePlay},
    {kLevelCanvas, kPreCompleteBanner},
    {kLevelCanvas, kNoMoreMatches},
    {kLevelCanvas, Numbered(kPraiseBannerPrefix, 1)},
    {nullptr, kMenuComplete},
    {nullptr, kMenuFailed},
    {kSettingsMenu, kChildPath<kPopupPanel, kSoundSwitch, kSoundOffMarker>},
    {kSettingsMenu, kChildPath<kPopupPanel, kMusicSwitch, kMusicOffMarker>},
    {kMenuPause, kChildPath<kPopupPanel, kSoundSwitch, kSoundOffMarker>},
    {kMenuPause, kChildPath<kPopupPanel, kMusicSwitch, kMusicOffMarker>},
    {kMenuComplete, kChildPath<kPopupPanel, kNextButton>},
    {kMenuFailed, kChildPath<kPopupPanel, kAgainButton>},
    {kMenuComplete, Numbered(kChildPath<kPopupPanel, kResultStarAnchor, kResultStarPrefix>, 3)},
    {"InstructionPanel", kOkButton},
    {"TargetIngr", kIngredientIcon1},
    {"TargetIngr", kIngredientIcon2},
    {"TargetIngr", kChildPath<kIngredientIcon1, kIngredientArrow1>},
    {"TargetIngr", kChildPath<kIngredientIcon2, kIngredientArrow2>},
    {nullptr, kScoreLabel},
    {nullptr, kBestScoreLabel},
    {nullptr, kLevelLabel},
    {nullptr, kGemsLabel},
    {nullptr, kCoinsLabel},
    {nullptr, kLifesLabel},
    {nullptr, kLimitLabel},
    {nullptr, kTargetBlocksLabel},
    {nullptr, kTargetIngr1Label},
    {nullptr, kTargetIngr2Label},
    {nullptr, kTargetScoreLabel},
    {nullptr, kTargetDescriptionLabel},
    // shops and the offer to continue
    {kGlobalCanvas, kRewardPopup},
    {kGlobalCanvas, kGemsShop},
    {kGlobalCanvas, kBoostShop},
    {kGlobalCanvas, kLiveShop},
    {kGlobalCanvas, kBoostWatchAd},
    {kGlobalCanvas, kMenuPreGameOver},
    {kGlobalCanvas, kTestStorePopup},
    {kLevelCanvas, kMenuGameOver},
    {kPreFailed, kVideoButton},
    {kPreFailed, kChildPath<kBuyButton, kPriceLabel>},
    {kPreFailed, Numbered(kChildPath<kFailedBanner, kFailedTargets, kTargetCheckPrefix>, 2)},
    {kPreFailed, Numbered(kChildPath<kFailedBanner, kFailedTargets, kTargetUnCheckPrefix>, 2)},
    {kGemsShop, Numbered(kChildPath<kPopupPanel, kGemPackPrefix>, kGemPacks)},
    {kLiveShop, kChildPath<kPopupPanel, kBuyLifeButton, kPriceLabel>},
    {kBoostShop, Numbered(kChildPath<kPopupPanel, kBuyBoostPrefix>, 1)},
    {kMenuComplete, kChildPath<kPopupPanel, kShareButton>},
    {kMenuFailed, kChildPath<kPopupPanel, kShareButton>},
    {kGlobalCanvas, kBoostInfo},
};

class LookedUpName : public SceneNamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LookedUpName, IsInTheGameScene) {
  EXPECT_TRUE(Resolves(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SceneNames, LookedUpName, ::testing::ValuesIn(kLookedUp));

// Looked up for the subsystems still to come (the shops, the ads, the tutorial manager); when one
// of them is built, its name moves to the table above.
const std::vector<NameCase> kAwaited = {
    {nullptr, kTutorialManager},
    {nullptr, kCompleteLabel},
    {nullptr, kLevelGameLabel},
};

class AwaitedName : public SceneNamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AwaitedName, IsNotInTheGameSceneYet) {
  EXPECT_FALSE(Resolves(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SceneNames, AwaitedName, ::testing::ValuesIn(kAwaited));

// The map counts the level files without reading past the last: the start's log has no line
// about a level that is not there.
TEST_F(SceneNamesTest, TheMapHasAButtonForEachLevelFileAndAsksForNoOther) {
  EXPECT_TRUE(Resolves({kMapLevelButtons, Numbered(kMapLevelButtonPrefix, 1)}));
  EXPECT_FALSE(Resolves({kMapLevelButtons, Numbered(kMapLevelButtonPrefix, 2)}));
  for (const std::string& line : test_.log().lines())
    EXPECT_EQ(line.find("Cannot load resource Levels/"), std::string::npos) << line;
}

TEST_F(SceneNamesTest, TheSceneIsTheOneTheMenusAskFor) {
  EXPECT_STREQ(GameScene::kName, kGameSceneName);
}

// Every template path the game's code makes objects from.
class TemplatePath : public SceneNamesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplatePath, IsRegistered) {
  EXPECT_TRUE(world().templates().Has(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SceneNames, TemplatePath,
                         ::testing::Values(kSquareTemplate, kBlockTemplate, kWireBlockTemplate,
                                           kSolidBlockTemplate, kUndestroyableBlockTemplate,
                                           kThrivingBlockTemplate, kItemTemplate,
                                           kTimeBonusTemplate, kReplaceEffect, kFireworkEffect,
                                           kStripesEffectTemplate, kFireEffectTemplate,
                                           kScorePopupTemplate, kFlowerTemplate, kStarPartTemplate,
                                           kFeedCandyTemplate, kRateTemplate, kLevel1DemoSmall,
                                           kLevel1DemoLarge, kLevel2DemoSmall, kLevel2DemoLarge));

// What templates make is found by the names the code gives it.
TEST_F(SceneNamesTest, WhatTemplatesMakeIsFoundUnderTheNamesTheCodeLooksFor) {
  GameObject* demo = world().Instantiate(kLevel1DemoSmall);
  ASSERT_NE(demo, nullptr);
  EXPECT_NE(demo->FindChild(kOkButton), nullptr);

  GameObject& cell = world().CreateObject("Cell");
  ASSERT_NE(world().Instantiate(kBlockTemplate, {}, 0, &cell), nullptr);
  EXPECT_NE(cell.FindChild(kBlockLayer), nullptr);
}

}  // namespace
}  // namespace m3
