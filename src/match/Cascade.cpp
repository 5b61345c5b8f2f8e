#include <cstddef>

#include "board/Square.h"
#include "match/Item.h"
#include "match/LineFreeColour.h"
#include "match/MatchListener.h"
#include "match/MatchState.h"
#include "match/SettleWatch.h"
#include "match/SquarePieces.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace m3 {

namespace {

// Enough passes to bring a piece down the tallest board.
constexpr int kDropPasses = 20;
constexpr int kPraiseCombo = 3;
constexpr double kSettlePoll = 0.1;
// The refill's colours come from cells that are not the new pieces' neighbours, so with few
// colours a refill can rebuild the very lines it replaces, step after step, for ever. Past this
// many steps the new pieces take colours that line up with none of their neighbours.
constexpr int kStepsBeforeFreshColours = 10;

// Every piece in a cell of the board, columns from the left, rows from the bottom up.
template <class Visit>
void EachPieceBottomUp(const MatchState& level, Visit visit) {
  for (int col = 0; col < level.maxCols; ++col)
    for (int row = level.maxRows - 1; row >= 0; --row) {
      Square* cell = level.GetSquare(col, row);
      if (cell && !cell->IsNone() && cell->item) visit(*cell->item);
    }
}

// The refill's pieces are still falling into their cells, their colours chosen.
void GiveNewPiecesFreshColours(MatchState& level) {
  for (Item* piece : level.GetItems())
    if (piece && piece->justCreatedItem && piece->square &&
        piece->currentType == ItemsTypes::NONE && LinesUp(level, *piece, piece->COLOR))
      piece->SetColor(ColourWithoutLine(level, *piece, level.host->world().random()));
}

}  // namespace

void MatchState::FindMatches() {
  host->StartRoutine(FallingDown());
}

Routine MatchState::FindMatchDelay() {
  co_await WaitForSeconds(0.2);
  FindMatches();
}

Routine MatchState::FallingDown() {
  itemIsfalling = true;
  bool nearEmptySquareDetected = false;
  int combo = 0;
  SettleWatch watch(host->world().time().time);
  matchListener->CascadeStarted();
  for (Item* piece : GetItems())
    if (piece && piece->anim) piece->anim->StartPlayback();  // back to live animation
  co_await WaitForSeconds(0.1);
  for (;;) {
    // Find and destroy.
    combinedItems.clear();
    combinedItems = GetMatches(FindSeparating::NONE, 3);
    GiveCrossingPackage();
    if (!combinedItems.empty()) ++combo;
    const std::vector<ItemGroup> groups = combinedItems;
    for (const ItemGroup& group : groups) {
      ChooseCascadeSpecialPiece(group);
      for (const Ref<Item>& piece : group) {
        if (piece && piece->currentType != ItemsTypes::NONE) co_await WaitForSeconds(0.1);
        if (piece) piece->DestroyItem(true, "", false);
      }
    }
    // Destructions may queue more pieces while this runs.
    for (size_t at = 0; at < destroyAnyway.size(); ++at)
      if (Item* piece = destroyAnyway[at].get()) piece->DestroyItem(true, "", true);
    destroyAnyway.clear();
    if (lastDraggedItem) {
      GiveCrossingPackage();
      if (lastDraggedItem && lastDraggedItem->nextType != ItemsTypes::NONE)
        co_await WaitForSeconds(0.5);
      lastDraggedItem = nullptr;
    }

    // Drop into the gaps once every destruction has ended.
    while (!IsAllDestoyFinished()) {
      co_await WaitForSeconds(kSettlePoll);
      watch.Check(*this);
    }
    // A pass that moves nothing leaves nothing for the next.
    bool moved = true;
    for (int pass = 0; pass < kDropPasses && moved; ++pass) {
      moved = false;
      for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
          if (Square* cell = GetSquare(col, row)) moved = FallOut(*cell) || moved;
    }
    if (!nearEmptySquareDetected) co_await WaitForSeconds(0.2);

    // Land.
    CheckIngredient();
    EachPieceBottomUp(*this, [](Item& piece) { piece.StartFalling(); });
    co_await WaitForSeconds(0.2);

    // Refill.
    GenerateNewItems(true);
    host->StartRoutine(RegenMatches(true));
    co_await WaitForSeconds(0.1);
    if (combo > kStepsBeforeFreshColours) GiveNewPiecesFreshColours(*this);

    // Settle: diagonal slides into cells nothing above can fill, then once more while any line
    // or queued piece is left.
    while (!IsAllItemsFallDown()) {
      co_await WaitForSeconds(kSettlePoll);
      watch.Check(*this);
    }
    nearEmptySquareDetected = false;
    EachPieceBottomUp(*this, [&](Item& piece) {
      if (piece.GetNearEmptySquares()) nearEmptySquareDetected = true;
    });
    if (!destroyAnyway.empty()) nearEmptySquareDetected = true;
    if (GetMatches(FindSeparating::NONE, 3).empty() && !nearEmptySquareDetected) break;
    co_await WaitForSeconds(0.1);
    watch.Check(*this);
  }

  // A re-link may have left a piece behind in a cell that is no longer its own.
  for (Item* piece : GetItems())
    if (piece && (!piece->square || piece->square->item.get() != piece))
      host->world().Destroy(&piece->gameObject());
  SpreadThriving();
  // The board is still from here on; a flight still in the air checks the result when it lands.
  itemIsfalling = false;
  if (matchListener->PlayIsOn() && !ingredientFly()) matchListener->CheckWinLose();
  if (combo >= kPraiseCombo && matchListener->PlayIsOn() && !gratzWords.empty()) {
    const int word = host->world().random().Range(0, static_cast<int>(gratzWords.size()));
    if (GameObject* praise = gratzWords[static_cast<size_t>(word)].get()) praise->SetActive(true);
  }
  matchListener->DragBlocked(false);
  if (matchListener->PlayIsOn()) matchListener->CascadeSettledInPlay();
}

bool MatchState::IsAllItemsFallDown() const {
  if (matchListener->BonusIsRunning()) return true;
  for (GameObject* object : host->world().FindGameObjectsWithTag("Item")) {
    const Item* piece = object->GetComponent<Item>();
    if (!piece || piece->falling) return false;
  }
  return true;
}

void MatchState::CheckIngredient() {
  for (Square* cell : GetBottomRow())
    if (cell->item && cell->item->currentType == ItemsTypes::INGREDIENT)
      destroyAnyway.push_back(cell->item);
}

std::vector<Square*> MatchState::GetBottomRow() const {
  std::vector<Square*> bottom;
  for (int col = 0; col < maxCols; ++col)
    for (int row = maxRows - 1; row >= 0; --row) {
      Square* cell = GetSquare(col, row, true);
      if (cell && !cell->IsNone()) {
        bottom.push_back(cell);
        break;
      }
    }
  return bottom;
}

}  // namespace m3
