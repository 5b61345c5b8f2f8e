/*
 * Builds the main menu: the backdrop and characters in the world, then a canvas with the title,
 * play button, loading screen and exit popup, then the HTML pages. ExitCode is the hub. It is
 * created early, the later steps store their objects in its fields, and the buttons call back into
 * it. Registering the scene only stores a builder, so nothing is made until the world builds the
 * scene.
 */
#include "scene/MainMenuScene.h"

#include <algorithm>

#include "ads/AdController.h"
#include "ads/InGameFBAd.h"
#include "ads/MainMenuFB.h"
#include "ads/WebViewScreens.h"
#include "art/ArtKit.h"
#include "art/CharacterArt.h"
#include "menus/ExitCode.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "scene/HtmlScreens.h"
#include "scene/SoundBank.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

constexpr const char* kMoreGamesUrl = "https://example.com/more-games";
// The camera's view, which the backdrop fills.
constexpr float kViewHeight = art::kMenuBackdropSize.y;
constexpr float kViewWidth = art::kMenuBackdropSize.x;
constexpr float kCharacterScale = 0.9f;
constexpr float kCharacterX = 1.35f;
constexpr float kCharacterY = -2.2f;
// The play button starts off the right edge and slides to the middle.
constexpr float kPlayButtonStartX = 900;

// Shows at most the first two characters of the roster, one on each side; with a shorter roster
// the remaining places stay empty.
void AddCharacters(World& world, const SpriteLibrary& sprites, ExitCode& menu) {
  GameObject& players = world.CreateObject("Players");
  menu.Players = &players;
  const auto roster = art::RosterCharacters(sprites);
  for (size_t i = 0; i < roster.size() && i < 2; ++i) {
    GameObject& character = world.CreateObject(roster[i].name, &players);
    // The first character stands on the left, side -1. If its facing is 1 it already looks to the
    // middle and flip stays 1; if it is -1 the horizontal scale becomes -0.9, which mirrors it. A
    // facing of 0 is never mirrored.
    const float side = i == 0 ? -1.0f : 1.0f;
    // Each faces the middle.
    const float flip = roster[i].facing == 0 || roster[i].facing == -side ? 1.0f : -1.0f;
    character.transform().SetPosition({side * kCharacterX, kCharacterY, 0});
    character.transform().SetLocalScale({flip * kCharacterScale, kCharacterScale, 1});
    character.AddComponent<SkeletonAnimation>(roster[i].skeleton)
        .SetAnimation(roster[i].idle, true);
  }
}

// Hidden at first. The menu gets the screen and its bar separately, to show the one and fill the
// other as loading goes on. The bar is set to the filled type with nothing filled.
void AddLoadingScreen(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                      ExitCode& menu) {
  GameObject& screen = AddFullRect(world, "LoadingScreen", canvas);
  screen.AddComponent<UiImage>().color = GameScene::kBackground;
  Label& label = AddLabel(world, "Loading", screen, ui::kMiddle, {0, 120}, {900, 110}, "Loading...",
                          72, ui::kGold);
  label.outlineColor = ui::kInk;
  AddImage(world, "BarBack", screen, ui::kMiddle, {0, -40}, {820, 64}, sprites.Find(art::kBarBack));
  UiImage& bar =
      AddImage(world, "Bar", screen, ui::kMiddle, {0, -40}, {800, 44}, sprites.Find(art::kBarFill));
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0);
  screen.SetActive(false);
  menu.loadingScreen = &screen;
  menu.bar = &bar;
}

void AddAds(World& world, bool htmlAds) {
  // Kept across the load, so the game scene finds it already there.
  GameObject& object = world.CreateObject(kAdControllerObject);
  // The controller has to come before MainMenuFB, whose two interstitial fields are copied from it
  // below. They are copied once, so a later change to the controller's fields has to be made in
  // both places.
  object.AddComponent<AdController>().showHtmlAd = htmlAds;
  object.AddComponent<InGameFBAd>();
  auto& menuAds = world.CreateObject("MainMenuFB").AddComponent<MainMenuFB>();
  menuAds.FBInterstitial = object.GetComponent<AdController>()->FBInterstitial;
  menuAds.admobInterstitialAndroid = object.GetComponent<AdController>()->androidInterstitial;
}

}  // namespace

// The builder keeps a reference to the sprites and the sounds pointer, so both must live as long
// as the scene can be built. The settings are copied, so later changes to the caller's settings
// have no effect.
void MainMenuScene::Register(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                             GameSceneSettings settings) {
  world.RegisterScene(kName, [&sprites, sounds, settings](World& built) {
    BuildMainMenuScene(built, sprites, sounds, settings);
  });
}

ExitCode& BuildMainMenuScene(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                             GameSceneSettings settings) {
  AddSceneEssentials(world, sounds);
  GameObject& backdrop = world.CreateObject("Background");
  auto& backdropSprite = backdrop.AddComponent<SpriteRenderer>();
  backdropSprite.sprite = sprites.Find(art::kMenuBackdrop);
  backdropSprite.sortingOrder = -10;
  // Without a sprite there is no size to divide by, so the scale is left as it is.
  if (backdropSprite.sprite) {
    // The larger ratio wins: if the width needs 1.0 and the height 1.2, both use 1.2, and the
    // sides run past the view instead of leaving a gap above and below.
    const Vector2 size = backdropSprite.sprite->worldSize();
    // Covers the whole portrait view.
    const float scale = std::max(kViewWidth / size.x, kViewHeight / size.y);
    backdrop.transform().SetLocalScale({scale, scale, 1});
  }

  // Made before the ads, characters and canvas because the steps below write into its fields.
  auto& menu = world.CreateObject("ExitCode").AddComponent<ExitCode>();
  menu.moreGamesUrl = kMoreGamesUrl;
  AddAds(world, settings.htmlAds);
  AddCharacters(world, sprites, menu);

  // Order 10 puts the menu below the HTML screens, whose canvas has order 20, and below the
  // networks' own ads.
  GameObject& canvas = AddCanvas(world, "MainMenuCanvas", nullptr, 10);
  AddImage(world, "Title", canvas, ui::kTop, {0, -360}, art::kTitleSize, sprites.Find(art::kTitle));
  // The handlers hold this Ref rather than the menu itself, so a press after the menu is destroyed
  // does nothing.
  const Ref<ExitCode> self = &menu;
  Button& play =
      AddButton(world, "PlayButton", canvas, ui::kMiddle, {kPlayButtonStartX, 120},
                art::kPlayButtonSize, sprites.Find(art::kPlayButton), "Play", 84, [self] {
                  if (self) self->GoToMap();
                });
  // The menu gets the button's object, since the button is created off to the right and has to be
  // moved into view.
  menu.playButton = &play.gameObject();
  AddLoadingScreen(world, sprites, canvas, menu);
  // Leave runs the quit action from the settings directly, without passing through the menu; the
  // other two go to it. The popup starts hidden.
  menu.AlertPopup = &AddExitPopup(world, sprites, canvas, kExitPopup,
                                  {.leave = settings.quit,
                                   .moreGames =
                                       [self] {
                                         if (self) self->MoreGames();
                                       },
                                   .stay =
                                       [self] {
                                         if (self) self->ClosePopup();
                                       }});
  AddMenuHtmlScreens(world, sprites);
  // Only the page the menu opens under depends on the setting. The other HTML screens and the exit
  // page are built either way, so the fields that refer to them are filled in both cases.
  if (settings.htmlAds) AddMenuPage(world, sprites);
  menu.popupView = &AddExitPage(world);
  return menu;
}

}  // namespace m3
