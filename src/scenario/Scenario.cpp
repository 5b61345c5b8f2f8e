#include "scenario/Scenario.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "battle/AI.h"
#include "board/Square.h"
#include "match/BoardInvariants.h"
#include "match/Item.h"
#include "match/PossibleMoveSearch.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scenario/SwapCandidates.h"
#include "scene/GameScene.h"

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
// The bonus takes a few seconds per special piece on the board; beyond this it never ends. A
// timed level runs out its clock first.
constexpr int kResultSeconds = 300;
// A level the reader accepts has room for a move, so a reshuffle finds one sooner or later; with
// four cells of room and six colours about one board in thirty-six has it. Only a board that lost
// its room in play reshuffles for ever.
constexpr int kMostReshufflesInARow = 500;
// The opponent searches a still board a second after it settled.
constexpr double kReshuffleTimeout = 5;
// The offer to continue closes within a second of the press.
constexpr double kGiveUpTimeout = 5;

Vector3 DragVector(const std::string& direction) {
  if (direction == "left") return {-kDragLength, 0, 0};
  if (direction == "right") return {kDragLength, 0, 0};
  if (direction == "up") return {0, kDragLength, 0};
  return {0, -kDragLength, 0};
}

// Nothing moves on the board and input is free.
bool BoardStill(const LevelManager& level) {
  return !level.DragBlocked() && !level.itemIsfalling && level.IsAllItemsFallDown();
}

// Ready for the next move. A level with its moves or seconds spent waits for its result instead.
// Every game of a sweep is laid out with the same sprites: they are sized once in a process.
const SpriteLibrary& SizedSprites() {
  static const SpriteLibrary sprites = [] {
    SpriteLibrary sized;
    SizeArtKit(sized, kPieceSize);
    return sized;
  }();
  return sprites;
}

