#include <fmt/format.h>

#include "board/Square.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

// The level-start menu pops in within this; its picks are cleared as it ends.
constexpr double kMenuSeconds = 1;
constexpr double kStartTimeout = 5;

int Owned(const World& world, BoostType boost) {
  return world.store().GetInt(BoostTypeName(boost));
}

}  // namespace

bool Scenario::StartWithPreBoosts(int number, const std::vector<BoostType>& preBoosts,
                                  std::vector<PreBoostOutcome>& picks, std::string& error) {
  World& world = runtime_.world();
  // The map's first frame; the level is then chosen as a tap on its button chooses it.
  runtime_.RunFrame();
  world.store().SetInt("OpenLevel", number);
  GameObject* menu = FindChildOf(world, kGlobalCanvas, kMenuPlay);
  if (!InitScript::Instance || !InitScript::Instance->openLevel() || !menu) {
    error = "the level-start menu did not open";
    return false;
  }
  menu->SetActive(true);
  runtime_.RunFor(kMenuSeconds);
  for (const BoostType boost : preBoosts) {
    BoostIcon* button = nullptr;
    for (const char* path : kPreLevelBoostButtons)
      if (GameObject* found = menu->FindChild(path))
        if (auto* icon = found->GetComponent<BoostIcon>(); icon && icon->type == boost)
          button = icon;
    if (!button) {
      error = fmt::format("the level-start menu has no button for {}", BoostTypeName(boost));
      return false;
    }
    // What the button's click calls: over the map the runner's presses do not reach the menu.
    button->ActivateBoost();
    picks.push_back({boost, button->check, CloseBoostShop()});
  }
  // The play button's operation.
  menu->SendMessage("Play");
  if (!runtime_.RunUntil([&] { return level_->gameStatus() == GameState::Playing; },
                         kStartTimeout)) {
    error = "\"Play\" on the level-start menu did not start the level";
    return false;
  }
  if (!RunUntilReady(error)) return false;
  CloseInstructions();
  return true;
}

std::optional<BoostOutcome> Scenario::UseBoost(BoostType boost, std::string& error) {
  BoostIcon* button = nullptr;
  for (const Ref<BoostIcon>& icon : level_->InGameBoosts)
    if (icon && icon->type == boost && icon->shown()) button = icon.get();
  if (!button) {
    error = fmt::format("the boost bar shows no {} on this level", BoostTypeName(boost));
    return std::nullopt;
  }
  BoostOutcome outcome{boost, Owned(runtime_.world(), boost), 0, BoostType::None};
  Press(&button->gameObject());
  outcome.shopOpened = CloseBoostShop();
  if (!RunUntilReady(error)) return std::nullopt;
  outcome.countAfter = Owned(runtime_.world(), boost);
  outcome.armed = level_->ActivatedBoostType();
  return outcome;
}

bool Scenario::CloseBoostShop() {
  GameObject* shop = FindChildOf(runtime_.world(), kGlobalCanvas, kBoostShop);
  if (!shop || !shop->activeSelf()) return false;
  shop->SendMessage(kCloseMenuOperation);
  runtime_.RunUntil([shop] { return !shop->activeSelf(); }, kMenuSeconds);
  return true;
}

std::optional<TapOutcome> Scenario::Tap(const SwapOrder& cell, std::string& error) {
  TapOutcome outcome{cell, level_->ActivatedBoostType(), BoostType::None};
  if (const Square* square = level_->GetSquare(cell.col, cell.row)) {
    const Vector2 screen = runtime_.world().WorldToScreen(square->transform().position());
    runtime_.PointerDown(screen);
    runtime_.RunFrame();
    runtime_.PointerUp(screen);
    runtime_.RunFrame();
  }
  if (!RunUntilReady(error)) {
    error += fmt::format(" after the tap at {},{}", cell.col, cell.row);
    return std::nullopt;
  }
  outcome.armedAfter = level_->ActivatedBoostType();
  return outcome;
}

}  // namespace m3
