/*
 * Drives a boost's button: its count comes from the store under the boost's name, and child
 * objects show its check, plus and lock marks. ActivateBoost decides what a use of the button
 * does: release the armed boost, open the shop when none is left, arm the boost, or pick it for a
 * level. The armed boost and the picked amounts live in the level manager, so the icons share
 * them, while the check flag belongs to each icon.
 */
#include "play/BoostIcon.h"

#include <fmt/format.h>

#include "ads/AdController.h"
#include "ads/WebViewScreens.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr int kPackagesPicked = 5;
constexpr int kStripesPicked = 5;
constexpr int kColourBombsPicked = 1;
constexpr int kDemoLevels = 2;

// These three are picked by setting an amount on the level and checking the icon; the others
// become the level's armed boost.
bool PreLevel(BoostType type) {
  return type == BoostType::Packages || type == BoostType::Stripes ||
         type == BoostType::Colorful_bomb;
}

}  // namespace

void BoostIcon::OnEnable() {
  LevelManager* level = LevelManager::THIS.get();
  // An object of this name is left alone; otherwise it would be switched off below whenever
  // enableInApps is off.
  if (gameObject().name() == "Main Camera" || !level) return;
  if (level->gameStatus() == GameState::Map)
    ShowChild(kCheckPath, false);
  else if (!level->enableInApps)
    gameObject().SetActive(false);
}

void BoostIcon::Update() {
  if (!boostCount) return;
  const int count = world().store().GetInt(BoostTypeName(type));
  boostCount->text = std::to_string(count);
  // A checked icon keeps its plus as it was, even if the count drops to zero.
  if (!check) ShowPlus(count < 1);
}

void BoostIcon::InitBoost() {
  ShowChild(kCheckPath, false);
  ShowChild(kCountPath, true);
  // The amounts are shared by the icons: one call clears all three, whatever this icon's type, but
  // only this icon's check mark. Called after another icon was picked, it drops that pick.
  if (LevelManager* level = LevelManager::THIS.get())
    level->BoostColorfullBomb = level->BoostPackage = level->BoostStriped = 0;
  check = false;
}

void BoostIcon::Check() {
  check = true;
  ShowChild(kCheckPath, true);
}

void BoostIcon::UnCheckBoost() {
  // Leaves this icon's check flag and mark as they are; the unlocking goes through the level.
  if (LevelManager* level = LevelManager::THIS.get()) level->UnLockBoosts();
}

void BoostIcon::LockBoost() {
  ShowChild(kLock, true);
}

void BoostIcon::UnLockBoost() {
  ShowChild(kLock, false);
}

bool BoostIcon::IsLocked() const {
  // An icon without a lock child counts as unlocked.
  const GameObject* lock = gameObject().FindChild(kLock);
  return lock && lock->activeSelf();
}

int BoostIcon::BoostCount() const {
  // What the label shows, without waiting for the frame that writes it: a count just bought or
  // granted counts at once.
  return world().store().GetInt(BoostTypeName(type));
}

void BoostIcon::OpenBoostShop(BoostType boostType) {
  SoundBase::Play(&SoundBase::click);
  if (GameObject* shop = FindChildOf(world(), kGlobalCanvas, kBoostShop))
    shop->SendMessage(SetBoostOperation(boostType));
  // web-view screens: the level popup's page would cover the shop
  if (const AdController* ads = AdController::controller.get(); ads && ads->showHtmlAd)
    if (auto* popup = FindHtmlScreen<WebViewPopup>(world(), kLevelPopup)) popup->HidePopupHtml();
}

void BoostIcon::ShowPlus(bool show) {
  if (GameObject* indicator = gameObject().FindChild(kIndicator))
    if (GameObject* plus = indicator->FindChild(kPlus)) plus->SetActive(show);
}

void BoostIcon::ActivateBoost() {
  LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  // The armed boost's own button unlocks the others and stays armed.
  if (level->ActivatedBoost() == this) {
    UnCheckBoost();
    return;
  }
  // Comes after the test for the armed boost, so the armed button still answers when it is locked
  // or checked.
  if (IsLocked() || check) return;
  const GameState state = level->gameStatus();
  if (state != GameState::Playing && state != GameState::Map) return;
  // The count is read straight from the store, so an icon without a label can be used too. This
  // method only tests it and does not lower it itself.
  if (BoostCount() < 1) {
    OpenBoostShop(type);
    return;
  }
  if (!PreLevel(type)) {
    // The first-time demos of the first levels teach a boost while the board is held: arming
    // closes the demo and lets play go on.
    if (level->currentLevel <= kDemoLevels && IsShown(level->CurrentHelpScreen.get())) {
      level->ActivatedBoost(this);
      Log::Write(fmt::format("Type activated{}", BoostTypeName(type)));
      level->HideDemoInstruction();
    } else if (!level->DragBlocked()) {
      // Reached only while dragging is free: with the board held and no demo shown in the first
      // levels, the call arms nothing.
      level->ActivatedBoost(this);
      Log::Write(fmt::format("Type activated{}", BoostTypeName(type)));
    }
    return;
  }
  switch (type) {
    case BoostType::Colorful_bomb:
      // The amount is set, not added to, so picking again could not pile it up.
      level->BoostColorfullBomb = kColourBombsPicked;
      Log::Write(fmt::format("Type bomb {}", BoostTypeName(type)));
      break;
    case BoostType::Packages:
      level->BoostPackage = kPackagesPicked;
      Log::Write(fmt::format("Type package{}", BoostTypeName(type)));
      break;
    // Only stripes get here, since PreLevel lets three types through and two have their own case.
    // A type added to PreLevel needs a case as well, or it would be picked as stripes.
    default:
      level->BoostStriped = kStripesPicked;
      Log::Write(fmt::format("Type stripe {}", BoostTypeName(type)));
      break;
  }
  // From here on another call stops at the check test above, until InitBoost clears the flag.
  Check();
}

void BoostIcon::ShowChild(const char* path, bool shown) {
  if (GameObject* child = gameObject().FindChild(path)) child->SetActive(shown);
}

}  // namespace m3
