/*
 * Plays the sequence between a won level and the win screen, as a routine spread over many frames.
 * It shows the banner, turns leftover moves into flowers, sets off the extra pieces one at a time
 * and stores the best stars and score. Changing the state to Win comes last, so the results are
 * saved before the win screen opens.
 */
#include <algorithm>

#include "battle/Flower.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr int kMostFlowers = 8;
constexpr int kTimedLevelFlowers = 3;

}  // namespace

Routine LevelManager::PreWinAnimationsCor() {
  if (InitScript* progress = InitScript::Instance.get(); progress && !progress->losingLifeEveryGame)
    progress->AddLife(1);
  SoundBase::PlayEntry(&SoundBase::complete, 1);
  Ref<GameObject> banner = FindChildOf(world(), kLevelCanvas, kPreCompleteBanner);
  SetShown(banner, true);
  co_await WaitForSeconds(3);
  SetShown(banner, false);

  const GameObject* counter = world().Find(kLimitLabel);
  const Vector3 limitPosition = counter ? counter->transform().position() : Vector3{};
  co_await WaitForSeconds(1);

  // A moves level gives one flower a move: 5 left give 5, 12 give 8, and a limit below zero gives
  // none. A timed level gives 3 whatever is left.
  const int flowers =
      limitType == LIMIT::TIME ? kTimedLevelFlowers : std::clamp(Limit, 0, kMostFlowers);
  for (int i = 0; i < flowers; ++i) {
    if (limitType == LIMIT::MOVES) --Limit;
    if (GameObject* object = GetFlowerFromPool()) {
      if (auto* renderer = object->GetComponent<SpriteRenderer>())
        renderer->SetSortingLayerName("UI");
      if (auto* flower = object->GetComponent<Flower>()) flower->StartFly(limitPosition, true);
    }
    co_await WaitForSeconds(0.5);
  }
  Limit = 0;  // moves beyond the flowers are lost
  while (CheckFlowerStillFly())
    co_await WaitForSeconds(0.3);

  for (;;) {
    // Asked for again on each round, since a destroyed piece and the matches after it can change
    // which extras remain.
    const std::vector<Item*> extras = GetAllExtraItems();
    if (extras.empty()) {
      co_await WaitForSeconds(1);
      break;
    }
    extras.front()->DestroyItem(false, "", false, true);
    // Raised before FindMatches so that the loop below holds the next round until the flag is
    // cleared.
    dragBlocked = true;
    co_await WaitForSeconds(0.1);
    FindMatches();
    co_await WaitForSeconds(1);
    while (dragBlocked)
      co_await NextFixedStep();
  }
  while (dragBlocked)
    co_await WaitForSeconds(0.2);

  Store& store = world().store();
  const std::string starsKey = InitScript::GetLevelKey(currentLevel);
  // Stars and score are kept apart: a replay with 2 stars leaves a stored 3 alone, yet can still
  // set a new best score.
  if (store.GetInt(starsKey) < stars) store.SetInt(starsKey, stars);
  const std::string scoreKey = InitScript::GetScoreKey(currentLevel);
  if (store.GetInt(scoreKey) < Score) store.SetInt(scoreKey, Score);
  // A win is progress: it is made durable at once.
  store.Save();
  gameStatus(GameState::Win);
}

}  // namespace m3
