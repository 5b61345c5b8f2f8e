// The shops, the watch-video buttons and the offer to continue.

#include <fmt/format.h>

#include <string>

#include "ads/AdController.h"
#include "ads/WebViewScreens.h"
#include "menus/AnimationManager.h"
#include "menus/PriceLabel.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Button.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "progress/PurchaseLedger.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// Gems for carrying on from the game-over menu. It is fixed here, while PayGems reads its price
// from a label.
constexpr int kPreGameOverCost = 4;

void ShowPopup(const World& world, const char* name) {
  SetShown(FindChildOf(world, kGlobalCanvas, name), true);
}

// True only for the prefix followed by a number from 1 to kGemPacks. Buy starts no purchase for a
// button with another name.
bool IsGemPack(const std::string& name) {
  for (int pack = 1; pack <= kGemPacks; ++pack)
    if (name == fmt::format("{}{}", kGemPackPrefix, pack)) return true;
  return false;
}

}  // namespace

// Charges the price written on the button's own label, so the label decides what is spent. True
// means the gems have been spent; callers must grant their goods only then. Without progress or a
// readable price nothing happens, and with too few gems the gem shop opens. At a price of 4, a
// player with 3 gems gets the shop and one with 4 can pay.
bool AnimationManager::PayGems(GameObject& button) {
  InitScript* progress = InitScript::Instance.get();
  const auto price = LabelNumber(button, kPriceLabel);
  if (!progress || !price) return false;
  if (InitScript::Gems < *price) {
    ShowPopup(world(), kGemsShop);
    return false;
  }
  progress->SpendGems(*price);
  return true;
}

void AnimationManager::BuyGems() {
  SoundBase::Play(&SoundBase::click);
  ShowPopup(world(), kGemsShop);
}

void AnimationManager::Buy(GameObject& pack) {
  SoundBase::Play(&SoundBase::click);
  if (IsGemPack(pack.name())) {
    // The number of gems comes from the pack's count label. If it holds no number no purchase
    // starts, but the menu still closes.
    if (const auto gems = LabelNumber(pack, kCountLabel)) {
      // The ledger makes them the pending gems unless another purchase is under way.
      if (PurchaseLedger::Instance)
        PurchaseLedger::Instance->Buy(pack.name(), *gems);
      else
        InitScript::waitedPurchaseGems = *gems;
    }
  }
  CloseMenu();
}

void AnimationManager::BuyLifeShop() {
  SoundBase::Play(&SoundBase::click);
  const InitScript* progress = InitScript::Instance.get();
  // Lives can be bought only below the cap. With full lives the tap just clicks.
  if (progress && InitScript::lifes() < progress->CapOfLife) ShowPopup(world(), kLiveShop);
}

void AnimationManager::BuyLife(GameObject& button) {
  SoundBase::Play(&SoundBase::click);
  if (!PayGems(button)) return;
  // Instance needs no check here, because PayGems returns true only when it exists.
  InitScript::Instance->AddLife(1);
  CloseMenu();
}

void AnimationManager::BuyCoins() {
  SoundBase::Play(&SoundBase::click);
  ShowPopup(world(), kBoostWatchAd);
}

// Paid in coins, unlike the purchases that go through PayGems. At a price of 3, a player with 2
// coins gets the coins' offer and this menu stays open; with 3 the coins are spent, the boost is
// bought and the menu closes.
void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
  SoundBase::Play(&SoundBase::click);
  InitScript* progress = InitScript::Instance.get();
  if (!progress) return;
  if (InitScript::Coins < price) {
    BuyCoins();
    return;
  }
  progress->SpendCoins(price);
  progress->BuyBoost(boostType, price, count);
  CloseMenu();
}

