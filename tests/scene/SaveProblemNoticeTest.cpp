/*
 * Runs the game scene on a real store whose file system can be told to fail, and checks the map's
 * notice about unsaved progress. Each test picks a fault before or after `Start`, then changes a
 * balance to force a save. The notice follows the outcome of the latest save, so lifting the fault
 * is not enough: a save has to succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/ui/Label.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/GameScene.h"
#include "support/FailingVfs.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

constexpr const char* kLevel =
    "MODE 0\nSIZE 3/3\nLIMIT 0/10\nCOLOR LIMIT 4\nSTARS 100/200/300\n10 10 10\n10 10 10\n10 10 "
    "10\n";

// The game scene on a store whose disk fails on demand.
class SaveProblemNoticeTest : public ::testing::Test {
 protected:
  SaveProblemNoticeTest() {
    std::filesystem::create_directories(assets_.path() / "Levels");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before `Start` builds the map.
    std::ofstream(assets_.path() / "Levels" / "1.txt") << kLevel;
  }
  ~SaveProblemNoticeTest() override { LevelManager::THIS = nullptr; }

  // Opens the store, as the game does at its start, and shows the map.
  void Start() {
    // Opened here and not in the constructor, so a test can set a fault first and have the opening
    // itself run into it. The world comes second because its services point to the store.
    store_.emplace(data_.path() / "progress.db");
    test_.emplace(test::TestWorld::kSeed, Services{.store = &*store_, .resources = &resources_});
    BuildGameScene(test_->world(), test::PaintedArt(), nullptr);
    test_->RunFrames(1);
  }
  GameObject* Notice() { return FindChildOf(test_->world(), "LevelsMap", "MapCanvas/SaveProblem"); }
  std::string NoticeText() { return Notice()->FindChild("Text")->GetComponent<Label>()->text; }
  // A balance changes, and is saved at once.
  void Earn() {
    InitScript::Instance->AddGems(1);
    test_->RunFrames(1);
  }

  FailingVfs vfs_;  // outlives the store
  test::TempFolder assets_;
  test::TempFolder data_;
  Resources resources_{assets_.path()};
  std::optional<Store> store_;
  std::optional<test::TestWorld> test_;
};

TEST_F(SaveProblemNoticeTest, ANewStoreOnAFullDiskSaysSoOnTheMapUntilASaveSucceeds) {
  vfs_.SetFault(FailingVfs::Fault::WriteFull);
  Start();
  ASSERT_TRUE(IsShown(Notice()));
  EXPECT_EQ(NoticeText(), "Progress cannot be saved: the disk is full");
  // The first launch's grants are kept in memory meanwhile.
  EXPECT_EQ(InitScript::lifes(), InitScript::Instance->CapOfLife);

  // Lifting the fault saves nothing by itself; the gem earned next brings the save that clears the
  // notice.
  vfs_.SetFault(FailingVfs::Fault::None);
  Earn();
  EXPECT_FALSE(IsShown(Notice()));
  // Reads the saved file, not the values in memory, so it proves that what the first launch set
  // has now reached the disk as well.
  EXPECT_EQ(Store::ReadSaved(store_->file(), {"Lauched"}),
            std::vector<std::optional<Store::Value>>{1});
}

TEST_F(SaveProblemNoticeTest, ASaveThatFailsLaterShowsTheNoticeAndTheNextGoodSaveTakesItAway) {
  Start();
  // The notice is part of the scene from the start and merely hidden, which the next check alone
  // would not tell from a missing object.
  ASSERT_NE(Notice(), nullptr);
  EXPECT_FALSE(IsShown(Notice()));

  // A different fault from the full disk, set on a store that opened well; the notice must name
  // the cause it met.
  vfs_.SetFault(FailingVfs::Fault::SyncIoError);
  Earn();
  ASSERT_TRUE(IsShown(Notice()));
  EXPECT_EQ(NoticeText(), "Progress cannot be saved: the disk reported an error");
  Earn();  // still failing: still said
  EXPECT_TRUE(IsShown(Notice()));

  vfs_.SetFault(FailingVfs::Fault::None);
  Earn();
  EXPECT_FALSE(IsShown(Notice()));
}

}  // namespace
}  // namespace m3
