// The offer to continue, paid with gems.

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/animation/Animation.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

constexpr double kOfferTimeout = 5;

}  // namespace

std::optional<ContinueOutcome> Scenario::Continue(std::string& error) {
  World& world = runtime_.world();
  const Ref<GameObject> offer = FindChildOf(world, kGlobalCanvas, kPreFailed);
  const auto* countdown = offer ? offer->GetComponent<Animation>() : nullptr;
  if (level_->gameStatus() != GameState::PreFailed || !countdown) {
    error = "the level waits on no offer to continue";
    return std::nullopt;
  }
  if (!runtime_.RunUntil([&] { return !offer || countdown->speed == 0; }, kOfferTimeout) ||
      !Press(offer->FindChild(kBuyButton))) {
    error = "the offer to continue has no buy button to press";
    return std::nullopt;
  }
  ContinueOutcome outcome{level_->gameStatus() == GameState::Playing, InitScript::Gems,
                          level_->Limit};
  if (!outcome.continued) {
    // Closed as a player would, before anything under it is pressed.
    const Ref<GameObject> shop = FindChildOf(world, kGlobalCanvas, kGemsShop);
    if (!Press(
            FindChildOf(world, kGlobalCanvas, kChildPath<kGemsShop, kPopupPanel, kCloseButton>)) ||
        !runtime_.RunUntil([&] { return !IsShown(shop.get()); }, kOfferTimeout)) {
      error = "the gem shop the refused offer opened did not close";
      return std::nullopt;
    }
    return outcome;
  }
  if (!runtime_.RunUntil([&] { return !IsShown(offer.get()); }, kOfferTimeout) ||
      !RunUntilSettled(nullptr, error)) {
    error = "the offer to continue did not close after it was paid";
    return std::nullopt;
  }
  return outcome;
}

}  // namespace m3
