/*
 * Sends a rocket up the first column when its object is enabled, destroying pieces on the way,
 * then searches for matches and disables the object. Each use of the board goes through Board(),
 * since the level may end during the flight.
 */
#include "battle/Rocket.h"

#include <algorithm>
#include <vector>

#include "battle/RocketPath.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

namespace {

constexpr float kFlightSeconds = 0.8f;
constexpr float kDepth = -3;

}  // namespace

void Rocket::WorkFor(MatchState& board) {
  board_ = &board;
  boardHost_ = board.host;
}

MatchState* Rocket::Board() const {
  return boardHost_ ? board_ : nullptr;
}

void Rocket::OnEnable() {
  MatchState* board = Board();
  if (!board || board->LastRaw.empty() || !board->LastRaw[0] || board->rocketXPos.empty()) return;
  gameObject().SetParent(board->LastRaw[0].get());
  const float columnX = board->rocketXPos[0];
  transform().SetLocalPosition({columnX, board->rocketYPos, kDepth});
  // The end lies beyond the column count: with maxCols at 9, y is 10.
  StartRoutine(
      RocketMoving({columnX, static_cast<float>(board->maxCols + 1), kDepth}, kFlightSeconds));
}

Routine Rocket::RocketMoving(Vector3 end, float time) {
  RocketPath path{transform().localPosition(), end, time};
  std::vector<Ref<Item>> column;
  if (MatchState* board = Board())
    for (Item* piece : board->GetColumn(0))
      column.emplace_back(piece);
  // The column is reversed so that index 0 is the bottom entry.
  std::reverse(column.begin(), column.end());

  // One entry a frame; an empty entry, or a piece gone already, is passed over.
  for (size_t next = 0; path.Flying(); ++next) {
    transform().SetLocalPosition(path.Advance(static_cast<float>(world().time().deltaTime)));
    if (next < column.size() && column[next]) column[next]->DestroyItem(true, "", false, false);
    co_await NextFrame();
  }

  transform().SetLocalPosition(end);
  if (MatchState* board = Board()) board->FindMatches();
  gameObject().SetActive(false);
}

}  // namespace m3