bool Settled(const LevelManager& level) {
  return level.gameStatus() == GameState::Playing && level.Limit > 0 && BoardStill(level);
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

// Rows count from the top.
constexpr std::pair<const char*, Cell> kSteps[] = {
    {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};

// The cell a swap's piece moves into.
Cell Destination(const SwapOrder& order) {
  for (const auto& [name, step] : kSteps)
    if (order.direction == name) return {order.col + step.first, order.row + step.second};
  return {order.col, order.row};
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

// "C,R" for the messages.
std::string SwapPlace(const SwapOrder& order) {
  return std::to_string(order.col) + "," + std::to_string(order.row);
}

bool SamePair(const SwapOrder& a, const SwapOrder& b) {
  const Cell fromA{a.col, a.row};
  const Cell fromB{b.col, b.row};
  return (fromA == fromB && Destination(a) == Destination(b)) ||
         (fromA == Destination(b) && Destination(a) == fromB);
}

}  // namespace

float EnergyFill(const LevelManager& level) {
  return level.Energy ? level.Energy->fillAmount() : 0;
}

Scenario::Scenario(uint64_t seed, Services services, std::optional<SimulatedAdsSettings> ads)
    : runtime_(seed, services) {
  // ad networks
  ads_ = std::make_unique<SimulatedAds>(runtime_.world(),
                                        ads.value_or(SimulatedAdsSettings::NeverFill(seed)));
  ads_->Attach();
  level_ = &BuildGameScene(runtime_.world(), SizedSprites(), nullptr);
  WatchAds();  // ad networks
}

int Scenario::reshuffles() const {
  const AI* opponent = level_->opponent.get();
  return opponent ? opponent->reshufflesAsked : 0;
}

Scenario::Scenario(LevelManager& playing) : runtime_(0), level_(&playing), ownsScene_(false) {}

Scenario::~Scenario() {
  if (ownsScene_) LevelManager::THIS = nullptr;
}

bool Scenario::Start(int number, std::string& error) {
  // As a level opened for testing: the controller's first frame goes from the map straight into
  // the prepared level; the pre-play popup closes itself and the board is built.
  Store& store = runtime_.world().store();
  store.SetInt("OpenLevel", number);
  store.SetInt("OpenLevelTest", 1);
  runtime_.RunFrame();
  if (level_->gameStatus() != GameState::PrepareGame) {
    error = "the level was not prepared";
    return false;
  }
  if (!runtime_.RunUntil([&] { return Settled(*level_); }, kStartTimeout)) {
    error = "the board did not become playable";
    return false;
  }
  CloseInstructions();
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
  return HasResult() || state == GameState::PreFailed || state == GameState::PreWinAnimations;
}

bool Scenario::HasResult() const {
  const GameState state = level_->gameStatus();
  return state == GameState::Win || state == GameState::GameOver;
}

bool Scenario::RunToResult(std::string& error) {
  for (;;) {
    const int timeout =
        kResultSeconds + (level_->limitType == LIMIT::TIME ? std::max(level_->Limit, 0) : 0);
    // A moves level that has settled in play waits on a move that will not come.
    const bool stopped = runtime_.RunUntil(
        [this] {
          return HasResult() || level_->gameStatus() == GameState::PreFailed ||
                 (level_->limitType == LIMIT::MOVES && Settled(*level_));
        },
        timeout);
    if (!stopped) {
      error = "the level had no result after " + std::to_string(timeout) + " s";
      return false;
    }
    if (HasResult()) return true;
    if (level_->gameStatus() != GameState::PreFailed) {
      error = "the level still plays with " + std::to_string(level_->Limit) +
              " moves left after the moves given";
      return false;
    }
    if (!GiveUp(error)) return false;
  }
}

bool Scenario::Press(const GameObject* button) {
  const RectTransform* area = IsShown(button) && button->GetComponent<Button>()
                                  ? button->GetComponent<RectTransform>()
                                  : nullptr;
  if (!area) return false;
  const Rect rect = area->screenRect();
  const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  runtime_.PointerDown(centre);
  runtime_.RunFrame();
  runtime_.PointerUp(centre);
  runtime_.RunFrame();
  return true;
}

void Scenario::CloseInstructions() {
  for (const Ref<GameObject>& screen : {level_->CurrentHelpScreen, level_->InstructionPanel})
    if (IsShown(screen.get())) Press(screen->FindChild(kOkButton));
}

bool Scenario::GiveUp(std::string& error) {
  const std::string name = kChildPath<kGlobalCanvas, kPreFailed, kGiveUpButton>;
  if (!Press(FindChildOf(runtime_.world(), kGlobalCanvas, kChildPath<kPreFailed, kGiveUpButton>))) {
    error = "the level waits on the offer to continue: there is no button \"" + name +
            "\" to give up with";
    return false;
  }
  // The level state changes at the press; the offer is gone once it has shrunk away.
  const Ref<GameObject> offer = FindChildOf(runtime_.world(), kGlobalCanvas, kPreFailed);
  if (!runtime_.RunUntil(
          [&] { return level_->gameStatus() != GameState::PreFailed && !IsShown(offer.get()); },
          kGiveUpTimeout)) {
    error = "pressing \"" + name + "\" did not close the offer to continue";
    return false;
  }
  return true;
}

bool Scenario::RunUntilReady(std::string& error) {
  if (runtime_.RunUntil([&] { return Settled(*level_) || Ended(); }, kSettleTimeout)) return true;
  error = "the board did not settle within a minute";
  return false;
}

bool Scenario::RunUntilSettled(SwapOutcome* outcome, std::string& error,
                               std::optional<SwapOrder> swapped) {
  // While a swap slides, its cells already name the pieces' places to be.
  const auto swapResolved = [&] {
    if (!swapped) return true;
    const auto [col, row] = Destination(*swapped);
    for (const Square* cell :
         {level_->GetSquare(swapped->col, swapped->row), level_->GetSquare(col, row)})
      if (cell && cell->item && cell->item->square.get() != cell) return false;
    return true;
  };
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
        return Settled(*level_) || (Ended() && swapResolved());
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
    if (!RunUntilSettled(&outcome, error, order)) {
      error += " after the swap at " + SwapPlace(order);
      return std::nullopt;
    }
    outcome.accepted = level_->moveID != movesBefore;
  }
  if (checkInvariants) {
    // The rules hold on a still board; the move that ended the level may still be cascading.
    if (!runtime_.RunUntil([&] { return BoardStill(*level_); }, kSettleTimeout)) {
      error = "the board did not settle within a minute after the swap at " + SwapPlace(order);
      return std::nullopt;
    }
    outcome.invariants = CheckBoardInvariants(*level_);
  }
  return outcome;
}

std::optional<FireOutcome> Scenario::Fire(std::string& error) {
  // The pieces still flying to the characters or the boss fill the bar first.
  if (!runtime_.RunUntil([&] { return level_->FlightsUnderWay() == 0 && !level_->isEnergyInc; },
                         kSettleTimeout)) {
    error = "the energy bar was still filling a minute later";
    return std::nullopt;
  }
  FireOutcome outcome{false, EnergyFill(*level_), level_->moveID};
  if (level_->gameStatus() != GameState::Playing || !Press(level_->RedFlash.get())) return outcome;
  outcome.fired = true;
  // Input comes back half a second after the last throw has landed.
  if (!runtime_.RunUntil(
          [&] { return Ended() || (Settled(*level_) && !level_->IsInvoking("StartTouch")); },
          kSettleTimeout)) {
    error = "the board did not settle within a minute after firing the energy";
    return std::nullopt;
  }
  return outcome;
}

std::optional<SwapOutcome> Scenario::SearchedMove(bool checkInvariants, std::string& error) {
  PossibleMoveSearch search(*level_);
  int inARow = 0;
  while (inARow < kMostReshufflesInARow) {
    if (search.FindMove()) {
      const std::optional<SwapOrder> order = SwapOf(search.nextMoveItems);
      if (!order) {
        error = "the move search found pieces that no single swap lines up";
        return std::nullopt;
      }
      std::optional<SwapOutcome> outcome = Swap(*order, checkInvariants, error);
      // A level that ended while the swap slid refuses it, whatever the search saw.
      if (!outcome || outcome->accepted || Ended()) return outcome;
      // The search looks at colours only; the swap may still refuse the pair it found (a
      // package or a bomb with an ingredient). Then another swap that lines up is played.
      ++refusedSearchMoves_;
      for (const SwapOrder& next : LineMakingSwaps(*level_)) {
        if (SamePair(next, *order)) continue;
        outcome = Swap(next, checkInvariants, error);
        if (!outcome || outcome->accepted || Ended()) return outcome;
      }
      return outcome;
    }
    // The opponent asks for the reshuffle once it has searched the still board; a timed level
    // may run out of seconds first.
    int asked = reshuffles();
    if (!runtime_.RunUntil([&] { return reshuffles() != asked || Ended(); }, kReshuffleTimeout)) {
      error = "the opponent asked for no reshuffle of a board without a move";
      return std::nullopt;
    }
    if (Ended()) return std::nullopt;
    // A new board without a move may be reshuffled again before play is seen to resume.
    for (;;) {
      inARow += reshuffles() - asked;
      asked = reshuffles();
      if (inARow >= kMostReshufflesInARow) break;
      if (!runtime_.RunUntil([&] { return Settled(*level_) || Ended() || reshuffles() != asked; },
                             kSettleTimeout)) {
        error = "the board did not settle within a minute after a reshuffle";
        return std::nullopt;
      }
      if (reshuffles() == asked) break;
    }
    if (Ended()) return std::nullopt;
  }
  error = std::to_string(kMostReshufflesInARow) + " reshuffles in a row left no move";
  return std::nullopt;
}

}  // namespace m3
