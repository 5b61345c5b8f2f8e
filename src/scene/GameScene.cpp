/*
 * Registers the game's scene and builds all of it in one function, with the level controller as
 * the hub: the map, the level root and the exit screens are stored in its fields as they are made.
 * The order of the steps matters, since later ones take objects that earlier ones created. The
 * progress object is tied to the controller by a callback that loads a level, and clicks on the
 * map and in the daily rewards window are passed to the progress object. Callbacks check that
 * their target is still there when they run, as they can fire long after the building is done.
 */
#include "scene/GameScene.h"

#include <fmt/format.h>

#include "ads/AdController.h"
#include "ads/WebViewScreens.h"
#include "art/ArtKit.h"
#include "menus/AnimationManager.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/daily/DailyRewards.h"
#include "platform/map/MapView.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "progress/PurchaseLedger.h"
#include "scene/AdControllerObject.h"
#include "scene/AnalyticsSender.h"
#include "scene/DailyRewardsWindow.h"
#include "scene/HouseAds.h"
#include "scene/HtmlScreens.h"
#include "scene/LevelController.h"
#include "scene/LevelInterface.h"
#include "scene/MapInterface.h"
#include "scene/MapOverlay.h"
#include "scene/Menus.h"
#include "scene/PopupParts.h"
#include "scene/ShopMenus.h"
#include "scene/SoundBank.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// Above the level's canvas: floating scores, then the global popups.
constexpr int kScoreCanvasOrder = 5;
constexpr int kGlobalCanvasOrder = 10;

// Level files are numbered from 1 without gaps; the map has a button for each, even for a file
// that does not read, which opening the level then refuses. Counted without reading them, so the
// one after the last leaves no line in the log.
int ShippedLevels(const World& world) {
  // Counting stops at the first number that is not there: with files 1, 2 and 4 the result is 2,
  // and with no file 1 it is 0.
  int count = 0;
  while (world.resources().Has(fmt::format("Levels/{}", count + 1)))
    ++count;
  return count;
}

// The rate prompt, made from its template by the progress controller.
void RegisterRatePopup(World& world, const SpriteLibrary& sprites) {
  // The factory runs each time a popup is made, long after this function has returned, so the
  // library it captures by reference must live as long as the template.
  world.templates().Register(kRateTemplate, [&sprites](GameObject& root) {
    const Vector2 size{880, 620};
    World& built = root.world();
    // The popup starts inactive, so making it does not show it yet.
    root.SetActive(false);
    root.AddComponent<RectTransform>().SetSizeDelta(size);
    // The buttons below find this component on the root at the moment of the click, and without it
    // they would do nothing.
    root.AddComponent<AnimationManager>();
    AddImage(built, kPopupPanel, root, ui::kMiddle, {0, 0}, size, sprites.Find(art::kPanel));
    Label& headline = AddLabel(built, "Headline", root, ui::kMiddle, {0, 170}, {800, 110},
                               "Enjoying the game?", 72, ui::kGold);
    headline.outlineColor = ui::kInk;
    // The buttons hold a checked reference to the popup instead of its address, so a click after
    // the popup is gone is ignored.
    const Ref<GameObject> popup = &root;
    AddButton(built, "Rate", root, ui::kMiddle, {-200, -150}, {360, 140},
              sprites.Find(art::kButton), "Rate it", 52, [popup] {
                // GoRate is called while the popup is still open, and only then is the popup
                // closed; "Later" does the closing alone.
                if (auto* manager = popup ? popup->GetComponent<AnimationManager>() : nullptr) {
                  manager->GoRate();
                  manager->CloseMenu();
                }
              });
    AddButton(built, "Later", root, ui::kMiddle, {200, -150}, {360, 140},
              sprites.Find(art::kButton), "Later", 52, [popup] {
                if (auto* manager = popup ? popup->GetComponent<AnimationManager>() : nullptr)
                  manager->CloseMenu();
              });
  });
}

}  // namespace

void GameScene::Register(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                         GameSceneSettings settings) {
  // The settings are copied into the builder, so the caller's may go away. The library and the
  // sound kit are not copied and must still exist when the scene is built.
  world.RegisterScene(kName, [&sprites, sounds, settings](World& built) {
    BuildGameScene(built, sprites, sounds, settings);
  });
}