// Puts the banner back to its starting state before playing it, since the offer may have been
// shown before. BuyFailed leaves the buy button disabled and WaitForGiveUp can leave the clip at
// speed 0, so both are undone here.
void AnimationManager::ShowPreFailed() {
  SoundBase::PlayEntry(&SoundBase::gameOver, 0);
  if (GameObject* video = gameObject().FindChild(kVideoButton)) video->SetActive(false);
  if (GameObject* buy = gameObject().FindChild(kBuyButton))
    if (auto* button = buy->GetComponent<Button>()) button->interactable = true;
  // Cleared before the clip starts, or WaitForGiveUp would take an earlier answer for this one and
  // not stop the countdown.
  offerAnswered_ = false;
  if (auto* player = gameObject().GetComponent<Animation>()) {
    player->speed = 1;
    player->Play(kFailedCountdownClip);
  }
}

void AnimationManager::WaitForGiveUp() {
  // An answer given while the banner came in lets the countdown run on.
  if (offerAnswered_) return;
  // Speed 0 holds the clip where it is, so RunCountdown can carry on from the same point.
  // BuyFailed also reads it as the sign that the offer is open.
  if (auto* player = gameObject().GetComponent<Animation>()) player->speed = 0;
}

void AnimationManager::RunCountdown() {
  offerAnswered_ = true;
  if (auto* player = gameObject().GetComponent<Animation>()) player->speed = 1;
}

void AnimationManager::BuyFailed(GameObject& button) {
  const auto* player = gameObject().GetComponent<Animation>();
  // Gems are taken only while the clip is held. After an answer RunCountdown has set the speed to
  // 1, so a second tap is not charged again.
  if (!player || player->speed != 0) return;
  if (!PayGems(button)) return;
  if (auto* press = button.GetComponent<Button>()) press->interactable = false;
  GoOnFailed();
}

// Carries on with a failed level: the limit grows by moves or by seconds, whichever the level
// counts. The status turns to Playing last, when the extra limit is already in place.
void AnimationManager::GoOnFailed() {
  LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  level->Limit +=
      level->limitType == LIMIT::MOVES ? level->ExtraFailedMoves : level->ExtraFailedSecs;
  RunCountdown();
  level->gameStatus(GameState::Playing);
}

// Declining only lets the held clip run on; no gems are spent and the limit stays as it is.
void AnimationManager::GiveUp() {
  RunCountdown();
}

void AnimationManager::ShowGameOver() {
  SoundBase::PlayEntry(&SoundBase::gameOver, 1);
  SetShown(FindChildOf(world(), kLevelCanvas, kMenuGameOver), true);
}

void AnimationManager::PlayPreGameOver() {
  InitScript* progress = InitScript::Instance.get();
  LevelManager* level = LevelManager::THIS.get();
  if (!progress || !level) return;
  // With fewer than 4 gems the gem shop opens over this menu, which stays up for another try.
  if (InitScript::Gems < kPreGameOverCost) {
    BuyGems();
    return;
  }
  progress->SpendGems(kPreGameOverCost);
  level->gameStatus(GameState::WaitAfterClose);
  gameObject().SetActive(false);
}

void AnimationManager::ShowAds() {
  const std::string& name = gameObject().name();
  if (InitScript* progress = InitScript::Instance.get()) {
    // The menu this component sits on decides the reward: lives from the life shop, going on from
    // the failed banner, gems from a menu with another name.
    progress->currentReward = name == kLiveShop    ? RewardedAdsType::GetLifes
                              : name == kPreFailed ? RewardedAdsType::GetGoOn
                                                   : RewardedAdsType::GetGems;
    // The reward is chosen and marked as pending before the video is requested, so it is already
    // known when the video ends.
    progress->rewardPending = true;
  }
  // The reward comes later, through CheckRewardedAds.
  if (AdController* ads = AdController::controller.get()) {
    // web-view screens: the house reward page, under the network's video
    if (ads->showHtmlAd)
      if (auto* page = FindHtmlScreen<RewardInterstitial>(world(), kRewardInterstitial))
        page->showInterstitialHtml();
    ads->noAdResume = true;
    ads->ShowNetworkRewardedAd();
  }
  CloseMenu();
}

}  // namespace m3
