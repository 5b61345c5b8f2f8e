#pragma once

#include <functional>

#include "platform/Ref.h"

namespace m3 {

class GameObject;
class OfferWall;
class SpriteLibrary;
class WebViewPopupExit;
class World;

// The pages our own HTML screens show, shipped in the assets' web folder.
inline constexpr const char* kCrossPromoPage = "crosspromo.html";
inline constexpr const char* kOfferWallPage = "offerwall.html";
inline constexpr const char* kExitPage = "exit.html";
inline constexpr const char* kRewardPage = "reward.html";

// The game scene's HTML screens under "canvasNative": the interstitials after a level, the reward
// page, the offer wall and the level popups, each pointed at a shipped page.
void AddGameHtmlScreens(World& world, const SpriteLibrary& sprites);

// The main menu's: its interstitial and the offer wall.
void AddMenuHtmlScreens(World& world, const SpriteLibrary& sprites);

// The page the main menu opens under, with its close button.
void AddMenuPage(World& world, const SpriteLibrary& sprites);

// The exit popup's page: on an object of its own under "canvasNative", so that it loads at start
// while the popup is still hidden.
WebViewPopupExit& AddExitPage(World& world);

// The exit alert, hidden: its "Panel" holds the "Background" and the "Headline" that its compact
// form folds, and a row of buttons: leave, more games, stay.
struct ExitPopupButtons {
  std::function<void()> leave;
  std::function<void()> moreGames;
  std::function<void()> stay;
};
GameObject& AddExitPopup(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                         const char* name, ExitPopupButtons buttons);

}  // namespace m3
