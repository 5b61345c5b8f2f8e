/*
 * Sets up two random roster characters for a normal level and makes the characters react when a
 * flying copy of a piece lands. SetUpCharacters fills the skeleton and properties references which
 * the movement, idle and reset methods use later, so those methods test them for null. FlyTheCandy
 * starts a routine whose landing leads to the reaction, the energy bonus and the win check. Idles
 * that follow a reaction are invoked on the host by the names bound in RegisterBattleOperations.
 */
#include <fmt/format.h>

#include <algorithm>

#include "battle/BattleState.h"
#include "battle/NormalPlayerProperties.h"
#include "board/LevelFileFields.h"
#include "match/Item.h"
#include "match/PieceFlight.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"

namespace m3 {

namespace {

constexpr float kSlotX = 100;
constexpr float kSlotHeight = 210;
constexpr float kLargeSlotHeight = 250;
constexpr double kReactionSeconds = 1;

// The properties sit on the same object as the skeleton. An empty entry, or an object without the
// component, gives null, so callers must test the result.
NormalPlayerProperties* PropertiesOf(const Ref<SkeletonAnimation>& skeleton) {
  return skeleton ? skeleton->gameObject().GetComponent<NormalPlayerProperties>() : nullptr;
}

// A reaction starts only from idle; the idle comes back a second later either way.
void React(Component& host, const Ref<SkeletonAnimation>& skeleton,
           const Ref<NormalPlayerProperties>& properties, const char* idleOperation) {
  // A second arrival during the move finds another animation playing and does not restart it.
  if (skeleton && properties && skeleton->currentAnimationName() == properties->idle)
    skeleton->SetAnimation(properties->matchMovement, false);
  host.Invoke(idleOperation, kReactionSeconds);
}

void QueueIdle(const Ref<SkeletonAnimation>& skeleton,
               const Ref<NormalPlayerProperties>& properties) {
  // Added behind the current animation rather than set in its place, so a move longer than the
  // one-second delay can finish first.
  if (skeleton && properties) skeleton->AddAnimation(properties->idle, true, 0);
}

}  // namespace

// The strings must match those passed to Invoke elsewhere, such as "Player1Idle" in
// CharacterMovement1 and "StartTouch" in unblockTouch. The callbacks capture this, so the battle
// state has to live as long as the host can call them.
void BattleState::RegisterBattleOperations() {
  Component& host = BattleHost();
  host.RegisterOperation("Player1Idle", [this] { Player1Idle(); });
  host.RegisterOperation("Player2Idle", [this] { Player2Idle(); });
  host.RegisterOperation("BossIdle", [this] { BossIdle(); });
  host.RegisterOperation("shakePlatform", [this] { shakePlatform(); });
  host.RegisterOperation("HideCrackScreen", [this] { HideCrackScreen(); });
  host.RegisterOperation("StartTouch", [this] { StartTouch(); });
}

void BattleState::SetUpCharacters() {
  LevelFields().isBossLevel = false;
  SetShown(BossPlayersParent, false);
  if (bossHealthBar) bossHealthBar->gameObject().SetActive(false);
  SetShown(NormalPlayersParent, true);
  HideAllNormalPlayers();

  // This is a reference to the member uniquNumbers, not a copy, which is why both ways out of this
  // method clear it.
  std::vector<int>& list = UniqueRandomInt(0, static_cast<int>(NormalPlayers.size()));
  if (list.size() < 2) {
    Log::Write("Fewer than two characters: none shown");
    list.clear();
    return;
  }
  const int f = list[0];
  const int g = list[1];
  Log::Write(fmt::format("p1Number {}", f));
  Log::Write(fmt::format("p2Number {}", g));
  // Numbers left here would be barred from the next draw. With a roster of two, a leftover 0 and 1
  // would keep that draw looping forever.
  list.clear();
  player1Skeleton = NormalPlayers[static_cast<size_t>(f)];
  player2Skeleton = NormalPlayers[static_cast<size_t>(g)];

  const bool largeScreen = LargeScreen();
  Log::Write(largeScreen ? "Its xtralarge Screen" : "Its normal Screen");
  const float height = largeScreen ? kLargeSlotHeight : kSlotHeight;
  if (position1) position1->transform().SetLocalPosition({-kSlotX, height, 0});
  if (position2) position2->transform().SetLocalPosition({kSlotX, height, 0});
  // The slot's local position is copied as it is, so character and slot line up only if their
  // parents share the same frame.
  if (player1Skeleton && position1)
    player1Skeleton->transform().SetLocalPosition(position1->transform().localPosition());
  if (player2Skeleton && position2)
    player2Skeleton->transform().SetLocalPosition(position2->transform().localPosition());

  p1Properties = PropertiesOf(player1Skeleton);
  p2Properties = PropertiesOf(player2Skeleton);
  // The scale has to be recorded before ShowPlayer, which may mirror it; otherwise ResetPlayer
  // would restore the mirrored scale.
  if (p1Properties) p1Properties->GetOriginalScale();
  if (p2Properties) p2Properties->GetOriginalScale();
  if (p1Properties) p1Properties->ShowPlayer(-1);
  if (p2Properties) p2Properties->ShowPlayer(1);

  const int level = LevelNumber();
  // Level 5 leaves remainder 2 and shows TopNormal2, level 4 leaves 1 and shows TopNormal1. A
  // multiple of three, such as 6, changes neither here.
  if (level % 3 == 2) {
    SetShown(TopNormal2, true);
    SetShown(TopNormal1, false);
  } else if (level % 3 == 1) {
    SetShown(TopNormal1, true);
    SetShown(TopNormal2, false);
  }
}

void BattleState::HideAllNormalPlayers() {
  for (const Ref<SkeletonAnimation>& player : NormalPlayers)
    if (NormalPlayerProperties* properties = PropertiesOf(player)) properties->HidePlayer();
  for (const Ref<GameObject>& background : TopBossBg)
    SetShown(background, false);
}

// Draws up to two distinct numbers from min up to but not including max, and appends them to the
// shared list. A range of 0 to 5 gives two numbers, 0 to 1 gives one, and an empty range none. The
// caller must start with a cleared list and clear it after use.
std::vector<int>& BattleState::UniqueRandomInt(int min, int max) {
  // A range with fewer than two numbers could never give two distinct ones.
  const int wanted = std::min(2, std::max(0, max - min));
  for (int drawn = 0; drawn < wanted; ++drawn) {
    int number = 0;
    do {
      number = BattleHost().world().random().Range(min, max);
    } while (std::find(uniquNumbers.begin(), uniquNumbers.end(), number) != uniquNumbers.end());
    Log::Write(fmt::format("UN - {}", number));
    uniquNumbers.push_back(number);
  }
  return uniquNumbers;
}

void BattleState::CharacterMovement1() {
  React(BattleHost(), player1Skeleton, p1Properties, "Player1Idle");
}

void BattleState::CharacterMovement2() {
  React(BattleHost(), player2Skeleton, p2Properties, "Player2Idle");
}

void BattleState::BothPlayerMovement() {
  CharacterMovement1();
  CharacterMovement2();
}

void BattleState::Player1Idle() {
  QueueIdle(player1Skeleton, p1Properties);
}

void BattleState::Player2Idle() {
  QueueIdle(player2Skeleton, p2Properties);
}

void BattleState::PlayIdleBoth() {
  Player1Idle();
  Player2Idle();
}

// Position and sprite are taken from the piece now, and the flight works only on the copy, so the
// piece itself may go meanwhile.
void BattleState::FlyTheCandy(GameObject& piece, bool isSpecial) {
  Component& host = BattleHost();
  SpriteRef sprite;
  if (const auto* renderer = piece.GetComponent<SpriteRenderer>()) sprite = renderer->sprite;
  // The copy of a special piece shows a random entry of its items list. Without an Item, or with
  // an empty list, it keeps the piece's own sprite.
  if (isSpecial) {
    if (const auto* item = piece.GetComponent<Item>(); item && !item->items.empty())
      sprite = item->items[static_cast<size_t>(
          host.world().random().Range(0, static_cast<int>(item->items.size())))];
  }
  GameObject& flyer = CreateFlyingCopy(host.world(), "CandyFlight", piece.transform().position(),
                                       sprite, kFlyingPieceScale);
  host.StartRoutine(StartAnimateOthers(&flyer));
}

Routine BattleState::StartAnimateOthers(Ref<GameObject> flyer) {
  World& world = BattleHost().world();
  FlightCount count(FlightsUnderWay());
  if (flyer) {
    if (auto* renderer = flyer->GetComponent<SpriteRenderer>())
      renderer->sortingOrder = kFlyingPieceOrder;
    const Vector3 from = flyer->transform().localPosition();
    const PieceFlight flight(from, others ? others->transform().position() : from, world.random());
    const double startTime = world.time().time;
    // Ends when the flight reports its end or the copy is destroyed early. Both ways lead to the
    // landing below, so the reaction and the energy are not lost with the copy.
    for (bool underWay = true; underWay && flyer;) {
      underWay = flight.Step(*flyer, world.time().time - startTime, world.time().deltaTime);
      co_await NextFixedStep();
    }
  }
  world.Destroy(flyer.get());
  // The flight is counted as landed before the reactions and the win check run.
  count.Land();
  if (LevelFields().isBossLevel)
    BossMovement();
  else
    BothPlayerMovement();
  BonusEffect();
  if (PlayIsOn()) CheckWinLose();
}

// Both references stay set afterwards; only the placement, scale and visibility of the two
// characters are reset.
void BattleState::ResetNormalValue() {
  if (p1Properties) p1Properties->ResetPlayer();
  if (p2Properties) p2Properties->ResetPlayer();
}

}  // namespace m3
