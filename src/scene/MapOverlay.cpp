#include "scene/MapOverlay.h"

#include "art/ArtKit.h"
#include "menus/Counter_.h"
#include "menus/GUIEvents.h"
#include "menus/SaveProblemNotice.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "progress/LIFESAddCounter.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// A soft rose over the panel's cream, and a red sign: a warning in the map's own style.
constexpr Color kNoticeTint = Color::FromBytes(255, 214, 208);
constexpr Color kWarningRed = Color::FromBytes(214, 48, 49);

// A balance: its name above, the live number below.
void AddBalance(World& world, GameObject& panel, const char* caption, const char* name, float x) {
  AddLabel(world, "Caption", panel, ui::kMiddle, {x, 30}, {260, 50}, caption, 36, ui::kInk);
  Label& value =
      AddLabel(world, name, panel, ui::kMiddle, {x, -25}, {260, 70}, "", 60, Color::White());
  value.outlineColor = ui::kInk;
  value.gameObject().AddComponent<Counter_>();
}

// Along the bottom, clear of the buttons and the daily prize's window; the map still scrolls
// under it.
void AddSaveProblemNotice(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  UiImage& panel = AddImage(world, "SaveProblem", canvas, ui::kBottom, {0, 130}, {1000, 220},
                            sprites.Find(art::kPanel));
  panel.raycastTarget = false;
  panel.color = kNoticeTint;
  Label& sign = AddLabel(world, "Sign", panel.gameObject(), ui::kMiddle, {-385, 4}, {110, 110},
                         "\u26a0", 84, kWarningRed);
  sign.outlineColor = Color::White();
  Label& text = AddLabel(world, "Text", panel.gameObject(), ui::kMiddle, {45, 0}, {720, 180}, "",
                         40, ui::kInk);
  text.wrap = true;
  text.alignment = TextAlignment::MiddleLeft;
  panel.gameObject().SetActive(false);
  auto& notice = canvas.AddComponent<SaveProblemNotice>();
  notice.panel = &panel.gameObject();
  notice.text = &text;
}

}  // namespace

void AddMapOverlay(World& world, const SpriteLibrary& sprites, GameObject& levelsMap) {
  GameObject& canvas = AddCanvas(world, "MapCanvas", &levelsMap, 0);
  GameObject& panel = AddImage(world, "Balances", canvas, ui::kTop, {-70, -95}, {900, 150},
                               sprites.Find(art::kPanel))
                          .gameObject();
  AddBalance(world, panel, "Lives", kLifesLabel, -290);
  // The wait for the next life, under the lives.
  Label& nextLife = AddLabel(world, "LifeTimer", canvas, ui::kTop, {-360, -195}, {260, 50}, "", 34,
                             Color::White());
  nextLife.outlineColor = ui::kInk;
  nextLife.gameObject().AddComponent<LIFESAddCounter>();
  AddBalance(world, panel, "Gems", kGemsLabel, 0);
  AddBalance(world, panel, "Coins", kCoinsLabel, 290);
  AddButton(world, "SettingsButton", canvas, ui::kTopRight, {-75, -95}, {130, 130},
            sprites.Find(art::kButton), "\u2699", 64, [] {
              if (GUIEvents::instance) GUIEvents::instance->Settings();
            });
  AddSaveProblemNotice(world, sprites, canvas);
}

}  // namespace m3
