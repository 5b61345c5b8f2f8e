#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "battle/BattleState.h"
#include "battle/RocketPath.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

namespace {

constexpr float kFlightSeconds = 0.8f;
constexpr double kStepSeconds = 0.05;
// In front of the pieces.
constexpr float kDepth = -3;

}  // namespace

void BattleState::EnableRocket(int x, int /*y*/, Item* /*item*/) {
  MatchState& board = Match();
  const bool onBoard = x >= 0 && static_cast<size_t>(x) < board.rocketXPos.size() &&
                       !board.LastRaw.empty() && board.LastRaw[0] && board.GameField;
  GameObject* rocket = onBoard ? BattleHost().world().Instantiate(
                                     RocketEffectPrefab, board.GameField->transform().position())
                               : nullptr;
  if (!rocket) {
    // The caller has blocked input: the cascade gives it back as after a flight.
    Log::Write(fmt::format("No rocket for column {}", x));
    board.FindMatches();
    return;
  }
  ++rocketsFired;
  rocket->SetActive(true);
  rocket->SetParent(board.GameField.get(), true);
  const float columnX = board.rocketXPos[static_cast<size_t>(x)];
  rocket->transform().SetLocalPosition(
      {columnX, board.LastRaw[0]->transform().localPosition().y, kDepth});
  const Vector3 end(columnX, static_cast<float>(board.maxCols), kDepth);
  // An earlier rocket flies on: each clears its own column.
  RocketCoroutine = BattleHost().StartRoutine(RocketMoving(end, kFlightSeconds, x, 0, rocket));
}

Routine BattleState::RocketMoving(Vector3 end, float time, int x, int /*y*/,
                                  Ref<GameObject> rocket) {
  if (!rocket) co_return;
  MatchState& board = Match();
  World& world = BattleHost().world();
  RocketPath path{rocket->transform().localPosition(), end, time};

  // The column's pieces from the bottom up; the highest is the one whose row goes last.
  std::vector<Ref<Item>> pieces;
  for (Item* piece : board.GetColumn(x))
    if (piece) pieces.emplace_back(piece);
  const Ref<Item> topPiece = pieces.empty() ? Ref<Item>() : pieces.front();
  std::reverse(pieces.begin(), pieces.end());
  size_t counter = 0;
  int fakeCount = 0;
  const int maxCounter = 3 * board.maxRows;

  while (path.Flying()) {
    const Vector3 at = path.Advance(static_cast<float>(world.time().deltaTime));
    rocket->transform().SetLocalPosition(at);
    co_await WaitForSeconds(kStepSeconds);
    // Gone with its board: the level is over and there is nothing left to clear.
    if (!rocket) co_return;
    if (counter + 1 >= pieces.size()) {
      // A top piece that withstands the row keeps it burning.
      if (topPiece) topPiece->DestroyHorizontalRocket();
      if (++fakeCount >= maxCounter) break;
    } else {
      // A piece that is gone already counts as destroyed.
      if (const Ref<Item>& piece = pieces[counter]) piece->DestroyItem(true, "", false, false);
      fakeCount = static_cast<int>(counter);
      ++counter;
    }
  }

  rocket->transform().SetLocalPosition(end);
  rocket->SetActive(false);
  board.FindMatches();
  world.Destroy(rocket.get());
}

}  // namespace m3
