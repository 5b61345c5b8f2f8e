/*
 * Builds the level's canvas and hands the parts that play must reach to the controller.
 * BuildLevelInterface makes the canvas first, since every later step hangs its objects on it, then
 * adds the top panel, buttons, battle stage, banners, help screens, menus and pre-play popup.
 * Small helpers make the counters, the limit label and the goal panels, which the top panel and
 * the pre-play popup both use at different sizes. Most parts start hidden or with empty text, to
 * be filled in once a level runs.
 */
#include "scene/LevelInterface.h"

#include <fmt/format.h>

#include <string>

#include "art/ArtKit.h"
#include "menus/Counter_.h"
#include "menus/GUIEvents.h"
#include "menus/MovesLabel.h"
#include "menus/PrePlay.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/BattleStage.h"
#include "scene/BoostBar.h"
#include "scene/EnergyStage.h"
#include "scene/HelpScreens.h"
#include "scene/PopupParts.h"
#include "scene/ResultMenus.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

// The collect panel's place; the scene puts every goal panel there.
const Vector2 kGoalPanelAnchor{-100, -70};
// How long each praise word holds; the two below do the same for the shuffle message and the
// pre-play popup.
constexpr float kPraiseSeconds = 0.6f;
constexpr float kShuffleMessageSeconds = 1.2f;
constexpr float kGoalBannerSeconds = 1.6f;

// Plain pointers to one set of panels, used only to pass them on to the fields of the controller
// or of PrePlay. Both sets use the same object names, so a name alone does not tell them apart.
struct GoalPanels {
  GameObject* ingredients = nullptr;
  GameObject* blocks = nullptr;
  GameObject* score = nullptr;
};

// The text is left empty for Counter_, which sits on the label's own object, to fill. The box
// height follows the font size, but the width stays at 200, so a large font leaves room for fewer
// digits.
Label& AddCount(World& world, const char* name, GameObject& parent, Vector2 position,
                float fontSize) {
  Label& count = AddLabel(world, name, parent, kMiddle, position, {200, fontSize * 1.3f}, "",
                          fontSize, Color::White());
  count.outlineColor = ui::kInk;
  count.gameObject().AddComponent<Counter_>();
  return count;
}

// Moves or time left, in the limit's own colours.
void AddLimit(World& world, GameObject& parent, Vector2 position, float fontSize) {
  AddLabel(world, kLimitLabel, parent, kMiddle, position, {260, fontSize * 1.25f}, "", fontSize,
           Color::White())
      .gameObject()
      .AddComponent<Counter_>();
}

// The three goal panels, one of which a level shows: two goal icons with arrows for ingredients
// and their counts, the blocks to clear, the score to reach.
GoalPanels AddGoalPanels(World& world, const SpriteLibrary& sprites, GameObject& parent,
                         Vector2 position, float iconSize, float iconGap) {
  // Everything scales from the icon size. With icons of 110 and a gap of 72, the icons sit at -72
  // and 72 with 34 units between them, the panel is 254 by 198, and the counts use a font of 44.
  GoalPanels panels;
  const Vector2 size{2 * iconGap + iconSize, iconSize * 1.8f};
  const float countY = -iconSize * 0.62f;
  const float countFont = iconSize * 0.4f;

  GameObject& ingredients = AddRect(world, "TargetIngr", parent, kMiddle, position, size);
  for (int slot = 1; slot <= 2; ++slot) {
    const float x = slot == 1 ? -iconGap : iconGap;
    // The icon has no sprite yet, since what to collect depends on the level. Its arrow and count
    // are its children, so they move and hide with it, and their positions are measured from the
    // icon's centre.
    GameObject& icon = AddImage(world, slot == 1 ? kIngredientIcon1 : kIngredientIcon2, ingredients,
                                kMiddle, {x, iconSize * 0.15f}, {iconSize, iconSize}, nullptr)
                           .gameObject();
    Label& arrow =
        AddLabel(world, slot == 1 ? kIngredientArrow1 : kIngredientArrow2, icon, kMiddle,
                 {iconSize * 0.42f, -iconSize * 0.3f}, {iconSize * 0.5f, iconSize * 0.5f}, "\u25BC",
                 iconSize * 0.32f, ui::kGold);
    arrow.outlineColor = ui::kInk;
    AddCount(world, slot == 1 ? kTargetIngr1Label : kTargetIngr2Label, icon, {0, countY},
             countFont);
  }
  GameObject& blocks = AddRect(world, "TargetBlocksPanel", parent, kMiddle, position, size);
  AddImage(world, "Icon", blocks, kMiddle, {0, iconSize * 0.15f}, {iconSize, iconSize},
           sprites.Find(art::kGoalBlocks));
  // This count hangs on the panel, not on the icon, so the icon's own upward shift is added here.
  // For an icon of 110 that is -68.2 + 16.5 = -51.7, the same height the ingredient counts end up
  // at.
  AddCount(world, kTargetBlocksLabel, blocks, {0, countY + iconSize * 0.15f}, countFont);
  GameObject& score = AddRect(world, "TargetScorePanel", parent, kMiddle, position, size);
  AddImage(world, "Icon", score, kMiddle, {0, iconSize * 0.15f}, {iconSize, iconSize},
           sprites.Find(art::kGoalScore));
  AddCount(world, kTargetScoreLabel, score, {0, countY + iconSize * 0.15f}, countFont);
  // All three start hidden and share one place, so whoever shows one must leave the other two off
  // or they overlap.
  for (GameObject* panel : {&ingredients, &blocks, &score})
    panel->SetActive(false);
  panels.ingredients = &ingredients;
  panels.blocks = &blocks;
  panels.score = &score;
  return panels;
}

