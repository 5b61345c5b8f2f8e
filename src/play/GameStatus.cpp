/*
 * Holds the setter of the level's state, which records the new state and then does what entering
 * it requires: music, time scale, screens, reports and routines. One state can lead to another
 * from inside the call, as Map does when a level is to open at once. States without a case here
 * are only recorded.
 */
#include "ads/AdController.h"
#include "battle/BossIdentity.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "sound/MusicBase.h"

namespace m3 {

namespace {

constexpr size_t kMapMusic = 0;
constexpr size_t kLevelMusic = 2;
constexpr size_t kBossMusic = 3;

}  // namespace

void LevelManager::gameStatus(GameState value) {
  // Stored before the switch, so the code called below already reads the new state.
  GameStatus = value;
  switch (value) {
    case GameState::Map: {
      Store& store = world().store();
      if (store.GetInt("OpenLevelTest") > 0) {
        gameStatus(GameState::PrepareGame);
        // Cleared after use, so the next entry to Map shows the map instead of opening a level
        // again.
        store.SetInt("OpenLevelTest", 0);
        store.Save();
      } else {
        if (MusicBase::Instance) MusicBase::Instance->PlayLoop(kMapMusic);
        EnableMap(true);
        if (AdController::controller) AdController::controller->HideBanners();
      }
      ShowMapPrompts();
      break;
    }
    case GameState::PrepareGame:
      if (levelStarting) levelStarting();
      if (MusicBase::Instance) MusicBase::Instance->Stop();
      PrepareGame();
      ReportLevelStart();
      if (MusicBase::Instance)
        MusicBase::Instance->PlayLoop(isBossLevel ? kBossMusic : kLevelMusic);
      break;
    case GameState::Playing:
      world().SetTimeScale(1);
      if (isBossLevel) {
        // Coming back with either flag set clears both and leaves the boss where it is; only an
        // entry with neither set moves it down.
        if (isFromPause || isFromNoMatch)
          isFromPause = isFromNoMatch = false;
        else if (currentBossIdentity)
          currentBossIdentity->MoveDownBoss(isLargescreen);
      }
      StartOpponentSearch();
      showHintInstruction();
      break;
    case GameState::GameOver:
      ReportLevelResult(false);
      ShowFailScreen();
      break;
    case GameState::Pause:
      world().SetTimeScale(0);
      // Time stays stopped until the scale is set again, as the Playing case does.
      break;
    case GameState::PreWinAnimations:
      Log::Write("PreWin");
      StartRoutine(PreWinAnimationsCor());
      break;
    case GameState::Win:
      ReportLevelResult(true);
      ShowWinScreen();
      break;
    case GameState::WaitForPopup:
      InitLevel();
      break;
    case GameState::PreFailed:
      if (GameObject* offer = FindChildOf(world(), kGlobalCanvas, kPreFailed))
        offer->SetActive(true);
      break;
    default:
      break;
  }
}

}  // namespace m3
