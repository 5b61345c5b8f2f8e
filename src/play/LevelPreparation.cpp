/*
 * Sets a level up in two stages. PrepareGame clears the last attempt's state, reads the level file
 * and shows the pre-play popup; InitLevel then builds and fills the board and starts the clock and
 * the goals. The second stage works on what the first one reset and loaded, so their order
 * matters.
 */
#include <fmt/format.h>

#include "ads/AdController.h"
#include "ads/InGameFBAd.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"

namespace m3 {

void LevelManager::PrepareGame() {
  ActivatedBoost(nullptr);
  Score = 0;
  stars = 0;
  moveID = 0;
  for (const Ref<GameObject>* object :
       {&blocksObject, &ingrObject, &scoreTargetObject, &star1Anim, &star2Anim, &star3Anim})
    SetShown(*object, false);
  collectItems = {};
  ingrTarget = {};
  ingrCountTarget = {};
  SetTargetBlocks(0);
  EnableMap(false);
  if (GameField) {
    GameField->transform().SetPosition({});
    firstSquarePosition = GameField->transform().position().xy();
  }
  squaresArray.assign(static_cast<size_t>(maxRows * maxCols), {});
  rocketYPos = 0;
  counterX = 0;
  rocketsFired = 0;
  // Also sets currentLevel, which the boss test and the log line below read.
  LoadLevel();
  rocketXPos.assign(static_cast<size_t>(maxCols), 0);
  LastRaw.assign(static_cast<size_t>(maxCols), {});
  int blocks = 0;
  for (const SquareBlocks& cell : levelSquaresFile) {
    // A double block counts twice: three single and two double blocks give a target of 3 + 2 * 2 =
    // 7.
    if (cell.block == SquareTypes::BLOCK) blocks += 1;
    if (cell.block == SquareTypes::DOUBLEBLOCK) blocks += 2;
  }
  SetTargetBlocks(blocks);
  Log::Write(fmt::format("Current Level - {}", currentLevel));
  // A multiple of three without its boss line keeps whatever stood there before.
  if (currentLevel % 3 != 0)
    SetUpCharacters();
  else if (isBossLevel)
    SetUpBoss();
  PlaceBubblePlayer();
  if (GameObject* prePlay = FindChildOf(world(), kLevelCanvas, kPrePlay)) prePlay->SetActive(true);
  // Each limit has its own extra boost.
  for (size_t i = 0; i < InGameBoosts.size() && i < 2; ++i)
    if (InGameBoosts[i])
      InGameBoosts[i]->gameObject().SetActive((i == 0) == (limitType == LIMIT::MOVES));
  if (AdController* ads = AdController::controller.get()) {
    if (!ads->facebookOn)
      ads->ShowAdmobBanner();
    else if (InGameFBAd::instance)
      InGameFBAd::instance->LoadFBBanner();
  }
  ResetEnery();
  throwsLanded = 0;
}

void LevelManager::InitLevel() {
  GenerateLevel();
  GenerateOutline();
  ReGenLevel();
  if (limitType == LIMIT::TIME) StartRoutine(TimeTick());
  InitTargets();
  SetShown(GameField, true);
}

}  // namespace m3
