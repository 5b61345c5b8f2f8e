#include "ads/WebViewScreens.h"

#include <fmt/format.h>

#include "ads/LogText.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

constexpr int kSideMargin = 2;
constexpr int kTopMargin = 100;  // room above the page for the screen's close button
constexpr int kPopupSideMargin = 5;
constexpr int kPopupOffset = 100;

void ShowPopupPage(const World& world, const char* name) {
  if (auto* popup = FindHtmlScreen<WebViewPopup>(world, name)) popup->showPopupHtml();
}

}  // namespace

bool LevelEndAd::Take() {
  bool* flag = levelComplete ? levelComplete() : nullptr;
  if (!flag || !*flag) return false;
  *flag = false;
  return true;
}

WebViewMargins HtmlInterstitialScreen::Margins(int /*screenHeight*/) const {
  return {kSideMargin, kTopMargin, kSideMargin, kSideMargin};
}

void HtmlInterstitialScreen::ShowWithPanel() {
  SetShown(Panel, true);
  Log::Write("Show InterstitialHTML");
  SetPageVisible(true);
}

void WebViewInterstitial::showInterstitialHtml() {
  ShowWithPanel();
}

void WebViewInterstitial::HideInterstitialHtml() {
  Log::Write("Hide InterstitialHTML");
  SetShown(Panel, false);
  if (PageVisible()) {
    Log::Write(fmt::format("isVisible{}", LogBool(PageVisible())));
    SetPageVisible(false);
  }
  if (LevelEndAd::Take()) ShowPopupPage(world(), kLevelPopup);
}

void RewardInterstitial::showInterstitialHtml() {
  ShowWithPanel();
}

void RewardInterstitial::HideInterstitialHtml() {
  Log::Write("Hide InterstitialHTML");
  SetShown(Panel, false);
  // A page already put away has paid: a second close grants nothing. Nor does the page pay a
  // reward that the network's video over it has paid already.
  if (PageVisible()) {
    Log::Write(fmt::format("isVisible{}", LogBool(PageVisible())));
    if (InitScript* progress = InitScript::Instance.get(); progress && progress->rewardPending)
      progress->CheckRewardedAds();
    SetPageVisible(false);
  }
  if (LevelEndAd::Take()) ShowPopupPage(world(), kPopUpAd);
}

void OfferWall::showInterstitialHtml() {
  SetShown(Panel, true);
  Log::Write("Show InterstitialHTML");
  if (WebViewPopupExit* exitPage = AlertPopup.get(); exitPage && exitPage->PageVisible())
    exitPage->SetPageVisible(false);
  SetPageVisible(true);
}

void OfferWall::HideInterstitialHtml() {
  Log::Write("Hide InterstitialHTML");
  SetShown(Panel, false);
  if (PageVisible()) {
    Log::Write(fmt::format("offer wall Visible{}", LogBool(PageVisible())));
    SetPageVisible(false);
  }
}

WebViewMargins WebViewPopup::Margins(int screenHeight) const {
  const int height = screenHeight / 4 + kPopupOffset;
  Log::Write(fmt::format("New Height - {}", height));
  return {kPopupSideMargin, height, kPopupSideMargin, height};
}

void WebViewPopupExit::showPopupExitHtml() {
  Log::Write("Show Exit PopupHTML");
  SetPageVisible(true);
}

void WebViewPopupExit::HidePopupExitHtml() {
  Log::Write("Hide Exit PopupHTML");
  if (PageVisible()) SetPageVisible(false);
}

WebViewMargins WebViewPopupExit::Margins(int screenHeight) const {
  return {kPopupSideMargin, screenHeight / 2 + kPopupOffset, kPopupSideMargin, kPopupSideMargin};
}

void MenuWebInterstitial::HideMenuPage() {
  SetShown(Panel, false);
  if (PageVisible()) SetPageVisible(false);
}

}  // namespace m3