// The limit on the left, the goal in the middle, the score and its three stars on the right.
void AddTopPanel(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                 GameObject& canvas) {
  // The position is the panel's centre: 170 down with a height of 300 leaves 20 units free above
  // it.
  GameObject& panel = AddImage(world, "TopPanel", canvas, ui::kTop, {0, -170}, {1040, 300},
                               sprites.Find(art::kPanel))
                          .gameObject();

  AddLabel(world, "LimitTitle", panel, kMiddle, {-370, 85}, {240, 50}, "Left", 40, ui::kInk);
  AddLimit(world, panel, {-370, -5}, 96);

  // The goal panels sit, centred on the panel, where the collect goal anchors its own.
  GameObject& goal = AddRect(world, "Target", panel, kMiddle,
                             Vector2{-kGoalPanelAnchor.x, -kGoalPanelAnchor.y}, {360, 260});
  // The holder sits at 100, 70 and the goal panels at -100, -70 inside it, so they land on the top
  // panel's centre. Changing the anchor moves both and keeps them there.
  const GoalPanels panels = AddGoalPanels(world, sprites, goal, kGoalPanelAnchor, 110, 72);
  controller.ingrObject = panels.ingredients;
  controller.blocksObject = panels.blocks;
  controller.scoreTargetObject = panels.score;

  AddLabel(world, "ScoreTitle", panel, kMiddle, {370, 85}, {260, 50}, "Score", 40, ui::kInk);
  Label& score =
      AddLabel(world, kScoreLabel, panel, kMiddle, {370, 20}, {300, 80}, "", 64, Color::White());
  score.outlineColor = ui::kInk;
  score.gameObject().AddComponent<Counter_>();
  // Pointers to the controller's own fields, so that the loop can fill the three in order.
  Ref<GameObject>* marks[] = {&controller.star1Anim, &controller.star2Anim, &controller.star3Anim};
  for (int star = 0; star < 3; ++star) {
    // The stars stand at 300, 370 and 440, centred under the score, whose label is at 370.
    GameObject& slot = AddImage(world, "Star" + std::to_string(star + 1), panel, kMiddle,
                                {300.0f + 70 * star, -75}, {64, 64}, sprites.Find(art::kStarEmpty))
                           .gameObject();
    // The gold star lies exactly over the empty one and starts hidden. The controller gets this
    // object, not the slot, so showing it marks the star as reached while the empty outline stays
    // in place.
    GameObject& reached =
        AddImage(world, "Reached", slot, kMiddle, {0, 0}, {64, 64}, sprites.Find(art::kStar))
            .gameObject();
    reached.SetActive(false);
    *marks[star] = &reached;
  }
  // energy and throws
  BuildEnergyStage(world, sprites, controller, panel);
}

// Stays or Passes decides whether the banner waits to be hidden or goes by itself after
// holdSeconds. A banner that stays is given 0.
GameObject& AddBanner(World& world, const SpriteLibrary& sprites, std::string name,
                      GameObject& canvas, const char* text, PopupShow show, float holdSeconds) {
  GameObject& banner =
      AddPopup(world, std::move(name), canvas, {900, 220}, show, holdSeconds, false);
  // Play goes on under a banner: it takes no touches.
  AddImage(world, "Image", banner, kMiddle, {0, 0}, {900, 220}, sprites.Find(art::kPanel))
      .raycastTarget = false;
  Label& label = AddLabel(world, "Text", banner, kMiddle, {0, 4}, {860, 180}, text, 84, ui::kGold);
  label.outlineColor = ui::kInk;
  return banner;
}

