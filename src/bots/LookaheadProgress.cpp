/*
 * Measures what a move brought by comparing two readings of the level. TakeStanding has to run
 * before the swap is played; LookaheadProgress, called once the cascade is over, takes a second
 * standing and weighs the differences. A finished level is shifted far up or down, and one that
 * goes on also gets the value of its best next swap. Both readings leave the level unchanged.
 */
#include "bots/LookaheadProgress.h"

#include <algorithm>

#include "board/Square.h"
#include "bots/GoalBot.h"
#include "match/Item.h"
#include "play/LevelManager.h"
#include "scenario/SwapCandidates.h"

namespace m3 {

namespace {

// Won and lost lie far beyond the other weights; the progress added to them still orders one win
// against another.
constexpr double kWon = 1e7;
constexpr double kLost = -1e7;
constexpr double kBlockLayer = 100;
constexpr double kIngredientHome = 1000;
constexpr double kIngredientRow = 100;
constexpr double kCollected = 100;
constexpr double kBossHealth = 40;
constexpr double kBossBeaten = 2000;
constexpr double kScorePoint = 0.1;
constexpr double kScoreLevelPoint = 1;
constexpr double kSpecial = 20;
constexpr double kNextSwap = 1;

bool NeededIngredient(const LevelManager& level, const Item& piece) {
  if (piece.currentType != ItemsTypes::INGREDIENT) return false;
  for (size_t i = 0; i < level.ingrTarget.size(); ++i)
    if (level.ingrCountTarget[i] > 0 &&
        piece.COLOR == kIngredientColorBase + static_cast<int32_t>(level.ingrTarget[i]))
      return true;
  return false;
}

bool Special(const Item& piece) {
  return piece.currentType == ItemsTypes::HORIZONTAL_STRIPPED ||
         piece.currentType == ItemsTypes::VERTICAL_STRIPPED ||
         piece.currentType == ItemsTypes::PACKAGE || piece.currentType == ItemsTypes::BOMB;
}

}  // namespace

GoalStanding TakeStanding(const LevelManager& level) {
  GoalStanding standing;
  standing.blocks = level.TargetBlocks();
  standing.toCollect = level.ingrCountTarget;
  standing.bossHealth = level.healthInText;
  standing.bossBeaten = level.bossWin;
  standing.score = LevelManager::Score;
  for (int row = 0; row < level.maxRows; ++row)
    for (int col = 0; col < level.maxCols; ++col) {
      const Square* cell = level.GetSquare(col, row);
      const Item* piece = cell ? cell->item.get() : nullptr;
      // A piece being destroyed may still sit in its cell, but it is no longer counted as on the
      // board.
      if (!piece || piece->destroying) continue;
      if (level.target == Target::INGREDIENT && NeededIngredient(level, *piece))
        standing.ingredientDepth += row + 1;
      standing.specials += Special(*piece);
    }
  return standing;
}

double LookaheadProgress(const LevelManager& level, const GoalStanding& before) {
  const GameState state = level.gameStatus();
  const GoalStanding now = TakeStanding(level);
  // This goes negative when special pieces are used up: from 3 down to 1 costs 40, which their
  // effect has to earn back.
  double progress = kSpecial * (now.specials - before.specials);
  const int scored = now.score - before.score;
  progress += (level.target == Target::SCORE ? kScoreLevelPoint : kScorePoint) * scored;
  if (level.target == Target::BLOCKS)
    progress += kBlockLayer * std::max(before.blocks - now.blocks, 0);
  if (level.target == Target::INGREDIENT || level.target == Target::COLLECT) {
    // A count taken below is at least 1 wherever the share is worked out, so this sum cannot be 0
    // there.
    const int stillNeeded = std::max(before.toCollect[0], 0) + std::max(before.toCollect[1], 0);
    for (size_t i = 0; i < before.toCollect.size(); ++i) {
      const int needed = std::max(before.toCollect[i], 0);
      const int got = needed - std::max(now.toCollect[i], 0);
      if (got <= 0) continue;
      if (level.target == Target::INGREDIENT) {
        // A collected ingredient leaves the board: its rows count as come down to the bottom.
        progress += (kIngredientHome + kIngredientRow * level.maxRows) * got;
      } else {
        // With 10 and 30 still needed, a piece of the first colour earns 125 and one of the second
        // 175.
        progress += kCollected * (1.0 + static_cast<double>(needed) / stillNeeded) * got;
      }
    }
    if (level.target == Target::INGREDIENT)
      progress += kIngredientRow * (now.ingredientDepth - before.ingredientDepth);
  }
  if (level.isBossLevel && !before.bossBeaten) {
    progress += kBossHealth * std::max(before.bossHealth - now.bossHealth, 0);
    if (now.bossBeaten) progress += kBossBeaten;
  }
  // The closing states count as the result already, and the return skips the next move, which a
  // finished level does not have.
  if (state == GameState::Win || state == GameState::PreWinAnimations) return kWon + progress;
  if (state == GameState::GameOver || state == GameState::PreFailed) return kLost + progress;
  // What the board the cascade left offers the next move.
  int next = 0;
  for (const SwapOrder& order : LineMakingSwaps(level))
    next = std::max(next, GoalSwapValue(level, order));
  return progress + kNextSwap * next;
}

}  // namespace m3
