/*
 * Turns a drag on a piece into a swap with the neighbouring cell. DragStep measures the pointer's
 * travel, SwitchDirection picks the neighbour from it and starts Switching, which exchanges the
 * cells' pieces, counts the lines this makes and slides both pieces across. An accepted swap goes
 * on to special pieces, special pairs and the cascade; a refused one is undone and slides back.
 * The drag's state lives in the piece's own fields until ResetDrag clears them.
 */
#include <cmath>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchListener.h"
#include "match/MatchState.h"
#include "match/SquarePieces.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// A drag shorter than this (world units) picks no direction yet.
constexpr float kDragThreshold = 0.1f;
constexpr float kSwapSpeed = 5;
// The pieces pass each other slightly in front of the board, the moved one in front.
constexpr float kMovedDepth = 0.3f;
constexpr float kOtherDepth = 0.2f;
const Vector3 kBack{0, 0, -1};

bool Is(const Item& piece, ItemsTypes type) {
  return piece.currentType == type;
}
bool Either(const Item& a, const Item& b, ItemsTypes type) {
  return Is(a, type) || Is(b, type);
}

// The size of the line of three or more through the cell, 0 when there is none. It reads the
// pieces the cells hold now, so a swap must be in the cells first.
int LineAt(MatchState& match, Square& cell) {
  return static_cast<int>(FindMatchesAround(match, cell, FindSeparating::NONE, 3).size());
}

bool Striped(const Item& piece) {
  return Is(piece, ItemsTypes::HORIZONTAL_STRIPPED) || Is(piece, ItemsTypes::VERTICAL_STRIPPED);
}

// SwapsCount comes before everything, the armed hand included. An ingredient may pair with a plain
// or striped piece but not with a bomb or a package, even when the swap makes a line.
bool Refused(const MatchListener& level, const Item& moved, const Item& other, int matchesHere,
             int matchesInNeithborItem) {
  if (!level.SwapsCount()) return true;
  // An armed hand lets any swap through.
  if (matchesHere <= 0 && matchesInNeithborItem <= 0 && !level.HandArmed()) return true;
  if (!Either(moved, other, ItemsTypes::INGREDIENT)) return false;
  return Either(moved, other, ItemsTypes::BOMB) || Either(moved, other, ItemsTypes::PACKAGE);
}

}  // namespace

void Item::CombineSpecialPair(Item& other) {
  if (!Either(*this, other, ItemsTypes::INGREDIENT)) {
    CheckChocoBomb(this, &other);
    // With two bombs the first call has already handled the pair; the reverse call would set off
    // the double bomb again.
    if (!(Is(*this, ItemsTypes::BOMB) && Is(other, ItemsTypes::BOMB))) CheckChocoBomb(&other, this);
  }
  // One piece clears its row and the other its column, whichever way each is striped.
  if (Striped(*this) && Striped(other)) {
    DestroyHorizontal();
    other.DestroyVertical();
  }
  CheckPackageAndStripped(this, &other);
  CheckPackageAndStripped(&other, this);
  CheckPackageAndPackage(this, &other);
  CheckPackageAndPackage(&other, this);
}

void Item::DragStep() {
  if (!dragThis) return;
  // The difference is mousePos minus the present pointer, so it points against the drag: moving
  // from x 2.0 to 2.5 gives -0.5, and SwitchDirection answers with the right-hand neighbour.
  deltaPos = mousePos - GetMousePosition();
  // Once a direction is picked it stays until ResetDrag, so one drag cannot start a second swap.
  if (switchDirection == Vector3{}) SwitchDirection(deltaPos);
}

Vector3 Item::GetMousePosition() const {
  return world().ScreenToWorld(world().input().pointerPosition());
}