void AddBanners(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                GameObject& canvas) {
  // The end-of-level bonus shows and hides it itself.
  AddBanner(world, sprites, kPreCompleteBanner, canvas, "Goal reached!", PopupShow::Stays, 0);
  AddBanner(world, sprites, kNoMoreMatches, canvas, "No moves: shuffling", PopupShow::Passes,
            kShuffleMessageSeconds);
  const char* praise[] = {"Sweet!", "Great!", "Wonderful!", "Delicious!"};
  // Emptied first so the list holds just this interface's banners. List positions start at 0 but
  // the names count from 1: the entry at position 3 is the banner whose name ends in 4.
  controller.gratzWords.clear();
  for (size_t i = 0; i < std::size(praise); ++i)
    controller.gratzWords.emplace_back(
        &AddBanner(world, sprites, fmt::format("{}{}", kPraiseBannerPrefix, i + 1), canvas,
                   praise[i], PopupShow::Passes, kPraiseSeconds));
}

// The level's number and goal before play; it closes itself and the board comes in.
void AddPrePlay(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  // Closes by itself after kGoalBannerSeconds, so it needs no button.
  GameObject& popup =
      AddPopup(world, kPrePlay, canvas, {880, 620}, PopupShow::Passes, kGoalBannerSeconds);
  AddImage(world, "Image", popup, kMiddle, {0, 0}, {880, 620}, sprites.Find(art::kPanel));
  Label& level =
      AddLabel(world, kLevelLabel, popup, kMiddle, {0, 215}, {800, 110}, "", 80, ui::kGold);
  level.outlineColor = ui::kInk;
  level.gameObject().AddComponent<Counter_>();
  // Shown once the level is read, so the icon knows the kind of limit.
  auto& limitKind = AddImage(world, "MovesIcon", popup, kMiddle, {-60, 110}, {80, 80},
                             sprites.Find(art::kGoalMoves))
                        .gameObject()
                        .AddComponent<MovesLabel>();
  // The order matters: moves first, time second. The image already starts with the moves picture.
  limitKind.sprites = {sprites.Find(art::kGoalMoves), sprites.Find(art::kGoalTime)};
  AddLimit(world, popup, {70, 110}, 64);
  // A second set of goal panels, larger than those in the top panel: icons of 160 with a gap of
  // 110 make each panel 380 by 288, which fits the popup below the limit row. PrePlay gets its own
  // pointers, so showing a goal here does not touch the controller's panels.
  const GoalPanels panels = AddGoalPanels(world, sprites, popup, {0, -90}, 160, 110);
  auto& goal = popup.AddComponent<PrePlay>();
  goal.ingrObject = panels.ingredients;
  goal.blocksObject = panels.blocks;
  goal.scoreTargetObject = panels.score;
}

}  // namespace

void BuildLevelInterface(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                         GameObject& levelRoot) {
  // Sorting order 0 keeps the level's canvas below the HTML screens and the ads, whose canvases
  // use higher orders.
  GameObject& canvas = AddCanvas(world, kLevelCanvas, &levelRoot, 0);
  // The boost bar stays above a banner.
  canvas.GetComponent<Canvas>()->keepsClearOfBottomInset = true;
  AddTopPanel(world, sprites, controller, canvas);
  // Anchored to the bottom left corner, the button covers 30 to 150 across and 25 to 145 up. The
  // handler looks up GUIEvents when pressed rather than now, so it may be created later, and a
  // press without one is ignored.
  AddButton(world, "PauseButton", canvas, {0, 0}, {90, 85}, {120, 120}, sprites.Find(art::kButton),
            "II", 48, [] {
              if (GUIEvents::instance) GUIEvents::instance->Pause();
            });
  // boosts
  AddBoostBar(world, sprites, controller, canvas);
  // Takes the level root as well as the canvas, unlike the steps around it.
  BuildBattleStage(world, sprites, controller, levelRoot, canvas);
  AddBanners(world, sprites, controller, canvas);
  AddHelpScreens(world, sprites, controller, canvas);
  AddResultMenus(world, sprites, controller, canvas);
  AddPrePlay(world, sprites, canvas);
}

}  // namespace m3
