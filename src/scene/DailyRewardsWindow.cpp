#include "scene/DailyRewardsWindow.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "art/ArtKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/daily/DailyRewards.h"
#include "platform/daily/DailyRewardsView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "progress/BoostType.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

// Over the map and the global popups: the level map ignores taps while it shows.
constexpr int kDailyCanvasOrder = 20;
const Vector2 kPanelSize{980, 1260};
const Vector2 kCellSize{220, 300};
constexpr float kCellGap = 14;
constexpr float kRowGap = 40;
constexpr float kFirstRowY = 170;

struct Prize {
  DailyReward reward;  // the unit is the name the game grants by
  const char* caption;
  std::string sprite;
};

DailyReward Boost(BoostType type) {
  return {std::string(BoostTypeName(type)), 1};
}

// One line per day of the game's grants; coins have no art of their own yet, so a gold star
// stands for them.
std::array<Prize, DailyRewards::kDays> Prizes() {
  return {{
      {{"Coins", 1}, "1 coin", art::kStar},
      {{"Gems", 1}, "1 gem", art::PieceSprite(5)},
      {Boost(BoostType::Bomb), "Bomb", art::PackageSprite(2)},
      {Boost(BoostType::Hand), "Hand", art::kGoalCollect},
      {Boost(BoostType::Colorful_bomb), "Colour bomb", art::kColorBomb},
      {Boost(BoostType::Random_color), "Random colour", art::PieceSprite(3)},
      {Boost(BoostType::ExtraMoves), "Extra moves", art::kGoalMoves},
  }};
}

// Four cells on the upper row, three centred under them.
Vector2 CellPosition(int index) {
  const int row = index < 4 ? 0 : 1;
  const int column = row == 0 ? index : index - 4;
  const int inRow = row == 0 ? 4 : 3;
  const float pitch = kCellSize.x + kCellGap;
  return {(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * pitch,
          kFirstRowY - static_cast<float>(row) * (kCellSize.y + kRowGap)};
}

void AddDayCell(World& world, const SpriteLibrary& sprites, GameObject& panel, int index,
                const Prize& prize, DailyRewardsView& view) {
  const int day = index + 1;
  GameObject& cell =
      AddRect(world, fmt::format("Day{}", day), panel, kMiddle, CellPosition(index), kCellSize);
  // Drawn first, so the cell sits on it as on a frame in the claim button's colour.
  UiImage& today = AddImage(world, "Today", cell, kMiddle, {0, 0}, kCellSize + Vector2{30, 30},
                            sprites.Find(art::kButton));
  AddImage(world, "Back", cell, kMiddle, {0, 0}, kCellSize, sprites.Find(art::kPanel));
  AddLabel(world, "Title", cell, kMiddle, {0, 92}, {200, 56}, fmt::format("Day {}", day), 40,
           ui::kGold)
      .outlineColor = ui::kInk;
  AddImage(world, "Icon", cell, kMiddle, {0, 0}, {120, 120}, sprites.Find(prize.sprite));
  // Sized and raised so the longest caption, "Random colour", keeps clear of the card's
  // rounded border.
  AddLabel(world, "Prize", cell, kMiddle, {0, -80}, {170, 50}, prize.caption, 19, ui::kInk);
  GameObject& won =
      AddImage(world, "Won", cell, kMiddle, {60, 40}, {80, 80}, sprites.Find(art::kCheck))
          .gameObject();
  view.todayMarks[static_cast<size_t>(index)] = &today.gameObject();
  view.wonMarks[static_cast<size_t>(index)] = &won;
}

}  // namespace

DailyRewards& BuildDailyRewardsWindow(World& world, const SpriteLibrary& sprites,
                                      GameObject* parent) {
  GameObject& root = world.CreateObject(kDailyRewardsWindow, parent);
  auto& rewards = root.AddComponent<DailyRewards>();
  auto& view = root.AddComponent<DailyRewardsView>();
  view.rewards = &rewards;

  GameObject& canvas = AddCanvas(world, kDailyRewardsCanvas, &root, kDailyCanvasOrder);
  canvas.SetActive(false);
  view.canvas = &canvas;
  // Keeps the map under the window from taking taps.
  AddFullRect(world, "Shade", canvas).AddComponent<UiImage>().color =
      Color::FromBytes(0, 0, 0, 150);
  GameObject& panel =
      AddImage(world, "Panel", canvas, kMiddle, {0, 0}, kPanelSize, sprites.Find(art::kPanel))
          .gameObject();
  AddLabel(world, "Headline", panel, kMiddle, {0, kPanelSize.y / 2 - 120}, {800, 110},
           "Daily prize", 80, ui::kGold)
      .outlineColor = ui::kInk;
  AddLabel(world, "Text", panel, kMiddle, {0, kPanelSize.y / 2 - 215}, {860, 60},
           "Come back every day for a better prize!", 38, ui::kInk);

  const auto prizes = Prizes();
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    const Prize& prize = prizes[static_cast<size_t>(i)];
    rewards.rewards[static_cast<size_t>(i)] = prize.reward;
    AddDayCell(world, sprites, panel, i, prize, view);
  }

  const Ref<DailyRewardsView> handle(&view);
  AddButton(world, "Claim", panel, kMiddle, {0, -kPanelSize.y / 2 + 140}, {440, 150},
            sprites.Find(art::kButton), "Claim", 60, [handle] {
              if (handle) handle->Claim();
            });
  AddButton(world, "Close", panel, ui::kTopRight, {-75, -75}, {120, 120},
            sprites.Find(art::kButton), "X", 56, [handle] {
              if (handle) handle->Close();
            });
  return rewards;
}

}  // namespace m3