void Item::SwitchDirection(Vector3 delta) {
  deltaPos = delta;
  if (delta.Magnitude() <= kDragThreshold) return;
  const float dx = std::fabs(delta.x);
  const float dy = std::fabs(delta.y);
  // An exact diagonal sets neither axis; the direction stays zero, no cell is chosen and the next
  // drag step tries again.
  if (dx > dy) {
    switchDirection = {delta.x > 0 ? 1.0f : -1.0f, 0, 0};
  } else if (dx < dy) {
    switchDirection = {0, delta.y > 0 ? 1.0f : -1.0f, 0};
  }
  if (!square) return;
  Square* cell = nullptr;
  if (switchDirection.x > 0) {
    cell = square->GetNeighborLeft();
  } else if (switchDirection.x < 0) {
    cell = square->GetNeighborRight();
  } else if (switchDirection.y > 0) {
    cell = square->GetNeighborBottom();
  } else if (switchDirection.y < 0) {
    cell = square->GetNeighborTop();
  }
  if (!cell) return;
  neighborSquare = cell;
  switchItem = cell->item;
  if (switchItem && cell->CanGoOut()) StartRoutine(Switching());
}

void Item::ResetDrag() {
  dragThis = false;
  switchDirection = {};
  neighborSquare = nullptr;
  switchItem = nullptr;
}

Routine Item::Switching() {
  // Held in local references because the fields may change or be reset while the routine waits; an
  // empty reference later tells that the object has gone.
  Ref<Square> target = neighborSquare;
  Ref<Square> home = square;
  Ref<Item> other = switchItem;
  if (!match || !match->matchListener || switchDirection == Vector3{} || !target || !home ||
      !other) {
    ResetDrag();
    co_return;
  }
  // The level outlives its pieces, so these hold across the waits.
  MatchState& board = *match;
  MatchListener& level = *board.matchListener;
  level.DragBlocked(true);

  // The cells take their new pieces before the slide because the line search reads the cells. The
  // pieces' own square fields keep the old cells until the swap is accepted.
  target->item = this;
  home->item = other;
  const int matchesInThisItem = LineAt(board, *target);
  const int matchesInNeithborItem = LineAt(board, *home);
  const int matchesHere =
      MatchState::MatchesHere(*this, *other, matchesInThisItem, matchesInNeithborItem);

  const Vector3 startPos = transform().position();
  const Vector3 targetPos = target->transform().position();
  const bool horizontalSwap =
      std::fabs(startPos.x - targetPos.x) > std::fabs(startPos.y - targetPos.y);
  bool backMove = false;
  // At most two rounds: the way there and, after a refusal, the way back.
  for (;;) {
    const double startTime = world().time().time;
    float distCovered = 0;
    while (distCovered < 1) {
      // At speed 5 the fraction reaches 1 after 0.2 seconds, whatever the distance.
      distCovered = static_cast<float>(world().time().time - startTime) * kSwapSpeed;
      const Vector3 movedFar = targetPos + kBack * kMovedDepth;
      const Vector3 otherFar = targetPos + kBack * kOtherDepth;
      transform().SetPosition(backMove ? Vector3::Lerp(movedFar, startPos, distCovered)
                                       : Vector3::Lerp(startPos, movedFar, distCovered));
      if (other)
        other->transform().SetPosition(backMove ? Vector3::Lerp(startPos, otherFar, distCovered)
                                                : Vector3::Lerp(otherFar, startPos, distCovered));
      co_await NextFixedStep();
    }
    // Ends the way back, and also a swap whose other piece or cell vanished during the slide.
    if (backMove || !other || !target || !home) break;

    if (!Refused(level, *this, *other, matchesHere, matchesInNeithborItem)) {
      // A swap the hand lets through costs the hand, not a move.
      if (level.HandArmed())
        level.ReleaseHand();
      else
        level.CountMove();
      // The pieces' squares must match the cells again before the calls below, since the special
      // pairs work from the square of each piece.
      other->square = home;
      square = target;
      board.ChooseSwapSpecialPiece(*this, *other, matchesInThisItem, matchesInNeithborItem,
                                   horizontalSwap);
      CombineSpecialPair(*other);
      // Two colour bombs start their own cascade when their sweep ends.
      if (!(Is(*this, ItemsTypes::BOMB) && Is(*other, ItemsTypes::BOMB))) board.FindMatches();
      ResetDrag();
      co_return;  // the cascade keeps the lock until the board settles
    }
    // Only the cells need undoing; the pieces' square fields were never changed.
    target->item = other;
    home->item = this;
    backMove = true;
    SoundBase::Play(&SoundBase::wrongMatch);
  }
  // Reached after a slide back or a broken-off swap, where no cascade follows to release the lock.
  level.DragBlocked(false);
  ResetDrag();
}

}  // namespace m3
