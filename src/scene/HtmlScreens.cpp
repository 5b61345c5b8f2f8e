/*
 * Builds the objects behind the HTML pages: a screen per page on a shared native canvas, with its
 * component pointed at a shipped page. Interstitial-like screens also get a hidden panel with a
 * close button, made by AddInterstitial, and the callers decide what that button does. The popup
 * and exit pages have no such panel. The exit popup is separate: it is built from ordinary UI
 * parts on the canvas it is given, and its actions come from the caller.
 */
#include "scene/HtmlScreens.h"

#include "ads/WebViewScreens.h"
#include "art/ArtKit.h"
#include "menus/CloseAds.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// Above the popups, below the networks' own ads.
constexpr int kNativeCanvasOrder = 20;
// Alpha 235 of 255 lets a little of the scene show through.
constexpr Color kDim = Color::FromBytes(12, 6, 28, 235);
// The page leaves 100 screen pixels free at the top: 100 canvas units on the tallest screen, so
// the close button fits there on every one.
constexpr Vector2 kCloseSize{88, 88};
// The position is the button's centre: with a height of 88 it spans 6 to 94 units below the top
// edge, inside the 100 that stay free, and it ends 16 units short of the right edge.
constexpr Vector2 kClosePosition{-60, -50};
const Vector2 kExitPanelSize{940, 760};

// Found by name and made only when missing, so all the screens of a scene share one canvas
// whichever builder runs first.
GameObject& NativeCanvas(World& world) {
  if (GameObject* canvas = world.Find(kNativeCanvas)) return *canvas;
  return AddCanvas(world, kNativeCanvas, nullptr, kNativeCanvasOrder);
}

GameObject& AddScreen(World& world, const char* name) {
  return AddFullRect(world, name, NativeCanvas(world));
}

// The dimmed backdrop of a full-screen page with its close button in the strip above the page.
Button& AddPanel(World& world, const SpriteLibrary& sprites, GameObject& screen,
                 HtmlInterstitialScreen& page) {
  // The panel starts hidden and is handed to the page component through its Panel field. The
  // button is returned with an empty action, so until the caller adds a listener a press has no
  // effect.
  GameObject& panel = AddFullRect(world, kScreenPanel, screen);
  panel.AddComponent<UiImage>().color = kDim;  // takes the presses meant for what is under it
  panel.SetActive(false);
  page.Panel = &panel;
  return AddButton(world, kCloseButton, panel, ui::kTopRight, kClosePosition, kCloseSize,
                   sprites.Find(art::kHouseAdClose), "", 1, [] {});
}

// Screen must convert to HtmlInterstitialScreen, which AddPanel takes. The address field is chosen
// at compile time, so the branch not taken need not compile for that type. The close button goes
// out through the last parameter, still without an action.
template <class Screen>
Screen& AddInterstitial(World& world, const SpriteLibrary& sprites, const char* name,
                        const char* page, Button*& close) {
  GameObject& screen = AddScreen(world, name);
  auto& component = screen.AddComponent<Screen>();
  if constexpr (std::is_same_v<Screen, OfferWall>)
    component.OfferWallUrl = page;
  else
    component.Url = page;
  close = &AddPanel(world, sprites, screen, component);
  return component;
}

// Its close button hides it.
template <class Screen>
Screen& AddSelfClosing(World& world, const SpriteLibrary& sprites, const char* name,
                       const char* page) {
  Button* close = nullptr;
  Screen& screen = AddInterstitial<Screen>(world, sprites, name, page, close);
  // The listener holds a Ref and tests it, so a press after the screen is destroyed does nothing.
  close->onClick.AddListener([self = Ref<Screen>(&screen)] {
    if (self) self->HideInterstitialHtml();
  });
  return screen;
}

// No panel and no close button: only the component and its page.
void AddPopupPage(World& world, const char* name) {
  AddScreen(world, name).AddComponent<WebViewPopup>().Url = kCrossPromoPage;
}

}  // namespace

