/*
 * Handles the overlays that interrupt play or the map: the first-time demos, the bomb instruction
 * with its arrow, and the exit alert. showHintInstruction opens the demos and the bomb
 * instruction, and a Hide method for each closes it and lets play go on. ShowPopup turns map
 * clicks off, and both MoreGames and ClosePopup turn them on again.
 */
#include <string>

#include "ads/AdController.h"
#include "ads/ExitPopupForm.h"
#include "ads/WebViewScreens.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/animation/Tween.h"
#include "platform/map/MapView.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

constexpr int kBombInstructionLevel = 26;
constexpr float kHintArrowX = 180;
constexpr float kHintArrowSeconds = 0.5f;
constexpr double kHintSeconds = 5;
// The map's compact exit alert keeps its headline a little higher than the main menu's.
constexpr float kMapExitHeadlineY = 150;

// A first-time demo screen: shown once per level until it is closed, granting the boost it
// teaches (the stored count under the boost's name).
struct DemoScreen {
  int level;
  // This store key reads 0 until the demo has been closed.
  const char* seenKey;
  const char* logLine;
  const char* boostKey;
};
constexpr DemoScreen kDemoScreens[] = {
    {1, "Demo1", "First Time Level1", "Bomb"},
    {2, "Demo2", "First Time Level2", "Hand"},
};

}  // namespace

// Runs on each entry to Playing, so the stored key decides whether a demo opens, not the call
// itself.
void LevelManager::showHintInstruction() {
  Store& store = world().store();
  for (const DemoScreen& demo : kDemoScreens) {
    if (currentLevel != demo.level || store.GetInt(demo.seenKey) != 0) continue;
    Log::Write(demo.logLine);
    const std::string& screen = demo.level == 1
                                    ? (isLargescreen ? Level1DemoLarge : Level1DemoSmall)
                                    : (isLargescreen ? Level2DemoLarge : Level2DemoSmall);
    CurrentHelpScreen = world().Instantiate(screen, {}, 0, HelpCanParent.get());
    if (CurrentHelpScreen) {
      if (auto* rect = CurrentHelpScreen->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0, 80});
      CurrentHelpScreen->transform().SetLocalScale({1, 1, 1});
    }
    // Stands outside the null test, so the boost is granted even if no screen could be made.
    store.SetInt(demo.boostKey, 1);
  }
  if (currentLevel == kBombInstructionLevel) {
    SetShown(InstructionPanel, true);
    // gameStatus sets the scale to 1 just before calling this method, so the stop has to come
    // here, after it. Time runs again when HideBombInstruction sets the scale back.
    world().SetTimeScale(0);
  }
}

void LevelManager::HideDemoInstruction() {
  THIS->dragBlocked = false;
  SetShown(boostHelpScreen, true);
  for (const DemoScreen& demo : kDemoScreens) {
    if (currentLevel != demo.level) continue;
    if (CurrentHelpScreen) world().Destroy(CurrentHelpScreen.get());
    // Written on closing rather than on opening, so a demo that was never closed is shown again.
    world().store().SetInt(demo.seenKey, 1);
  }
}

void LevelManager::HideBombInstruction() {
  SetShown(InstructionPanel, false);
  ShowHint();
  world().SetTimeScale(1);
}

void LevelManager::ShowHint() {
  Log::Write("CL - " + std::to_string(currentLevel));
  if (currentLevel != kBombInstructionLevel) return;
  if (GameObject* arrow = hintArrow.get()) {
    arrow->SetActive(true);
    Tween::MoveLocalX(*arrow, kHintArrowX, kHintArrowSeconds)
        .SetLoops(Tween::kForever, LoopType::PingPong);
  }
  // The tween loops without end, so this call is what takes the arrow away after 5 seconds. It
  // goes by name: renaming HideHintArrow means changing the string too.
  Invoke("HideHintArrow", kHintSeconds);
}

void LevelManager::HideHintArrow() {
  SetShown(hintArrow, false);
}

void LevelManager::ShowPopup() {
  SetShown(AlertPopup, true);
  if (MapView::Instance) MapView::Instance->DisableMapclick();
  const AdController* ads = AdController::controller.get();
  // Map clicks are already off at this point, so the alert blocks the map even without an ad
  // controller.
  if (!ads) return;
  if (ads->showHtmlAd) {
    if (popUp) popUp->showPopupExitHtml();
    // The exit page alone: every other page of the map goes.
    if (auto* popup = FindHtmlScreen<WebViewPopup>(world(), kLevelPopup)) popup->HidePopupHtml();
    if (auto* reward = FindHtmlScreen<RewardInterstitial>(world(), kRewardInterstitial))
      reward->HideInterstitialHtml();
    for (const char* name : {kBeforeInterstitial, kAfterInterstitial})
      if (auto* page = FindHtmlScreen<WebViewInterstitial>(world(), name))
        page->HideInterstitialHtml();
    if (auto* wall = FindHtmlScreen<OfferWall>(world(), kOfferWall)) wall->HideInterstitialHtml();
    return;
  }
  SetCompactExitPopup(AlertPopup.get(), kMapExitHeadlineY);
}

void LevelManager::MoreGames() {
  // Its page goes with the popup, or it would stay over the map with no button to close it.
  if (popUp) popUp->HidePopupExitHtml();
  SetShown(AlertPopup, false);
  // Only the link depends on InitScript; without it the alert still closes and the map takes
  // clicks again.
  if (InitScript::Instance) world().device().OpenURL(InitScript::Instance->moreGamesUrl);
  if (MapView::Instance) MapView::Instance->EnableMapClick();
}

void LevelManager::ClosePopup() {
  if (popUp) popUp->HidePopupExitHtml();
  SetShown(AlertPopup, false);
  // Pairs with the DisableMapclick in ShowPopup; without it the map would stay deaf after the
  // alert closes.
  if (MapView::Instance) MapView::Instance->EnableMapClick();
}

}  // namespace m3
