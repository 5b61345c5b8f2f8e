#include "scene/BoostBar.h"

#include <fmt/format.h>

#include "art/ArtKit.h"
#include "menus/BoostHelp.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

constexpr float kButtonSide = 140;
constexpr float kBarGap = 185;
// Under the board, clear of the pause button in the lower left corner.
const Vector2 kBarCentre{60, 84};

// A boost button: the icon, its count on a badge (or a check once picked), the plus sign shown
// with none left, and the lock shown while another boost is armed.
BoostIcon& AddBoostButton(World& world, const SpriteLibrary& sprites, GameObject& parent,
                          const std::string& name, Vector2 anchor, Vector2 position,
                          BoostType type) {
  Button& button = AddButton(world, name, parent, anchor, position, {kButtonSide, kButtonSide},
                             sprites.Find(art::BoostSprite(static_cast<int>(type))), "", 1, [] {});
  GameObject& object = button.gameObject();
  auto& icon = object.AddComponent<BoostIcon>();
  icon.type = type;
  button.onClick.AddListener([icon = Ref<BoostIcon>(&icon)] {
    if (icon) icon->ActivateBoost();
  });
  const float corner = kButtonSide * 0.36f;
  GameObject& indicator =
      AddRect(world, BoostIcon::kIndicator, object, kMiddle, {corner, -corner}, {70, 70});
  GameObject& badge =
      AddImage(world, "Image", indicator, kMiddle, {0, 0}, {78, 54}, sprites.Find(art::kBarBack))
          .gameObject();
  AddImage(world, "Check", badge, kMiddle, {0, 0}, {58, 58}, sprites.Find(art::kCheck))
      .gameObject()
      .SetActive(false);
  Label& count = AddLabel(world, "Count", badge, kMiddle, {0, 2}, {78, 50}, "", 36, Color::White());
  count.outlineColor = ui::kInk;
  icon.boostCount = &count;
  AddImage(world, BoostIcon::kPlus, indicator, kMiddle, {0, 0}, {62, 62}, sprites.Find(art::kPlus))
      .gameObject()
      .SetActive(false);
  AddImage(world, BoostIcon::kLock, object, kMiddle, {0, 0}, {84, 84}, sprites.Find(art::kLock))
      .gameObject()
      .SetActive(false);
  return icon;
}

// Shown once a first-time demo is closed: a pulsing hand points at the boost, with a word.
void AddBoostHelp(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                  GameObject& canvas) {
  // Placed so that the hand's place on level 1 is over the bomb's button.
  GameObject& overlay = AddRect(world, "BoostHelp", canvas, ui::kBottom, {-90, 328}, {1000, 300});
  overlay.SetActive(false);
  Label& text = AddLabel(world, "Text", overlay, kMiddle, {98, 300}, {960, 90},
                         "Tap a piece to use the boost!", 56, ui::kGold);
  text.outlineColor = ui::kInk;
  text.raycastTarget = false;
  UiImage& hand = AddImage(world, "Hand", overlay, kMiddle, {58, -258}, {130, 130},
                           sprites.Find(art::BoostSprite(static_cast<int>(BoostType::Hand))));
  hand.raycastTarget = false;
  overlay.AddComponent<BoostHelp>().hand = &hand.gameObject();
  controller.boostHelpScreen = &overlay;
}

}  // namespace

void AddBoostBar(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                 GameObject& canvas) {
  AddImage(world, "BoostBar", canvas, ui::kBottom, kBarCentre, {4 * kBarGap + 40, 124},
           sprites.Find(art::kBoostBar))
      .raycastTarget = false;
  // One place for the limit's extra, then the boosts that are armed.
  const BoostType bar[] = {BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb,
                           BoostType::Hand, BoostType::Random_color};
  controller.InGameBoosts.clear();
  for (size_t i = 0; i < std::size(bar); ++i) {
    const float slot = static_cast<float>(i < 2 ? 0 : i - 1) - 1.5f;
    controller.InGameBoosts.emplace_back(
        &AddBoostButton(world, sprites, canvas, fmt::format("Boost{}", i + 1), ui::kBottom,
                        {kBarCentre.x + slot * kBarGap, kBarCentre.y + 6}, bar[i]));
  }
  GameObject& empty = world.CreateObject("EmptyBoost", &canvas);
  empty.AddComponent<BoostIcon>().type = BoostType::None;
  empty.SetActive(false);
  controller.emptyBoostIcon = empty.GetComponent<BoostIcon>();
  AddBoostHelp(world, sprites, controller, canvas);
}

void AddPreLevelBoosts(World& world, const SpriteLibrary& sprites, GameObject& anchor) {
  const BoostType picks[] = {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb};
  for (size_t i = 0; i < std::size(picks); ++i)
    AddBoostButton(world, sprites, anchor, fmt::format("Boost{}", i + 1), kMiddle,
                   {(static_cast<float>(i) - 1) * 260, 0}, picks[i]);
}

}  // namespace m3
