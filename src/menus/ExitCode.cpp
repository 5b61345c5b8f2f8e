/*
 * Runs the main menu's exit popup and the move to the game scene. The back key leads to ShowPopup,
 * which shows either the HTML exit page or a compact popup, and ClosePopup takes both away.
 * GoToMap starts LoadALevel, which keeps the load in async; Update reads it there each frame to
 * fill the bar.
 */
#include "menus/ExitCode.h"

#include <algorithm>

#include "ads/AdController.h"
#include "ads/ExitPopupForm.h"
#include "ads/WebViewScreens.h"
#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneLookup.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/animation/Tween.h"
#include "platform/ui/UiImage.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr float kPlayButtonSeconds = 1;
constexpr float kMenuExitHeadlineY = 130;
// The bar takes a hundred times the load's progress each frame.
constexpr float kBarFillPerProgress = 100;

}  // namespace

void ExitCode::Start() {
  if (GameObject* button = playButton.get()) Tween::MoveLocalX(*button, 0, kPlayButtonSeconds);
}

void ExitCode::Update() {
  // With the popup already up the back key does nothing, so the pages are not hidden and shown a
  // second time.
  if (world().input().GetKeyUp(Key::Back) && !IsShown(AlertPopup.get())) ShowPopup();
  // The fill adds up over the frames: a progress of 0.002 adds 0.2 in one frame. The cap holds it
  // at 1.
  if (async && !async->isDone())
    if (UiImage* image = bar.get())
      image->SetFillAmount(
          std::min(1.0f, image->fillAmount() + kBarFillPerProgress * async->progress()));
}

void ExitCode::ShowPopup() {
  // Shown in both cases, because Update and MoreGames look at AlertPopup to tell whether the
  // question is open.
  SetShown(AlertPopup, true);
  const AdController* ads = AdController::controller.get();
  if (ads && ads->showHtmlAd) {
    // The other pages are hidden before the exit page is shown, so that they don't lie over it.
    if (auto* page = FindHtmlScreen<WebViewInterstitial>(world(), kHtmlInterstitial))
      page->HideInterstitialHtml();
    if (auto* wall = FindHtmlScreen<OfferWall>(world(), kOfferWall)) wall->HideInterstitialHtml();
    // The menu's own page covers the popup's buttons.
    if (auto* page = FindHtmlScreen<MenuWebInterstitial>(world(), kMenuPage)) page->HideMenuPage();
    if (WebViewPopupExit* page = popupView.get()) page->showPopupExitHtml();
    return;
  }
  SetCompactExitPopup(AlertPopup.get(), kMenuExitHeadlineY);
}

void ExitCode::ClosePopup() {
  const AdController* ads = AdController::controller.get();
  if (ads && ads->showHtmlAd)
    if (WebViewPopupExit* page = popupView.get()) page->HidePopupExitHtml();
  SetShown(AlertPopup, false);
}

void ExitCode::MoreGames() {
  // The exit page goes with its popup, or it would stay over the menu with no button to close it.
  if (IsShown(AlertPopup.get())) ClosePopup();
  world().device().OpenURL(moreGamesUrl);
}

void ExitCode::GoToMap() {
  SoundBase::Play(&SoundBase::click);
  SetShown(loadingScreen, true);
  SetShown(Players, false);
  StartRoutine(LoadALevel(kGameSceneName));
}

// The name is taken by value because the routine lives on after GoToMap has returned. The load
// itself needs no step here; the loop only keeps the routine going until it is done.
Routine ExitCode::LoadALevel(std::string levelName) {
  async = world().LoadSceneAsync(levelName);
  while (async && !async->isDone())
    co_await NextFrame();
}

}  // namespace m3
