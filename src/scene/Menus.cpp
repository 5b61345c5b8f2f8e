/*
 * Builds the popups of the global canvas and connects them to the level controller. Each menu here
 * is a popup holding a panel with a headline, and its controls are children of that panel, placed
 * from its centre. AddMenus builds the pause menu before the GUIEvents object, which needs a
 * pointer to it, and then gives the controller a callback that opens the pause menu through that
 * object.
 */
#include "scene/Menus.h"

#include <string>

#include "art/ArtKit.h"
#include "menus/AnimationManager.h"
#include "menus/Counter_.h"
#include "menus/GUIEvents.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/AnalyticsSettings.h"
#include "scene/BoostBar.h"
#include "scene/PopupParts.h"
#include "scene/TutorialPopup.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

const Vector2 kMenuSize{900, 1100};

// Each goal kind's words; "Get" is followed by the first star's score.
const char* const kGoalTexts[] = {"Get points", "Clear every block", "Bring down!",
                                  "Collect the pieces"};

// Returns the panel, not the menu, as the parent for the menu's controls. The headline's place
// follows the height: 440 above the centre on a panel 1100 high, 240 on one 700 high.
GameObject& AddMenuPanel(World& world, const SpriteLibrary& sprites, GameObject& menu,
                         const char* headlineName, const char* headline, Vector2 size) {
  GameObject& image =
      AddImage(world, kPopupPanel, menu, kMiddle, {0, 0}, size, sprites.Find(art::kPanel))
          .gameObject();
  Label& title = AddLabel(world, headlineName, image, kMiddle, {0, size.y / 2 - 110}, {800, 110},
                          headline, 76, ui::kGold);
  title.outlineColor = ui::kInk;
  return image;
}

// A sound or music switch: its "off" marker shows while the channel is off.
void AddSwitch(World& world, const SpriteLibrary& sprites, GameObject& menu, GameObject& image,
               const char* name, const char* marker, Vector2 position, bool sound) {
  // The click handler starts empty because the real one needs the marker, and the marker is a
  // child of this button. It is added as a listener once both exist.
  Button& button = AddButton(world, name, image, kMiddle, position, {300, 130},
                             sprites.Find(art::kButton), name, 48, [] {});
  GameObject& off = AddImage(world, marker, button.gameObject(), kMiddle, {110, 30}, {70, 70},
                             sprites.Find(art::kLock))
                        .gameObject();
  off.SetActive(false);
  // The menu and the marker are held as Refs and checked at each click, so a click does nothing
  // when there is no pressable manager or the marker is gone. The marker is passed to the manager,
  // which is how one handler serves both channels.
  button.onClick.AddListener([menu = Ref<GameObject>(&menu), off = Ref<GameObject>(&off), sound] {
    AnimationManager* manager = PressableManager(menu);
    if (!manager || !off) return;
    if (sound)
      manager->SoundOff(*off);
    else
      manager->MusicOff(*off);
  });
}

void AddSwitches(World& world, const SpriteLibrary& sprites, GameObject& menu, GameObject& image,
                 float y) {
  // Buttons 300 wide at 170 either side of the centre leave a gap of 40 between them.
  AddSwitch(world, sprites, menu, image, kSoundSwitch, kSoundOffMarker, {-170, y}, true);
  AddSwitch(world, sprites, menu, image, kMusicSwitch, kMusicOffMarker, {170, y}, false);
}

void AddMenuPlay(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  GameObject& menu = AddPopup(world, kMenuPlay, canvas, kMenuSize, PopupShow::FinishesOpen);
  // The headline names the level.
  GameObject& image = AddMenuPanel(world, sprites, menu, kLevelLabel, "", kMenuSize);
  // Finds the headline by the name given to AddMenuPanel just above. The result is used without a
  // null check, so the two names must stay the same.
  image.FindChild(kLevelLabel)->AddComponent<Counter_>();
  Label& goal = AddLabel(world, kTargetDescriptionLabel, image, kMiddle, {0, 235}, {820, 270}, "",
                         64, Color::White());
  goal.outlineColor = ui::kInk;
  goal.wrap = true;
  goal.gameObject().AddComponent<Counter_>();
  AddLabel(world, kBestScoreLabel, image, kMiddle, {0, 55}, {820, 80}, "", 52, ui::kInk)
      .gameObject()
      .AddComponent<Counter_>();
  // boosts, between the best score and the buttons
  AddPreLevelBoosts(world, sprites,
                    AddRect(world, "BottomAnchor", image, kMiddle, {0, -85}, {820, 200}));
  // The last text is the operation and the one before it the caption; they need not match, as "How
  // to play" with "Info" shows.
  AddPopupButton(world, sprites, menu, image, kPlayButton, {0, -kMenuSize.y / 2 + 140}, "Play",
                 "Play");
  // Two buttons side by side, each narrower than a lone one, within the panel's face.
  const float row = -kMenuSize.y / 2 + 300;
  // At 185 either side of the centre, a width of 350 spans 10 to 360: a gap of 20 between the two,
  // and 90 left to the panel's edge at 450.
  const Vector2 half{350, 124};
  AddPopupButton(world, sprites, menu, image, "HowToPlay", {-185, row}, "How to play", "Info",
                 half);
  AddPopupButton(world, sprites, menu, image, "Close", {185, row}, "Close", kCloseMenuOperation,
                 half);
}

void AddSettings(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 700};
  GameObject& menu = AddPopup(world, kSettingsMenu, canvas, size, PopupShow::Stays);
  GameObject& image = AddMenuPanel(world, sprites, menu, "Headline", "Settings", size);
  AddSwitches(world, sprites, menu, image, 60);
  // analytics
  AddAnalyticsSwitch(world, sprites, image, {0, -85});
  AddPopupButton(world, sprites, menu, image, "Close", {0, -size.y / 2 + 120}, "Close",
                 kCloseMenuOperation);
}

GameObject& AddMenuPause(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 900};
  GameObject& menu = AddPopup(world, kMenuPause, canvas, size, PopupShow::FinishesOpen);
  GameObject& image = AddMenuPanel(world, sprites, menu, "Headline", "Paused", size);
  AddSwitches(world, sprites, menu, image, 180);
  // Passes the same operation, "Play", as the play button of the level-start menu; only the menu
  // differs.
  AddPopupButton(world, sprites, menu, image, "Continue", {0, -60}, "Continue", "Play");
  AddPopupButton(world, sprites, menu, image, "Leave", {0, -240}, "Leave level", "BackToMap");
  return menu;
}

}  // namespace

void AddMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
              GameObject& canvasGlobal) {
  // Replaces the whole list, so a second call does not append the texts again. The controller gets
  // them in the order of kGoalTexts.
  controller.targetDiscriptions.assign(std::begin(kGoalTexts), std::end(kGoalTexts));
  AddMenuPlay(world, sprites, canvasGlobal);
  AddSettings(world, sprites, canvasGlobal);
  GameObject& pause = AddMenuPause(world, sprites, canvasGlobal);
  AddTutorialPopup(world, sprites, canvasGlobal);
  auto& events = world.CreateObject("GUIEvents").AddComponent<GUIEvents>();
  events.MenuPause = &pause;
  // The controller keeps this callback, so it holds a Ref: once the GUIEvents object is gone,
  // asking for the pause menu does nothing.
  controller.openPauseMenu = [events = Ref<GUIEvents>(&events)] {
    if (events) events->Pause();
  };
}

}  // namespace m3