Camera& AddSceneEssentials(World& world, PendingSoundKit* sounds) {
  // A null `sounds` skips the sound bank and leaves the rest of the scene the same.
  if (sounds) CreateSoundBank(world, *sounds);
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.background = GameScene::kBackground;
  return camera;
}

LevelManager& BuildGameScene(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                             GameSceneSettings settings) {
  Camera& camera = AddSceneEssentials(world, sounds);
  camera.keepsClearOfBottomInset = true;  // a level's banner takes the bottom of the screen
  GameObject& cameraObject = camera.gameObject();

  // analytics: made first, so it is the sender by the time the others start and report
  AddAnalytics(world);
  // The camera object is passed in, so the essentials must have been added before.
  LevelManager& controller = CreateLevelController(world, sprites, &cameraObject);
  // The same setting goes to the progress object further down; the two hold separate copies, so a
  // later change has to be made in both.
  controller.developerKeys = settings.developerKeys;
  GameObject& levelsMap = world.CreateObject("LevelsMap");
  controller.LevelsMap = &levelsMap;
  // The number of levels is counted once, here, so level files that appear later get no button
  // until the scene is built again.
  MapView& map = BuildLevelMap(world, sprites, levelsMap, ShippedLevels(world));
  AddMapOverlay(world, sprites, levelsMap);
  GameObject& level = world.CreateObject("Level");
  controller.Level = &level;
  // Has to run before the shops are added, because they are given the kLevelCanvas child of
  // `level`.
  BuildLevelInterface(world, sprites, controller, level);
  AddCanvas(world, kScoreCanvas, nullptr, kScoreCanvasOrder);
  // One canvas shared by the menus, the shops and the exit popup, so it must exist before any of
  // them is added.
  GameObject& canvasGlobal = AddCanvas(world, kGlobalCanvas, nullptr, kGlobalCanvasOrder);
  AddMenus(world, sprites, controller, canvasGlobal);
  // shops and the offer to continue
  AddShopMenus(world, sprites, controller, canvasGlobal, *level.FindChild(kLevelCanvas), levelsMap);
  RegisterRatePopup(world, sprites);
  InitScript& progress = world.CreateObject("InitScript").AddComponent<InitScript>();
  progress.gameObject().AddComponent<PurchaseLedger>();
  progress.developerKeys = settings.developerKeys;
  // Gives the caller LoadLevel's result, or false when the controller is already gone.
  progress.openLevel = [level = Ref<LevelManager>(&controller)] {
    return level && level->LoadLevel();
  };
  // The instance is looked up at each click and not captured, so a click with no progress object
  // is simply dropped.
  map.onLevelSelected.AddListener([](int number) {
    if (InitScript::Instance) InitScript::Instance->OnLevelClicked(number);
  });
  // ad networks: what our own networks show, above everything
  world.CreateObject(HouseAds::kName).AddComponent<HouseAds>(sprites);
  // The claimed day is passed on unchanged, with the same lookup at the moment of the claim.
  BuildDailyRewardsWindow(world, sprites, &levelsMap).onClaimPrize.AddListener([](int day) {
    if (InitScript::Instance) InitScript::Instance->OnClaimPrizeDailyRewards(day);
  });
  // ads
  AddAdController(world, progress);
  // web-view screens and the exit flow
  if (auto* ads = world.Find(kAdControllerObject)->GetComponent<AdController>())
    ads->showHtmlAd = settings.htmlAds;
  AddGameHtmlScreens(world, sprites);
  // The controller holds two separate exit objects: this page in popUp and the popup made next in
  // AlertPopup.
  controller.popUp = &AddExitPage(world);
  // `leave` is handed over just as the program set it and may be empty, while the other two
  // actions go back to the controller through checked references.
  controller.AlertPopup = &AddExitPopup(world, sprites, canvasGlobal, kExitPopup,
                                        {.leave = settings.quit,
                                         .moreGames =
                                             [level = Ref<LevelManager>(&controller)] {
                                               if (level) level->MoreGames();
                                             },
                                         .stay =
                                             [level = Ref<LevelManager>(&controller)] {
                                               if (level) level->ClosePopup();
                                             }});
  return controller;
}

}  // namespace m3
