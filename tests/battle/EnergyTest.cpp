/*
 * Follows energy from its arrival to its use. Arrivals move a bar in small steps, one run at a
 * time, and a full bar shows a flash; firing from the flash sends three throws at plain pieces,
 * blocks input and, once all have landed, empties the bar and schedules the release of input. The
 * first fixture wires just the bar and flash to a level, while the second adds a laid board, a
 * throw template and the bubble character. Both count frames or simulated seconds, so the expected
 * numbers depend on the step size and on when a run starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BubblePlayer.h"
#include "battle/RedEffect.h"
#include "battle/ThrowRandom.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"
#include "support/DestructionBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The bar and its flash on a level in play.
class EnergyBar : public ::testing::Test {
 protected:
  // The bar and flash are attached before the reset, which works on both. Play is set after the
  // first frame, because the controller starts on the map and arrivals outside play are dropped.
  EnergyBar() {
    level.Energy = &t.Create("Energy").AddComponent<UiImage>();
    level.RedFlash = &t.Create("RedFlash");
    level.ResetEnery();
    t.RunFrames(1);  // the controller starts, on the map
    level.GameStatus = GameState::Playing;
  }

  float Fill() const { return level.Energy->fillAmount(); }
  bool FlashShown() const { return level.RedFlash->activeSelf(); }

  // Frames until the filling run ends; each frame of a run is one step of the bar.
  int FramesOfRun() {
    // The limit turns a run that never ends into a wrong count for the caller instead of a test
    // that hangs.
    int frames = 0;
    while (level.isEnergyInc && frames < 1000) {
      t.RunFrames(1);
      ++frames;
    }
    return frames;
  }

  // Declaration order matters: the world is built with a pointer to this store and the level lives
  // in that world, so the store must be constructed first and destroyed last.
  test::FreshStore store;
  test::TestWorld t{test::TestWorld::kSeed, Services{.store = &store.store()}};
  LevelManager& level = t.Create("Main Camera").AddComponent<LevelManager>();
};

TEST_F(EnergyBar, AnArrivalMovesTheBarElevenStepsAndTwentyInSeparateRunsFillIt) {
  // One step is 1/210 of the bar. An arrival on its own takes 11 steps, so 19 separate runs give
  // 209 steps, one short of full.
  for (int arrival = 1; arrival <= 19; ++arrival) {
    level.BonusEffect();
    ASSERT_EQ(FramesOfRun(), 11) << arrival;
  }
  EXPECT_NEAR(Fill(), 209 / 210.0f, 1e-5f);
  EXPECT_LT(Fill(), 1.0f);
  EXPECT_FALSE(FlashShown());
  EXPECT_EQ(level.EnergyStack, 0);

  level.BonusEffect();
  int frames = 0;
  // The first step is taken inside the call that starts the run, so the bar is already full here
  // and the loop body does not run. The limit of 20 only bounds a failure.
  while (Fill() != 1.0f && frames++ < 20)
    t.RunFrames(1);
  EXPECT_EQ(frames, 0);  // the 20th run's first step reaches the top
  EXPECT_FALSE(FlashShown());
  // The flash follows the full bar one frame later, not in the same step.
  t.RunFrames(1);
  EXPECT_TRUE(FlashShown());
  FramesOfRun();
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(FlashShown());
}

// As flights land, a tenth of a second and more apart: the sliver each arrival leaves in single
// precision costs its run one more frame.
TEST_F(EnergyBar, ArrivalsWithinOneRunExtendItByTenStepsEach) {
  // With 5 arrivals the four gaps take 40 frames and the tail 11, which makes 51, or 10 x 5 + 1.
  // The 21 arrivals make 211 frames, enough for the 210 steps that fill the bar.
  for (const int arrivals : {1, 2, 5, 21}) {
    SCOPED_TRACE(arrivals);
    level.ResetEnery();
    level.BonusEffect();
    int frames = 0;
    for (int arrival = 1; arrival < arrivals; ++arrival) {
      // Ten frames is one short of a lone run's 11, so the next arrival joins the run in progress.
      // Waiting any longer would start a separate run and change the count.
      t.RunFrames(10);
      frames += 10;
      ASSERT_TRUE(level.isEnergyInc);
      level.BonusEffect();
    }
    EXPECT_EQ(frames + FramesOfRun(), 10 * arrivals + 1);
    EXPECT_EQ(level.EnergyStack, 0);
  }
  EXPECT_EQ(Fill(), 1.0f);  // the energy beyond the top is spent without effect
  EXPECT_TRUE(FlashShown());
}

TEST_F(EnergyBar, ArrivalsOutsidePlayAddNothing) {
  for (const GameState state : {GameState::PreWinAnimations, GameState::Win, GameState::PreFailed,
                                GameState::Pause, GameState::Map}) {
    SCOPED_TRACE(static_cast<int>(state));
    level.GameStatus = state;
    level.BonusEffect();
    // Neither a run nor a stack may be left behind, or the energy would reach the bar once play
    // resumed.
    EXPECT_FALSE(level.isEnergyInc);
    EXPECT_EQ(level.EnergyStack, 0);
    EXPECT_EQ(Fill(), 0);
  }
}

TEST_F(EnergyBar, APieceLandingOnTheCharactersAddsAStep) {
  level.others = &t.Create("others");
  GameObject& piece = t.Create("Piece");
  piece.AddComponent<SpriteRenderer>();
  // The state that adds nothing has to come first: the bar is not reset between the two flights,
  // so a filled bar would hide the difference.
  for (const auto& [state, filled] :
       {std::pair{GameState::PreWinAnimations, false}, {GameState::Playing, true}}) {
    level.GameStatus = state;
    level.FlyTheCandy(piece, false);
    t.RunFor(1.5);
    EXPECT_EQ(Fill() > 0, filled);
  }
}

TEST_F(EnergyBar, TheResetEmptiesTheBarAndHidesTheFlashButKeepsTheStack) {
  // Called together, the arrivals share one run at 10 steps each, so 21 are needed for the 210
  // steps; 20 would stop at about 200.
  for (int arrival = 0; arrival < 21; ++arrival)
    level.BonusEffect();
  FramesOfRun();
  ASSERT_TRUE(FlashShown());
  // Set by hand because a finished run leaves the stack at 0, where keeping it and clearing it
  // would look the same.
  level.EnergyStack = 0.5f;
  level.ResetEnery();
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(FlashShown());
  EXPECT_EQ(level.EnergyStack, 0.5f);
}

TEST_F(EnergyBar, TheBubbleCharacterTakesTheLayoutOfTheScreen) {
  GameObject& frame = t.Create("BubbleObject");
  level.BubbleObject = &frame.AddComponent<RectTransform>();
  level.bubblePlayer = &t.Create("BubblePlayer", &frame).AddComponent<BubblePlayer>();
  // The frame values belong to the rectangle around the character, while position and scale are
  // the character's own, relative to that frame.
  struct Case {
    bool large;
    const char* log;
    Vector2 framePosition, frameSize;
    Vector3 position;
    float scale;
  };
  // Both layouts are applied in turn to the same objects, so the second pass also shows that the
  // earlier values are replaced.
  for (const Case& c :
       {Case{false, "Its normal bubble position", {90, 180}, {140, 200}, {0, -85, 0}, 0.22f},
        Case{true, "Its xtralarge bubble position", {100, 140}, {180, 250}, {0, -100, 0}, 0.27f}}) {
    SCOPED_TRACE(c.log);
    level.isLargescreen = c.large;
    level.PlaceBubblePlayer();
    EXPECT_TRUE(t.log().Contains(c.log));
    EXPECT_EQ(level.BubbleObject->anchoredPosition(), c.framePosition);
    EXPECT_EQ(level.BubbleObject->sizeDelta(), c.frameSize);
    EXPECT_EQ(level.bubblePlayer->transform().localPosition(), c.position);
    EXPECT_EQ(level.bubblePlayer->transform().localScale(), (Vector3{c.scale, c.scale, 1}));
  }
}

// A laid board on a level in play with the bar full, its flash, the bubble character and the
// throws' template; a throw is drawn by a plain square.
class Throws : public ::testing::Test {
 protected:
  Throws() {
    World& world = board.world();
    // Throws are instantiated by template name, so this must be registered before anything fires.
    // It builds a bare square with its renderer off, which needs no art.
    world.templates().Register(kThrowTemplate, [](GameObject& root) {
      auto& renderer = root.AddComponent<SpriteRenderer>();
      renderer.sprite = std::make_shared<Sprite>();
      renderer.enabled = false;
      root.AddComponent<ThrowRandom>();
    });
    level().ThrowEffectObject = kThrowTemplate;
    level().ThrowEffectPosition = &world.CreateObject("ThrowEffectPosition");
    level().ThrowEffectPosition->transform().SetPosition({2, 6, 0});
    level().Energy = &world.CreateObject("Energy").AddComponent<UiImage>();
    GameObject& flash = world.CreateObject("RedFlash");
    flash.SetActive(false);
    level().RedFlash = &flash;
    fire = &flash.AddComponent<RedEffect>();
    // Linked by hand, since the tests call the effect directly while its object may still be
    // inactive.
    fire->level = &level();
    GameObject& bubble = world.CreateObject("BubblePlayer");
    auto rig = std::make_shared<SkeletonData>();
    rig->AddAnimation("idle", 1);
    // Shorter than the 1.5 s the character waits before floating again, so the tests can see the
    // last pose being held.
    rig->AddAnimation("throw", 0.8f);
    bubble.AddComponent<SkeletonAnimation>(rig).SetAnimation("idle", true);
    auto& player = bubble.AddComponent<BubblePlayer>();
    player.idle = "idle";
    player.movAnim = "throw";
    level().bubblePlayer = &player;
    world.CreateObject("SoundBase").AddComponent<SoundBase>().FireThrow =
        std::make_shared<AudioClip>(AudioClip{"FireThrow", nullptr});
  }

  LevelManager& level() { return board.level(); }
  // Looks at root objects alone, so a throw placed under a parent would not be counted.
  int ThrowsAlive() {
    int count = 0;
    for (GameObject* object : board.world().roots())
      count += object->GetComponent<ThrowRandom>() ? 1 : 0;
    return count;
  }
  // Lays the board, starts play and fills the bar.
  void Play(std::string_view layout) {
    board.LayOut(layout);
    level().GameStatus = GameState::Playing;
    // These arrivals share one run, and 21 x 10 steps are what the bar needs to fill and show the
    // flash.
    for (int arrival = 0; arrival < 21; ++arrival)
      level().BonusEffect();
    board.test().RunUntil([&] { return !level().isEnergyInc; });
    ASSERT_TRUE(level().RedFlash->activeSelf());
  }

  test::DestructionBoard board;
  RedEffect* fire = nullptr;
};

TEST_F(Throws, ThreeThrowsAtTheOnlyPlainPieceDestroyItAndReleaseInputHalfASecondAfterTheLast) {
  // The 3 in the middle of the second row is the single plain piece, so all three throws must
  // choose it.
  Play("0h 1v B/2p 3 0h");
  Item* plain = board.PieceAt(1, 1);
  ASSERT_NE(plain, nullptr);
  // A separate reference is kept because the cell lets go of its piece at the hit, while the piece
  // lives on for its destruction. The raw pointer could not show whether it still exists.
  const Ref<Item> target(plain);
  fire->FirePower();
  EXPECT_TRUE(level().dragBlocked);
  EXPECT_EQ(board.Played("FireThrow"), 1);
  EXPECT_TRUE(board.test().log().Contains("Playing state and destroying finshed"));
  EXPECT_TRUE(board.test().log().Contains("DoMovement"));
  EXPECT_EQ(level().bubblePlayer->player->currentAnimationName(), "throw");
  ASSERT_EQ(ThrowsAlive(), 3);

  // Stops at the first sign of a landing. The counter goes to 3 and back to 0 within one step, so
  // the log, not the counter, proves that all three were counted.
  board.test().RunUntil([&] { return level().unblockCount > 0 || ThrowsAlive() < 3; });
  // All three flew the same way and land in the same step.
  EXPECT_EQ(level().unblockCount, 0);
  EXPECT_TRUE(board.test().log().Contains("UnBlock counter 3"));
  EXPECT_TRUE(level().IsInvoking("StartTouch"));
  EXPECT_TRUE(target && target->destroying);
  EXPECT_EQ(board.At(1, 1).item.get(), nullptr);
  EXPECT_EQ(level().Energy->fillAmount(), 0);
  EXPECT_FALSE(level().RedFlash->activeSelf());
  board.test().RunFrames(1);
  EXPECT_EQ(ThrowsAlive(), 0);

  // The release is due 0.5 s after the last landing: still pending now, and carried out after the
  // next 0.1 s.
  board.test().RunFor(0.45);
  EXPECT_TRUE(level().IsInvoking("StartTouch"));
  board.test().RunFor(0.1);
  EXPECT_FALSE(level().IsInvoking("StartTouch"));
  board.test().RunFor(1.5);
  EXPECT_FALSE(level().dragBlocked);
  EXPECT_EQ(level().bubblePlayer->player->currentAnimationName(), "idle");
}

TEST_F(Throws, AThrowFliesAt125UnitsASecondOrAt5WhenNotDirect) {
  Play("0 1 2/3 4 0");
  for (const auto& [directFly, speed] : {std::pair{true, 125.0}, {false, 5.0}}) {
    SCOPED_TRACE(directFly);
    // The count keeps growing over both cases, so a landing is recognised by a rise above this
    // value.
    const int landed = level().throwsLanded;
    const Vector3 start = level().ThrowEffectPosition->transform().position();
    // Made directly instead of by firing, to get a single throw whose speed mode the test can
    // choose. It has no level until one is assigned below.
    GameObject* copy = board.world().Instantiate(kThrowTemplate, start);
    auto& throwing = *copy->GetComponent<ThrowRandom>();
    throwing.level = &level();
    throwing.StartThrow(start, directFly);
    board.test().RunFrames(2);  // past the first fixed step: the piece is chosen
    ASSERT_TRUE(throwing.item);
    // A piece 6 units away would be reached in 0.048 s at 125 units a second and in 1.2 s at 5.
    // The tolerance covers the frames already run and the fixed steps at both ends.
    const double distance = Vector3::Distance(start, throwing.item->transform().position());
    const double began = board.world().time().time;
    ASSERT_TRUE(board.test().RunUntil([&] { return level().throwsLanded > landed; }, 5));
    // Landing is seen a fixed step after the fraction reaches 1.
    EXPECT_NEAR(board.world().time().time - began, distance / speed, 0.06);
    board.test().RunFor(2);
  }
}

TEST_F(Throws, TheBubbleCharacterThrowsOnceAndFloatsAgainOneAndAHalfSecondsLater) {
  Play("0 1 2/3 4 0");
  fire->FirePower();
  const Ref<SkeletonAnimation> bubble = level().bubblePlayer->player;
  EXPECT_EQ(bubble->currentAnimationName(), "throw");
  // The 0.8 s clip ended long before, so it is the character's own 1.5 s wait, and not the clip's
  // end, that brings the idle animation back.
  board.test().RunFor(1.45);
  EXPECT_EQ(bubble->currentAnimationName(), "throw");  // its last pose, held
  board.test().RunFor(0.1);
  EXPECT_EQ(bubble->currentAnimationName(), "idle");
}

TEST_F(Throws, WithNoPlainPieceTheThrowsStayAndInputStaysBlocked) {
  Play("0h 1v/2p B");
  // Compared afterwards to show that special pieces are left alone when there is no plain one to
  // choose.
  const std::string before = board.Layout();
  fire->FirePower();
  board.test().RunFor(3);
  EXPECT_EQ(ThrowsAlive(), 3);
  EXPECT_EQ(board.Layout(), before);
  EXPECT_EQ(level().unblockCount, 0);
  EXPECT_TRUE(level().dragBlocked);
  EXPECT_TRUE(level().RedFlash->activeSelf());
}

TEST_F(Throws, FiringOutsidePlayOnlyLogs) {
  Play("0 1 2/3 4 0");
  // The bar is already full and the flash shown, so the state of the game is the one thing that
  // can stop the throws.
  level().GameStatus = GameState::PreWinAnimations;
  fire->FirePower();
  EXPECT_TRUE(board.test().log().Contains("Not playing state and destroying not finshed"));
  EXPECT_EQ(ThrowsAlive(), 0);
  EXPECT_FALSE(level().dragBlocked);
  EXPECT_EQ(board.Played("FireThrow"), 0);
}

}  // namespace
}  // namespace m3
