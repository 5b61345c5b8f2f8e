#include "app/Scenario.h"

#include <algorithm>
#include <iterator>

#include "art/ArtKit.h"
#include "board/Square.h"
#include "match/BoardInvariants.h"
#include "match/Item.h"
#include "match/PossibleMoveSearch.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {

namespace {

// The report reads kinds, not pixels: small sprites build faster.
constexpr int kPieceSize = 32;
// The slide-in and the first fill take about a second; a board not playable by then is a fault.
constexpr double kStartTimeout = 5;
// The longest cascade of a real board settles in seconds; a minute means it never will.
constexpr double kSettleTimeout = 60;
// Far past the drag threshold, well short of the next cell.
constexpr float kDragLength = 0.5f;
constexpr int kDragSteps = 6;

Vector3 DragVector(const std::string& direction) {
  if (direction == "left") return {-kDragLength, 0, 0};
  if (direction == "right") return {kDragLength, 0, 0};
  if (direction == "up") return {0, kDragLength, 0};
  return {0, -kDragLength, 0};
}

bool Settled(const LevelManager& level) {
  return level.gameStatus() == GameState::Playing && !level.DragBlocked() && !level.itemIsfalling &&
         level.IsAllItemsFallDown();
}

std::vector<CascadeGroup> Groups(const std::vector<ItemGroup>& groups) {
  std::vector<CascadeGroup> step;
  for (const ItemGroup& group : groups) {
    CascadeGroup line;
    for (const Ref<Item>& piece : group) {
      if (!piece) continue;
      line.colour = piece->COLOR;
      if (piece->square) line.cells.emplace_back(piece->square->col, piece->square->row);
    }
    step.push_back(std::move(line));
  }
  return step;
}

using Cell = std::pair<int, int>;

// Three cells in a straight row or column, in any order.
bool InLine(Cell a, Cell b, Cell c) {
  std::array<Cell, 3> cells{a, b, c};
  std::sort(cells.begin(), cells.end());
  const auto step = [](Cell from, Cell to) {
    return Cell{to.first - from.first, to.second - from.second};
  };
  const Cell first = step(cells[0], cells[1]);
  return first == step(cells[1], cells[2]) && (first == Cell{1, 0} || first == Cell{0, 1});
}

// The swap that completes the line of a found move: one of its pieces steps into the cell that
// lines up with the other two.
std::optional<SwapOrder> SwapOf(const std::vector<Ref<Item>>& move) {
  if (move.size() != 3) return std::nullopt;
  std::array<Cell, 3> cells;
  for (size_t i = 0; i < 3; ++i) {
    if (!move[i] || !move[i]->square) return std::nullopt;
    cells[i] = {move[i]->square->col, move[i]->square->row};
  }
  static const std::pair<const char*, Cell> kSteps[] = {
      {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
  for (size_t mover = 0; mover < 3; ++mover) {
    const Cell& from = cells[mover];
    const Cell& rest1 = cells[(mover + 1) % 3];
    const Cell& rest2 = cells[(mover + 2) % 3];
    for (const auto& [name, step] : kSteps) {
      const Cell to{from.first + step.first, from.second + step.second};
      if (to != rest1 && to != rest2 && InLine(to, rest1, rest2))
        return SwapOrder{from.first, from.second, name};
    }
  }
  return std::nullopt;
}

}  // namespace

Scenario::Scenario(uint64_t seed, Services services) : runtime_(seed, services) {
  PaintArtKit(sprites_, kPieceSize);
  level_ = &CreateLevelController(runtime_.world(), sprites_);
}

Scenario::~Scenario() {
  LevelManager::THIS = nullptr;
}

bool Scenario::Start(int number, std::string& error) {
  // As a level opened for testing: the controller's first frame goes from the map straight into
  // the prepared level; closing the pre-play popup then builds it.
  Store& store = runtime_.world().store();
  store.SetInt("OpenLevel", number);
  store.SetInt("OpenLevelTest", 1);
  runtime_.RunFrame();
  if (level_->gameStatus() != GameState::PrepareGame) {
    error = "the level was not prepared";
    return false;
  }
  level_->gameStatus(GameState::WaitForPopup);
  if (!runtime_.RunUntil([&] { return Settled(*level_); }, kStartTimeout)) {
    error = "the board did not become playable";
    return false;
  }
  return true;
}

void Scenario::MakeEndless() {
  constexpr int kOutOfReach = 100000;
  level_->Limit = kOutOfReach;
  for (int32_t& count : level_->ingrCountTarget)
    if (count > 0) count += kOutOfReach;
  if (level_->TargetBlocks() > 0) level_->SetTargetBlocks(level_->TargetBlocks() + kOutOfReach);
}

bool Scenario::Ended() const {
  const GameState state = level_->gameStatus();
  return state == GameState::Win || state == GameState::GameOver || state == GameState::PreFailed;
}

bool Scenario::RunUntilSettled(SwapOutcome* outcome, std::string& error) {
  // Each cascade step sets the groups it destroys before its first wait.
  std::vector<Ref<Item>> lastStep;
  const bool settled = runtime_.RunUntil(
      [&] {
        // Groups of a finished cascade stay behind with their pieces gone.
        std::vector<Ref<Item>> pieces;
        for (const ItemGroup& group : level_->combinedItems)
          std::copy_if(group.begin(), group.end(), std::back_inserter(pieces),
                       [](const Ref<Item>& piece) { return static_cast<bool>(piece); });
        if (outcome && !pieces.empty() && pieces != lastStep) {
          outcome->steps.push_back(Groups(level_->combinedItems));
          lastStep = pieces;
        }
        return Settled(*level_) || Ended();
      },
      kSettleTimeout);
  if (!settled) error = "the board did not settle within a minute";
  return settled;
}

std::optional<SwapOutcome> Scenario::Swap(const SwapOrder& order, bool checkInvariants,
                                          std::string& error) {
  SwapOutcome outcome{order, false, {}, {}};
  if (const Square* cell = level_->GetSquare(order.col, order.row)) {
    const int movesBefore = level_->moveID;
    const Vector3 from = cell->transform().position();
    runtime_.Drag(from, from + DragVector(order.direction), kDragSteps);
    if (!RunUntilSettled(&outcome, error)) {
      error += " after the swap at " + std::to_string(order.col) + "," + std::to_string(order.row);
      return std::nullopt;
    }
    outcome.accepted = level_->moveID != movesBefore;
  }
  if (checkInvariants) outcome.invariants = CheckBoardInvariants(*level_);
  return outcome;
}

std::optional<SwapOutcome> Scenario::SearchedMove(bool checkInvariants, std::string& error) {
  PossibleMoveSearch search;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (search.FindMove()) {
      const std::optional<SwapOrder> order = SwapOf(search.nextMoveItems);
      if (!order) {
        error = "the move search found pieces that no single swap lines up";
        return std::nullopt;
      }
      return Swap(*order, checkInvariants, error);
    }
    ++reshuffles_;
    level_->NoMatches();
    if (!RunUntilSettled(nullptr, error)) {
      error += " after a reshuffle";
      return std::nullopt;
    }
  }
  error = "three reshuffles in a row left no move";
  return std::nullopt;
}

}  // namespace m3
