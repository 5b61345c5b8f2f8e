/*
 * Shows the rating prompt and the video offer, each at its own interval of wins.
 */
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"

namespace m3 {

void LevelManager::ShowMapPrompts() {
  InitScript* progress = InitScript::Instance.get();
  if (!progress || passLevelCounter < 1) return;
  const int rateEvery = progress->ShowRateEvery;
  // At 3, wins 3 and 6 ask while "Rated" is 0; testing for 1 or more first avoids a division by
  // zero.
  if (rateEvery >= 1 && passLevelCounter % rateEvery == 0 && world().store().GetInt("Rated") == 0)
    progress->ShowRate();
  const int videoEvery = progress->ShowWatchVideo;
  if (videoEvery >= 1 && passLevelCounter % videoEvery == 0) ShowLuckyScreen();
}

void LevelManager::ShowLuckyScreen() {
  SetShown(LuckyScreen, true);
}

void LevelManager::HideLuckyScreen() {
  SetShown(LuckyScreen, false);
}

}  // namespace m3
