/*
 * Builds the game scene in a headless world and brings it to a played level. The constructor
 * writes the level file and creates the sounds before it builds the scene; PlayLevel then sets two
 * store keys and lets the map open the level. The scene uses single static instances, so the
 * constructor and destructor reset them between scenes.
 */
#include "support/TestGameScene.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "art/SoundKit.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/ui/Button.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/GameScene.h"
#include "scene/SoundBank.h"
#include "sound/SoundBase.h"
#include "support/TestArt.h"

namespace m3::test {

namespace {

std::string Level(int limitKind, int limit) {
  return fmt::format(
      "MODE 0\nSIZE 5/5\nLIMIT {}/{}\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
      "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n",
      limitKind, limit);
}

}  // namespace

std::string TestGameScene::MovesLevel(int moves) {
  return Level(0, moves);
}

std::string TestGameScene::TimeLevel(int seconds) {
  return Level(1, seconds);
}

TestGameScene::TestGameScene(Store& store, std::string_view levelFile)
    : test_(TestWorld::kSeed, Services{.store = &store, .resources = &resources_}) {
  std::filesystem::create_directories(assets_.path() / "Levels");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the scene
  // is built. The 4 matches the level PlayLevel opens.
  std::ofstream(assets_.path() / "Levels" / "4.txt") << levelFile;
  SoundBase::Instance = nullptr;
  static const SoundKit sounds;
  CreateSoundBase(world(), sounds);
  level_ = &BuildGameScene(world(), PaintedArt(), nullptr, {});
  InitScript::Instance->localClock = [] {
    return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
  };
}

TestGameScene::~TestGameScene() {
  LevelManager::THIS = nullptr;
}

GameObject* TestGameScene::Popup(std::string_view path) {
  return FindChildOf(world(), "CanvasGlobal", path);
}

bool TestGameScene::PlayLevel() {
  Store& store = world().store();
  store.SetInt("OpenLevel", 4);
  store.SetInt("OpenLevelTest", 1);
  // Entering the map goes straight on to a level opened for testing, at the first frame or now.
  if (world().time().frameCount == 0)
    test_.RunFrames(1);
  else
    level().gameStatus(GameState::Map);
  // False when five seconds pass without play starting, so a test should check it.
  return test_.RunUntil([&] { return level().gameStatus() == GameState::Playing; }, 5);
}

void TestGameScene::RunOutOfLimit() {
  level().Limit = 0;
  level().CheckWinLose();
}

// Invokes the listeners directly, with no pointer or hit test, so it works on a covered button
// too. The object must have a Button.
void TestGameScene::Click(GameObject* button) {
  button->GetComponent<Button>()->onClick.Invoke();
}

}  // namespace m3::test
