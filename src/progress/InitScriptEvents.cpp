/*
 * Answers outside events for the progress controller: a finished rewarded video, a level picked on
 * the map, a claimed daily prize, a share press and a developer key. Popups are looked up by name
 * at the moment of the event instead of being kept as fields, and the grants go through the Add
 * methods rather than writing balances here. CheckRewardedAds pays whatever currentReward holds at
 * that moment, so it has to be set before the video's completion is reported.
 */
#include <fmt/format.h>

#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/daily/DailyRewards.h"
#include "platform/ui/EventSystem.h"
#include "progress/InitScript.h"
#include "progress/RewardIcon.h"

namespace m3 {

void InitScript::ClosePopup(std::string_view name) {
  // The popup gets a message instead of being hidden directly, so its own closing steps run. A
  // name that is not found does nothing.
  if (GameObject* popup = FindChildOf(world(), kGlobalCanvas, name))
    popup->SendMessage(kCloseMenuOperation);
}

void InitScript::CheckRewardedAds() {
  GameObject* reward = FindChildOf(world(), kGlobalCanvas, kRewardPopup);
  Log::Write(fmt::format("current reward - {}", RewardedAdsTypeName(currentReward)));
  RewardIcon* icon = reward ? reward->GetComponent<RewardIcon>() : nullptr;
  // Cleared ahead of the switch, so the flag is already down while the grants and popup messages
  // below run, for a go-on reward as well.
  rewardPending = false;
  switch (currentReward) {
    case RewardedAdsType::GetLifes:
      if (icon) icon->SetIconSprite(1);
      SetShown(reward, true);
      AddLife(1);
      ClosePopup(kLiveShop);
      break;
    case RewardedAdsType::GetGems:
      if (icon) icon->SetIconSprite(0);
      SetShown(reward, true);
      AddGems(rewardedGems);
      ClosePopup(kGemsShop);
      break;
    case RewardedAdsType::GetGoOn:
      // No balance changes and no reward popup opens here; continuing the level is left to the
      // popup that receives the message.
      if (GameObject* offer = FindChildOf(world(), kGlobalCanvas, kPreFailed))
        offer->SendMessage("GoOnFailed");
      break;
  }
  if (clearNoAdResume) clearNoAdResume();
}

void InitScript::OnLevelClicked(int level) {
  // A tap that lands on UI must not also pick the level button lying under it.
  if (EventSystem::IsPointerOverUi(world())) return;
  for (std::string_view popup : {kMenuPlay, kGemsShop, kLiveShop})
    if (IsShown(FindChildOf(world(), kGlobalCanvas, popup))) return;
  if (IsShown(FindChildOf(world(), kDailyRewardsWindow, kDailyRewardsCanvas))) return;
  Store& store = world().store();
  // Remembered so that a failed load can be undone. With 7 stored and 12 tapped, the store reads
  // 12 while openLevel runs, because that is where it finds the number, and goes back to 7 if it
  // returns false.
  const int chosenBefore = store.GetInt("OpenLevel");
  store.SetInt("OpenLevel", level);
  store.Save();
  // An unset openLevel counts as a failed load, so it takes the same way back.
  if (!openLevel || !openLevel()) {
    // The loader has said what is wrong; the map keeps the level that still opens.
    Log::Write(fmt::format("Level {} cannot be opened", level));
    store.SetInt("OpenLevel", chosenBefore);
    store.Save();
    return;
  }
  // Reached only after the level has opened, so the play menu is not shown for a level that failed
  // to load.
  if (GameObject* menu = FindChildOf(world(), kGlobalCanvas, kMenuPlay)) menu->SetActive(true);
}

void InitScript::OnClaimPrizeDailyRewards(int day) {
  // The day decides the grant; the calendar's own prize is only logged.
  if (DailyRewards::Instance) {
    const DailyReward reward = DailyRewards::Instance->GetReward(day);
    Log::Write(fmt::format("name - {}", reward.unit));
    Log::Write(fmt::format("reward count - {}", reward.count));
  }
  if (day < 1 || day > 7) {
    Log::Write("Incorrect intelligence level.");
    return;
  }
  Log::Write(fmt::format("On {}day", day));
  switch (day) {
    case 1:
      AddCoins(1);
      break;
    case 2:
      AddGems(1);
      break;
    case 3:
      AddBoost(BoostType::Bomb, 1);
      break;
    case 4:
      AddBoost(BoostType::Hand, 1);
      break;
    case 5:
      AddBoost(BoostType::Colorful_bomb, 1);
      break;
    case 6:
      AddBoost(BoostType::Random_color, 1);
      break;
    case 7:
      AddBoost(BoostType::ExtraMoves, 1);
      break;
  }
}

void InitScript::onShareTouched() {
  // Coming back from the share sheet shows no resume ad.
  if (markShareTouch) markShareTouch();
  world().device().Share({.action = "android.intent.action.SEND",
                          .text = shareText + gameLink,
                          .subject = subject,
                          .type = "text/plain",
                          .chooserTitle = "Share Via"});
}

void InitScript::Update() {
  if (!developerKeys) return;
  const Input& input = world().input();
  if (input.GetKeyDown(Key::LeftControl)) leftControlHeld = true;
  if (input.GetKeyUp(Key::LeftControl)) leftControlHeld = false;
  if (!input.GetKeyUp(Key::U)) return;
  // Developer shortcut: every level of the map but the last opens with at least one star; stars
  // already earned stay as they are.
  const GameObject* levels = world().Find(kMapLevelButtons);
  if (!levels) return;
  const Store& store = world().store();
  // Levels count from 1 and the bound is exclusive: with 10 buttons this covers levels 1 to 9.
  for (int level = 1; level < levels->childCount(); ++level)
    if (store.GetInt(GetLevelKey(level)) < 1) SaveLevelStarsCount(level, 1);
}

}  // namespace m3
