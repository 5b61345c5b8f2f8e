/*
 * Runs a destruction board in simulated time to check the level's pools of flowers, stars and hit
 * effects. The pools are filled about three seconds after the controller starts; until then a
 * request gives null. An idle star or hit effect is an inactive object and hides itself a second
 * after being taken, while an idle flower stays active with its renderer off. The later tests use
 * that timing to empty a pool on purpose and see what destroying a piece does then. The last test
 * stands apart and checks the bird's end message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BirdAnimation.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"
#include "support/DestructionBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using test::DestructionBoard;

// The tests step 0.1 s to either side of this delay, so pools are inspected at 2.9 s and again at
// 3.1 s.
constexpr double kFillDelay = 3;

void FillPools(DestructionBoard& board) {
  board.test().RunFor(kFillDelay + 0.1);  // the controller starts filling on its first frame
}

// Sums the plays of every numbered destroy clip, so a sound is counted whichever clip was picked.
// With an empty clip list the sum would be 0 whatever happened, so a caller must first check that
// the list has entries.
int DestroySounds(DestructionBoard& board) {
  int played = 0;
  for (size_t i = 0; i < SoundBase::Instance->destroy.size(); ++i)
    played += board.Played("destroy" + std::to_string(i));
  return played;
}

// The pools have their full length from the start, so filling is seen as null slots turning into
// objects, not as a growing size.
int Empty(const std::vector<Ref<GameObject>>& pool) {
  int empty = 0;
  for (const Ref<GameObject>& member : pool)
    empty += member ? 0 : 1;
  return empty;
}

TEST(EffectPools, EmptyUntilThreeSecondsAfterTheStartThenFullAndIdle) {
  DestructionBoard board;
  LevelManager& level = board.level();
  // Moved off the origin before the fill, so the position checks below can tell members placed at
  // the level from members left at zero.
  level.transform().SetPosition({2, -1, 0});
  board.test().RunFor(kFillDelay - 0.1);
  EXPECT_EQ(Empty(level.flowersPool), 20);
  EXPECT_EQ(Empty(level.StarParticles), 20);
  EXPECT_EQ(Empty(level.hitEffectPool), 15);
  EXPECT_EQ(level.GetFlowerFromPool(), nullptr);
  EXPECT_EQ(level.GetStarFromPool(), nullptr);
  EXPECT_EQ(level.GetHitEffectFromPool(), nullptr);
  EXPECT_FALSE(level.CheckFlowerStillFly());

  board.test().RunFor(0.2);
  EXPECT_FALSE(level.IsRunning(level.FlowerGenerator));
  EXPECT_EQ(board.Effects("Flower(Clone)"), 20);
  EXPECT_EQ(board.Effects("StarPart(Clone)"), 20);
  EXPECT_EQ(board.Effects("FeedCandy(Clone)"), 15);
  // Flowers wait active but undrawn: the renderer flag marks one as in use, so it must be off
  // here.
  for (const Ref<GameObject>& flower : level.flowersPool) {
    ASSERT_TRUE(flower);
    EXPECT_TRUE(flower->activeInHierarchy());
    EXPECT_FALSE(flower->GetComponent<SpriteRenderer>()->enabled);
    EXPECT_EQ(flower->transform().position().xy(), (Vector2{2, -1}));
  }
  // Stars and hit effects wait inactive instead, because their active flag is what tells a free
  // one from one in use.
  for (const auto* pool : {&level.StarParticles, &level.hitEffectPool}) {
    for (const Ref<GameObject>& effect : *pool) {
      ASSERT_TRUE(effect);
      EXPECT_FALSE(effect->activeInHierarchy());
      EXPECT_EQ(effect->transform().position(), (Vector3{2, -1, 0}));
    }
  }
  // Taking a flower does not by itself make it count as flying, so the check after this still
  // reads false.
  EXPECT_EQ(level.GetFlowerFromPool(), level.flowersPool[0].get());
  EXPECT_FALSE(level.CheckFlowerStillFly());
}

TEST(EffectPools, EffectsAreHandedOutInOrderUntilNoneIsFreeAndEachHidesOneSecondLater) {
  // Pointers to members let one body run over both pools, naming the method that takes an effect
  // and the vector it takes from.
  struct Case {
    const char* pool;
    GameObject* (BattleState::*take)();
    std::vector<Ref<GameObject>> BattleState::*members;
  };
  DestructionBoard board;
  FillPools(board);
  LevelManager& level = board.level();
  for (const Case& c :
       {Case{"hit effects", &BattleState::GetHitEffectFromPool, &BattleState::hitEffectPool},
        Case{"stars", &BattleState::GetStarFromPool, &BattleState::StarParticles}}) {
    SCOPED_TRACE(c.pool);
    const std::vector<Ref<GameObject>>& pool = level.*c.members;
    // Splits the pool in two batches taken half a second apart: 7 and 8 of the 15 hit effects, 10
    // and 10 of the 20 stars. If hiding were timed for the pool as a whole, both batches would
    // vanish together.
    const size_t early = pool.size() / 2;
    std::vector<GameObject*> given;
    for (size_t i = 0; i < early; ++i)
      given.push_back((level.*c.take)());
    board.test().RunFor(0.5);
    for (size_t i = early; i < pool.size(); ++i)
      given.push_back((level.*c.take)());
    EXPECT_EQ((level.*c.take)(), nullptr);  // one more than the pool holds, within a second
    for (size_t i = 0; i < pool.size(); ++i) {
      EXPECT_EQ(given[i], pool[i].get());
      EXPECT_TRUE(pool[i]->activeInHierarchy());
    }

    // The first batch is now 0.95 s old and must still show. The next 0.1 s takes it to 1.05 s,
    // past its second, while the second batch is only 0.55 s old.
    board.test().RunFor(0.45);
    EXPECT_TRUE(pool[0]->activeInHierarchy());
    board.test().RunFor(0.1);
    for (size_t i = 0; i < pool.size(); ++i)
      EXPECT_EQ(pool[i]->activeInHierarchy(), i >= early) << i;
    // The search starts again from the front, so the first slot is reused as soon as its effect
    // has hidden.
    EXPECT_EQ((level.*c.take)(), pool[0].get());
    // Long enough for the second batch and for the first slot, which was just taken again and
    // needs a whole second more.
    board.test().RunFor(1.1);
    for (const Ref<GameObject>& member : pool)
      EXPECT_FALSE(member->activeInHierarchy());
  }
}

TEST(EffectPools, AnOrdinaryPieceShowsAStarAndPlaysOneDestroySoundOnlyWhileAStarIsFree) {
  struct Case {
    const char* name;
    bool filled;
    int starsTaken;  // before the piece goes
    int sounds;
  };
  // The pool holds 20 stars, so 19 taken leaves exactly one and 20 leaves none. An unfilled pool
  // must behave like an exhausted one.
  for (const Case& c : {Case{"free star", true, 0, 1}, Case{"last free star", true, 19, 1},
                        Case{"exhausted pool", true, 20, 0}, Case{"unfilled pool", false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    DestructionBoard board;
    ASSERT_FALSE(SoundBase::Instance->destroy.empty());
    board.LayOut("0 1 2/3 4 0");
    if (c.filled) FillPools(board);
    LevelManager& level = board.level();
    for (int i = 0; i < c.starsTaken; ++i)
      level.GetStarFromPool();
    Ref<Item> piece = board.PieceAt(1, 0);
    // Read before the piece is destroyed, since the star has to appear where the piece stood and
    // the piece itself will be gone.
    const Vector3 at = piece->transform().position();
    piece->DestroyItem();
    EXPECT_EQ(DestroySounds(board), c.sounds);
    if (c.sounds == 1) {
      // Stars are handed out in order, so after 19 taken the piece gets the one at index 19.
      const Ref<GameObject>& star = level.StarParticles[static_cast<size_t>(c.starsTaken)];
      EXPECT_TRUE(star->activeInHierarchy());
      EXPECT_EQ(star->transform().position(), at);
    }
    // The piece must go even when no star was free. The sounds are counted again afterwards to
    // catch one played late in its removal.
    EXPECT_TRUE(board.test().RunUntil([&] { return !piece; }, 1));
    EXPECT_EQ(DestroySounds(board), c.sounds);
  }
}

TEST(BirdAnimation, ItsAnimationsEndEventHidesTheBird) {
  test::TestWorld test;
  GameObject& bird = test.Create("Bird");
  bird.AddComponent<BirdAnimation>();
  // The message is matched by its text, so renaming the handler on one side breaks the link
  // without a compile error.
  EXPECT_TRUE(bird.SendMessage("AnimationFinished"));
  EXPECT_FALSE(bird.activeInHierarchy());
}

}  // namespace
}  // namespace m3
