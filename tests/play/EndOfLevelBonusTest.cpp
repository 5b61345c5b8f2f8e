#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Flower.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "support/DestructionBoard.h"
#include "support/TestBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using test::DestructionBoard;

// Five colours on diagonals: no line anywhere, and a package and a stripe among the plain pieces.
constexpr const char* kBoard =
    "0 1 2 3 4 0/1 2p 3 4 0 1/2 3 4 0 1 2/3 4 0 1 2v 3/4 0 1 2 3 4/0 1 2 3 4 0";
constexpr int kColours = 5;
constexpr double kLongestBonus = 90;

bool Striped(ItemsTypes type) {
  return type == ItemsTypes::VERTICAL_STRIPPED || type == ItemsTypes::HORIZONTAL_STRIPPED;
}

// A level on the laid board, its pools filled, playing with its collect goal met and a score
// worth a star; the limit counter stands above the board, the bonus banner is hidden.
void Prepare(DestructionBoard& board, std::string_view layout, LIMIT limitType) {
  LevelManager& level = board.level();
  level.limitType = limitType;  // timed levels give some pieces a time bonus
  board.LayOut(layout);
  level.colorLimit = kColours;
  ASSERT_TRUE(board.test().RunUntil([&] { return level.GetFlowerFromPool() != nullptr; }, 3));
  GameObject& counter = board.test().Create("Limit");
  counter.transform().SetPosition(board.At(0, 0).transform().position() + Vector3{0, 4, 0});
  board.test().Create("PreCompleteBanner", &board.test().Create("Canvas")).SetActive(false);
  level.target = Target::COLLECT;
  level.ingrCountTarget = {0, 0};
  level.star1 = 100;
  LevelManager::Score = 150;
  level.gameStatus(GameState::Playing);
}

// One flower's pick, followed until the piece takes the kind the flower gave it.
struct Pick {
  Ref<Item> piece;
  const Item* picked;  // who it was, once the piece is gone
  bool plain;
  ItemsTypes given;
  bool onUiLayer;  // the flower's sprite
  bool turned = false;
};

// The bonus seen frame by frame, from the win check to Win.
struct BonusRun {
  bool won = false;
  std::vector<int> limits;  // Limit at the start and after each change
  std::vector<Pick> picks;
  std::optional<double> firstPickAfter;  // seconds from the start
  bool bannerShownAtStart = false;
  std::optional<double> bannerHiddenAfter;
};

BonusRun Watch(DestructionBoard& board) {
  LevelManager& level = board.level();
  World& world = board.world();
  const double start = world.time().time;
  BonusRun run;
  run.limits.push_back(level.Limit);
  const GameObject* banner = world.Find("Canvas")->FindChild("PreCompleteBanner");
  run.bannerShownAtStart = banner->activeSelf();
  std::vector<Ref<Item>> targets(level.flowersPool.size());
  while (level.gameStatus() != GameState::Win && world.time().time - start < kLongestBonus) {
    board.test().RunFrames(1);
    if (level.Limit != run.limits.back()) run.limits.push_back(level.Limit);
    if (!banner->activeSelf() && !run.bannerHiddenAfter)
      run.bannerHiddenAfter = world.time().time - start;
    for (size_t i = 0; i < targets.size(); ++i) {
      const GameObject& flower = *level.flowersPool[i];
      const Ref<Item>& item = flower.GetComponent<Flower>()->item;
      if (!item || item.get() == targets[i].get()) continue;
      targets[i] = item;
      run.picks.push_back({item, item.get(), item->currentType == ItemsTypes::NONE, item->nextType,
                           flower.GetComponent<SpriteRenderer>()->sortingLayerName() == "UI"});
      if (!run.firstPickAfter) run.firstPickAfter = world.time().time - start;
    }
    for (Pick& pick : run.picks)
      if (pick.piece && pick.piece->currentType == pick.given) pick.turned = true;
  }
  run.won = level.gameStatus() == GameState::Win;
  return run;
}

