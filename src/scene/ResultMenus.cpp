/*
 * Builds the screens for a won and a lost level and hands them to the controller's fields. Each
 * outcome gets a banner and a menu under one full-size parent, and both start hidden. The menus
 * come from AddMenu, whose panel is looked up again by name to hang the stars, score and buttons
 * on it.
 */
#include "scene/ResultMenus.h"

#include <fmt/format.h>

#include <string>

#include "art/ArtKit.h"
#include "menus/Counter_.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/PopupParts.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

const Vector2 kMenuSize{880, 760};
// Measured from the panel's middle: -380 + 110 = -270, so a button 140 high ends 40 above the
// panel's lower edge. kMenuSize has to stay defined above this line, as its value is used here.
const Vector2 kMenuButtonAt{0, -kMenuSize.y / 2 + 110};

GameObject& AddHeadline(World& world, GameObject& parent, const char* name, Vector2 position,
                        const char* text, float fontSize) {
  Label& label = AddLabel(world, name, parent, kMiddle, position, {1000, fontSize * 1.4f}, text,
                          fontSize, ui::kGold);
  label.outlineColor = ui::kInk;
  return label.gameObject();
}

// A banner over the board while the menu below waits for its buttons.
GameObject& AddResultBanner(World& world, GameObject& parent, const char* name, const char* text) {
  GameObject& banner = AddRect(world, name, parent, ui::kTop, {0, -420}, {1000, 200});
  AddHeadline(world, banner, "Text", {0, 0}, text, 110);
  banner.SetActive(false);
  return banner;
}

// Returns the popup, not its panel; callers reach the panel as the child named kPopupPanel. The
// panel sits 60 below the popup's middle, so whatever hangs on it shifts along.
GameObject& AddMenu(World& world, const SpriteLibrary& sprites, GameObject& parent,
                    const char* name, const char* headline, PopupShow show) {
  GameObject& menu = AddPopup(world, name, parent, kMenuSize, show);
  GameObject& image =
      AddImage(world, kPopupPanel, menu, kMiddle, {0, -60}, kMenuSize, sprites.Find(art::kPanel))
          .gameObject();
  AddHeadline(world, image, "Headline", {0, kMenuSize.y / 2 - 100}, headline, 76);
  return menu;
}

}  // namespace

void AddResultMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                    GameObject& canvas) {
  GameObject& screens = AddFullRect(world, "AnimatedScreens", canvas);
  controller.ParentObjectAnimatedScreen = &screens;

  controller.AnimationScreen = &AddResultBanner(world, screens, "CompleteAnimation", "Well done!");
  // This menu sends OnFinished once it has popped in, at 0.25 s; the failure menu uses Stays and
  // sends nothing.
  GameObject& complete =
      AddMenu(world, sprites, screens, kMenuComplete, "Level complete", PopupShow::FinishesOpen);
  // Used unchecked because AddMenu has just made a child of that name.
  GameObject& completeImage = *complete.FindChild(kPopupPanel);
  GameObject& stars =
      AddRect(world, kResultStarAnchor, completeImage, kMiddle, {0, 60}, {600, 200});
  for (int star = 1; star <= 3; ++star) {
    // The stars stand at x = -200, 0 and 200, with the middle one raised by 30.
    const Vector2 at{-200.0f + 200 * (star - 1), star == 2 ? 30.0f : 0.0f};
    AddImage(world, "Empty" + std::to_string(star), stars, kMiddle, at, {170, 170},
             sprites.Find(art::kStarEmpty));
    // The full star covers the empty one at the same spot and starts hidden, so an unearned star
    // shows as its empty shape. Its name ends in its number, 1 to 3.
    AddImage(world, fmt::format("{}{}", kResultStarPrefix, star), stars, kMiddle, at, {170, 170},
             sprites.Find(art::kStar))
        .gameObject()
        .SetActive(false);
  }
  Label& score = AddLabel(world, kScoreLabel, completeImage, kMiddle, {0, -100}, {600, 90}, "", 64,
                          Color::White());
  score.outlineColor = ui::kInk;
  score.gameObject().AddComponent<Counter_>();
  controller.LevelCompleteScreen = &complete;
  controller.NextButton = &AddPopupButton(world, sprites, complete, completeImage, kNextButton,
                                          kMenuButtonAt, "Next", "Next")
                               .gameObject();

  controller.LevelFailedAnimation =
      &AddResultBanner(world, screens, "FailedAnimation", "Level failed");
  GameObject& failed =
      AddMenu(world, sprites, screens, kMenuFailed, "Better luck next time", PopupShow::Stays);
  GameObject& failedImage = *failed.FindChild(kPopupPanel);
  controller.LevelFailedScreen = &failed;
  // The caption and the operation differ here: the button reads "Continue" but runs the manager's
  // "Play".
  controller.TryAgainButton = &AddPopupButton(world, sprites, failed, failedImage, kAgainButton,
                                              kMenuButtonAt, "Continue", "Play")
                                   .gameObject();
}

}  // namespace m3
