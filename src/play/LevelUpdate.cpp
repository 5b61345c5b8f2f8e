/*
 * Starts the controller and runs its frame: development keys first, then the back key, then
 * touches while the state is Playing. Start publishes the controller as THIS, which the frame code
 * reads back, before it enters the map state. A press marks the piece under the pointer as
 * dragged, and a release clears the mark on the piece then under the pointer.
 */
#include "ads/WebViewScreens.h"
#include "board/Square.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

Item* TouchedPiece(World& world) {
  // The pointer is in screen coordinates, so it is converted before the physics query. Callers
  // must test the result for null.
  const Vector3 point = world.ScreenToWorld(world.input().pointerPosition());
  BoxCollider2D* collider = world.physics().OverlapPoint(point.xy());
  return collider ? collider->gameObject().GetComponent<Item>() : nullptr;
}

}  // namespace

void LevelManager::Awake() {
  RegisterOperation("HideHintArrow", [this] { HideHintArrow(); });
  RegisterBattleOperations();
}

void LevelManager::Start() {
  THIS = this;
  Instance = this;
  // web-view screens: they take the flag from whichever controller is THIS
  LevelEndAd::levelComplete = [] { return THIS ? &THIS->levelComplete : nullptr; };
  if (!enableInApps)
    if (GameObject* gems = world().Find(kGemsLabel)) gems->SetActive(false);
  gameStatus(GameState::Map);
  // An earlier run is stopped first, so a second Start does not leave two generators going.
  StopRoutine(FlowerGenerator);
  FlowerGenerator = StartRoutine(InstantiateFlower());
  passLevelCounter = 0;
}

void LevelManager::Update() {
  DevelopmentKeys();
  if (BackKey()) return;
  if (THIS->gameStatus() != GameState::Playing) return;
  TouchStep();
  // Comes after TouchStep, so a lock first set here blocks presses from the next frame on.
  if (itemIsfalling) dragBlocked = true;
}

void LevelManager::DevelopmentKeys() {
  // They end a level at will: a player's game never has them.
  if (!developerKeys) return;
  const Input& input = world().input();
  if (input.GetKeyDown(Key::Space)) NoMatches();
  if (input.GetKeyDown(Key::W)) gameStatus(GameState::PreWinAnimations);
  if (input.GetKeyDown(Key::L)) Limit = 1;
  if (input.GetKeyDown(Key::M)) gameStatus(GameState::PreFailed);
}

bool LevelManager::BackKey() {
  if (!world().input().GetKeyUp(Key::Back)) return false;
  // With a help screen up the rest of the frame is skipped, so no touch reaches the board.
  if (IsShown(CurrentHelpScreen.get())) return true;
  if (THIS->gameStatus() == GameState::Playing) {
    const GameObject* tutorial = Level ? Level->FindChild(kTutorialManager) : nullptr;
    if (!IsShown(tutorial) && openPauseMenu) openPauseMenu();
    // False even after the menu was opened: Update tests the state again, and touches go on only
    // if it is still Playing.
    return false;
  }
  if (THIS->gameStatus() != GameState::Map) return false;
  static constexpr const char* kMapMenus[] = {kMenuPlay,    kGemsShop,     kBoostShop,
                                              kLiveShop,    kBoostWatchAd, kSettingsMenu,
                                              kRewardPopup, kTutorialPopup};
  bool menuShown = IsShown(FindChildOf(world(), kDailyRewardsWindow, kDailyRewardsCanvas));
  for (const char* menu : kMapMenus)
    if (IsShown(FindChildOf(world(), kGlobalCanvas, menu))) menuShown = true;
  if (menuShown) {
    Log::Write("Return");
    return true;
  }
  if (!IsShown(AlertPopup.get())) ShowPopup();
  return false;
}

void LevelManager::TouchStep() {
  const Input& input = world().input();
  if (input.pointerPressed()) {
    Item* piece = TouchedPiece(world());
    // A piece fading out after a reshuffle or being destroyed has left its cell already.
    const bool onBoard = piece && piece->square && piece->square->item.get() == piece;
    // BoostTap acts on the piece, so it is tried only once the lock and state tests pass. The wire
    // test comes after it: a wired piece cannot be dragged but can still take a boost.
    if (onBoard && !THIS->DragBlocked() && THIS->gameStatus() == GameState::Playing &&
        !BoostTap(*piece) && piece->square->type != SquareTypes::WIREBLOCK) {
      piece->dragThis = true;
      piece->mousePos = piece->GetMousePosition();
      piece->deltaPos = {};
    }
    if (onBoard && HandArmed()) HandTap(*piece);
  }
  if (input.pointerReleased()) {
    if (Item* piece = TouchedPiece(world())) {
      piece->dragThis = false;
      piece->switchDirection = {};
    }
  }
}

}  // namespace m3