TEST(EndOfLevelBonus, LeftOverMovesBecomeUpToEightStripesATimedLevelGetsThree) {
  struct Case {
    const char* name;
    LIMIT limitType;
    int left;
    size_t flowers;
    std::vector<int> limits;
  };
  const Case cases[] = {
      {"twelve moves left", LIMIT::MOVES, 12, 8, {12, 11, 10, 9, 8, 7, 6, 5, 4, 0}},
      {"five moves left", LIMIT::MOVES, 5, 5, {5, 4, 3, 2, 1, 0}},
      // The running clock takes no second while the bonus plays.
      {"a minute left", LIMIT::TIME, 60, 3, {60, 0}},
      {"two seconds left", LIMIT::TIME, 2, 3, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DestructionBoard board;
    Prepare(board, kBoard, c.limitType);
    LevelManager& level = board.level();
    if (c.limitType == LIMIT::TIME) {
      level.Limit = c.left + 1;
      level.StartRoutine(level.TimeTick());  // its first pass takes a second and wins
    } else {
      level.Limit = c.left;
      level.CheckWinLose();
    }
    ASSERT_EQ(level.gameStatus(), GameState::PreWinAnimations);

    const BonusRun run = Watch(board);
    ASSERT_TRUE(run.won);
    EXPECT_TRUE(run.bannerShownAtStart);
    ASSERT_TRUE(run.bannerHiddenAfter);
    EXPECT_NEAR(*run.bannerHiddenAfter, 3, 0.02);
    EXPECT_EQ(board.Played("complete1"), 1);
    EXPECT_EQ(run.limits, c.limits);
    ASSERT_EQ(run.picks.size(), c.flowers);
    ASSERT_TRUE(run.firstPickAfter);
    EXPECT_NEAR(*run.firstPickAfter, 4, 0.05);  // after the banner's 3 s and a further second
    std::set<const Item*> pieces;
    for (const Pick& pick : run.picks) {
      pieces.insert(pick.picked);
      EXPECT_TRUE(pick.plain);
      EXPECT_TRUE(Striped(pick.given));
      EXPECT_TRUE(pick.onUiLayer);
      EXPECT_TRUE(pick.turned);
    }
    EXPECT_EQ(pieces.size(), c.flowers);

    // Settled: every special piece went off, the holes are filled and the lock is free.
    EXPECT_TRUE(level.GetAllExtraItems().empty());
    EXPECT_EQ(board.Layout().find('.'), std::string::npos) << board.Layout();
    EXPECT_TRUE(level.GetMatches(FindSeparating::NONE, 3).empty()) << board.Layout();
    EXPECT_FALSE(level.DragBlocked());
    EXPECT_FALSE(level.CheckFlowerStillFly());
    EXPECT_EQ(level.Limit, 0);
    EXPECT_EQ(board.test().log().Count("PreWin"), 1);
  }
}

TEST(EndOfLevelBonus, EveryKindOfSpecialPieceGoesOffBeforeTheWin) {
  DestructionBoard board;
  Prepare(board, "0 1h 2 3 4/1 2 3p 4 0/2 B 4 0 1/3 4 I 1 2v/4 0 1 2 3", LIMIT::MOVES);
  LevelManager& level = board.level();
  const std::vector<Item*> laid = level.GetAllExtraItems();
  ASSERT_EQ(laid.size(), 5u);
  std::vector<Ref<Item>> specials(laid.begin(), laid.end());
  level.Limit = 0;
  level.CheckWinLose();
  ASSERT_EQ(level.gameStatus(), GameState::PreWinAnimations);

  const BonusRun run = Watch(board);
  ASSERT_TRUE(run.won);
  EXPECT_TRUE(run.picks.empty());
  for (const Ref<Item>& special : specials)
    EXPECT_FALSE(special);
  EXPECT_TRUE(level.GetAllExtraItems().empty());
  EXPECT_EQ(board.Layout().find('.'), std::string::npos) << board.Layout();
  EXPECT_TRUE(level.GetMatches(FindSeparating::NONE, 3).empty()) << board.Layout();
  EXPECT_FALSE(level.DragBlocked());
  EXPECT_GT(LevelManager::Score, 150);  // the lines they cleared scored
}

TEST(EndOfLevelBonus, TheWinWaitsForTheBoardToComeToRest) {
  DestructionBoard board;
  Prepare(board, "0 1 2/1 2 0", LIMIT::MOVES);
  LevelManager& level = board.level();
  level.currentLevel = 7;
  level.stars = 1;
  level.Limit = 0;
  level.CheckWinLose();
  level.DragBlocked(true);  // as a cascade still running would
  board.test().RunFor(10);
  EXPECT_EQ(level.gameStatus(), GameState::PreWinAnimations);
  EXPECT_EQ(board.world().store().GetInt("Level.007.StarsCount"), 0);

  level.DragBlocked(false);
  ASSERT_TRUE(board.test().RunUntil([&] { return level.gameStatus() == GameState::Win; }, 0.25));
  EXPECT_EQ(board.world().store().GetInt("Level.007.StarsCount"), 1);
}

TEST(EndOfLevelBonus, TheStoredStarsAndBestScoreOnlyRiseAndAreSaved) {
  struct Case {
    const char* name;
    int levelNumber;
    std::optional<int> storedStars;
    std::optional<int> storedScore;
    int score;  // the stars follow from it
    const char* starsKey;
    const char* scoreKey;
    int stars;
    int best;
  };
  const Case cases[] = {
      {"a poorer win", 4, 3, 5000, 1200, "Level.004.StarsCount", "Score4", 3, 5000},
      {"a better win", 4, 1, 1200, 3500, "Level.004.StarsCount", "Score4", 3, 3500},
      {"a higher score with fewer stars", 4, 3, 1100, 2500, "Level.004.StarsCount", "Score4", 3,
       2500},
      {"the first win", 12, std::nullopt, std::nullopt, 2400, "Level.012.StarsCount", "Score12", 2,
       2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshStore fresh;
    if (c.storedStars) fresh.store().SetInt(c.starsKey, *c.storedStars);
    if (c.storedScore) fresh.store().SetInt(c.scoreKey, *c.storedScore);
    ASSERT_TRUE(fresh.store().Save());
    {
      test::TestBoard board(Services{.store = &fresh.store()});
      LevelManager& level = board.board();
      level.currentLevel = c.levelNumber;
      level.star1 = 1000;
      level.star2 = 2000;
      level.star3 = 3000;
      level.target = Target::SCORE;
      level.Limit = 0;
      LevelManager::Score = c.score;
      level.CheckStars();
      level.gameStatus(GameState::Playing);
      level.CheckWinLose();
      ASSERT_TRUE(board.test().RunUntil([&] { return level.gameStatus() == GameState::Win; }, 10));
      EXPECT_EQ(fresh.store().GetInt(c.starsKey), c.stars);
      EXPECT_EQ(fresh.store().GetInt(c.scoreKey), c.best);
    }
    // As the next start of the game reads them.
    Store& reopened = fresh.Reopen();
    EXPECT_EQ(reopened.GetInt(c.starsKey), c.stars);
    EXPECT_EQ(reopened.GetInt(c.scoreKey), c.best);
  }
}

}  // namespace
}  // namespace m3
