#include "scene/MapOverlay.h"

#include "art/ArtKit.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "progress/Counter_.h"
#include "progress/GUIEvents.h"
#include "progress/LIFESAddCounter.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// A balance: its name above, the live number below.
void AddBalance(World& world, GameObject& panel, const char* caption, const char* name, float x) {
  AddLabel(world, "Caption", panel, ui::kMiddle, {x, 30}, {260, 50}, caption, 36, ui::kInk);
  Label& value =
      AddLabel(world, name, panel, ui::kMiddle, {x, -25}, {260, 70}, "", 60, Color::White());
  value.outlineColor = ui::kInk;
  value.gameObject().AddComponent<Counter_>();
}

}  // namespace

void AddMapOverlay(World& world, const SpriteLibrary& sprites, GameObject& levelsMap) {
  GameObject& canvas = AddCanvas(world, "MapCanvas", &levelsMap, 0);
  GameObject& panel = AddImage(world, "Balances", canvas, ui::kTop, {-70, -95}, {900, 150},
                               sprites.Find(art::kPanel))
                          .gameObject();
  AddBalance(world, panel, "Lives", "Lifes", -290);
  // The wait for the next life, under the lives.
  Label& nextLife = AddLabel(world, "LifeTimer", canvas, ui::kTop, {-360, -195}, {260, 50}, "", 34,
                             Color::White());
  nextLife.outlineColor = ui::kInk;
  nextLife.gameObject().AddComponent<LIFESAddCounter>();
  AddBalance(world, panel, "Gems", "Gems", 0);
  AddBalance(world, panel, "Coins", "Coins", 290);
  AddButton(world, "SettingsButton", canvas, ui::kTopRight, {-75, -95}, {130, 130},
            sprites.Find(art::kButton), "\u2699", 64, [] {
              if (GUIEvents::instance) GUIEvents::instance->Settings();
            });
}

}  // namespace m3