void AddGameHtmlScreens(World& world, const SpriteLibrary& sprites) {
  Button* beforeClose = nullptr;
  Button* afterClose = nullptr;
  auto& before = AddInterstitial<WebViewInterstitial>(world, sprites, kBeforeInterstitial,
                                                      kCrossPromoPage, beforeClose);
  auto& after = AddInterstitial<WebViewInterstitial>(world, sprites, kAfterInterstitial,
                                                     kCrossPromoPage, afterClose);
  // Both pages have to exist before this loop, because each closer refers to its own button and to
  // both pages, whichever of the two it sits on.
  for (Button* close : {beforeClose, afterClose}) {
    auto& closer = close->gameObject().AddComponent<CloseAds>();
    closer.adClosebtn = close;
    closer.beforeAd = &before;
    closer.afterAd = &after;
  }
  AddSelfClosing<RewardInterstitial>(world, sprites, kRewardInterstitial, kRewardPage);
  AddSelfClosing<OfferWall>(world, sprites, kOfferWall, kOfferWallPage);
  AddPopupPage(world, kLevelPopup);
  AddPopupPage(world, kPopUpAd);
}

void AddMenuHtmlScreens(World& world, const SpriteLibrary& sprites) {
  AddSelfClosing<WebViewInterstitial>(world, sprites, kHtmlInterstitial, kCrossPromoPage);
  AddSelfClosing<OfferWall>(world, sprites, kOfferWall, kOfferWallPage);
}

// Not built with AddSelfClosing, because its button calls HideMenuPage instead of
// HideInterstitialHtml, and because the panel, which AddPanel leaves hidden, has to be shown
// straight away.
void AddMenuPage(World& world, const SpriteLibrary& sprites) {
  Button* close = nullptr;
  auto& page =
      AddInterstitial<MenuWebInterstitial>(world, sprites, kMenuPage, kCrossPromoPage, close);
  SetShown(page.Panel, true);  // the page shows from its start
  close->onClick.AddListener([self = Ref<MenuWebInterstitial>(&page)] {
    if (self) self->HideMenuPage();
  });
}

// Returned so that the caller can hand the page to whatever controls the exit popup.
WebViewPopupExit& AddExitPage(World& world) {
  auto& page = AddScreen(world, "ExitPage").AddComponent<WebViewPopupExit>();
  page.Url = kExitPage;
  return page;
}

// The popup is a full-screen dimmed image around a smaller panel, and hiding the outer object
// hides the whole. The buttons are taken by value so their actions can be moved into place; an
// action left empty is passed on as it is.
GameObject& AddExitPopup(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                         const char* name, ExitPopupButtons buttons) {
  GameObject& popup = AddFullRect(world, name, canvas);
  popup.AddComponent<UiImage>().color = Color::FromBytes(12, 6, 28, 150);
  popup.SetActive(false);
  GameObject& panel = AddRect(world, kScreenPanel, popup, ui::kMiddle, {0, 0}, kExitPanelSize);
  AddImage(world, "Background", panel, ui::kMiddle, {0, 0}, kExitPanelSize,
           sprites.Find(art::kPanel));
  Label& headline = AddLabel(world, "Headline", panel, ui::kMiddle, {0, 260}, {860, 110},
                             "Leave the game?", 72, ui::kGold);
  headline.outlineColor = ui::kInk;
  // One row, so that the page under the popup's middle never covers a button.
  // Inside the panel's border, in its compact form too.
  const Vector2 size{250, 120};
  // Buttons 250 wide at -270, 0 and 270 leave gaps of 20 and span 790 of the panel's 940 units, 75
  // free on each side. A wider button needs a larger step and uses up that margin.
  const float step = 270;
  const SpriteRef button = sprites.Find(art::kButton);
  AddButton(world, "Leave", panel, ui::kMiddle, {-step, 0}, size, button, "Leave", 46,
            std::move(buttons.leave));
  AddButton(world, "MoreGames", panel, ui::kMiddle, {0, 0}, size, button, "More games", 36,
            std::move(buttons.moreGames));
  AddButton(world, "Stay", panel, ui::kMiddle, {step, 0}, size, button, "Stay", 46,
            std::move(buttons.stay));
  return popup;
}

}  // namespace m3
