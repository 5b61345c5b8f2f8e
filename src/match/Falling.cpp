/*
 * Moves pieces down the board in two stages: the links between piece and cell change at once, then
 * a routine carries the object to its new place. The cascade calls FallOut in passes until nothing
 * moves and then StartFalling for each piece. Once all have landed, GetNearEmptySquares tries
 * diagonal slides. The `falling` flag is what the cascade waits on.
 */
#include "board/BoardState.h"
#include "board/Square.h"
#include "match/Item.h"
#include "match/SquarePieces.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr float kFallStartSpeed = 10;
constexpr float kFallAcceleration = 0.2f;  // per fixed step
// A piece this close to its cell snaps there: no motion, no landing.
constexpr float kLandingDistance = 0.5f;
const Vector3 kBack{0, 0, -1};

Square* FreeCell(const BoardState& board, int col, int row) {
  Square* cell = board.GetSquare(col, row, true);
  return cell && cell->CanGoInto() && !cell->item ? cell : nullptr;
}

}  // namespace

// Moves the piece one cell per call, or past a gap, and returns whether it moved, which tells the
// cascade to make another pass.
bool FallOut(Square& square) {
  if (!square.item) return false;
  const BoardState& board = *square.board;
  Square* below = square.GetNeighborBottom();
  if (!below) return false;
  if (below->IsNone()) {
    below = nullptr;
    // Row + 1 is known to be a gap, so the search starts at row + 2: from row 2, with rows 3 and 4
    // gaps, the piece lands in row 5.
    for (int next = square.row + 2; next < board.maxRows && !below; ++next) {
      Square* cell = board.GetSquare(square.col, next);
      if (cell && !cell->IsNone()) below = cell;
    }
    if (!below) return false;
  }
  if (!below->CanGoInto() || below->item) return false;
  square.item->CheckNeedToFall(*below);
  return true;
}

void Item::CheckNeedToFall(Square& _square) {
  // The old cell is cleared only if it still holds this piece, and before `square` changes. The
  // new cell must be empty, as its link is overwritten; the callers here check that.
  if (square && square->item.get() == this) square->item = nullptr;
  _square.item = this;
  square = &_square;
}

void Item::StartFalling() {
  if (!falling) StartRoutine(FallingCor(square, true));
}

Routine Item::FallingCor(Ref<Square> _square, bool animate) {
  falling = true;
  const double startTime = world().time().time;
  const Vector3 startPos = transform().position();
  const float distance = Vector3::Distance(startPos, _square->transform().position());
  if (distance > kLandingDistance) {
    float speed = kFallStartSpeed;
    float progress = 0;
    while (progress < 1 && _square) {
      speed += kFallAcceleration;
      // Speed applies to the whole time since the start: 0.25 seconds at speed 12 over a distance
      // of 4 gives 0.75 of the way.
      progress = static_cast<float>(world().time().time - startTime) * speed / distance;
      transform().SetPosition(
          Vector3::Lerp(startPos, _square->transform().position() + kBack * 0.2f, progress));
      co_await NextFixedStep();
    }
    if (animate) {
      if (anim) anim->SetTrigger("stop");
      SoundBase::PlayOneOf(&SoundBase::drop);
    }
  }
  falling = false;
  // Ends the piece's time as a new one; a snapshot taken while onlyFalling is set no longer counts
  // it in lines.
  justCreatedItem = false;
}

bool Item::GetNearEmptySquares() {
  const BoardState& board = *square->board;
  bool slid = false;
  const auto slide = [&](int colStep) {
    if (square->row >= board.maxRows - 1 || (colStep < 0 && square->col < 1)) return;
    const int col = square->col + colStep;
    // Both the cell beside and the one below that must be free: from (3, 4) to the right, (4, 4)
    // and (4, 5), landing in (4, 5).
    if (!FreeCell(board, col, square->row)) return;
    Square* target = FreeCell(board, col, square->row + 1);
    if (!target) return;
    CheckNeedToFall(*target);
    StartRoutine(FallingCor(target, true));
    slid = true;
  };
  // Right is tried first; the left try then starts from wherever the piece is now.
  slide(1);
  slide(-1);
  return slid;
}

}  // namespace m3
