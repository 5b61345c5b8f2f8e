/*
 * Exercises how the level controller lays out goal panels, sends collected pieces flying to their
 * target, lowers the counts and settles the result. The fixture builds the panel, icons and
 * character by hand; a test then sets goal kinds and counts, calls InitTargets where the panels
 * matter, and destroys a piece or hands it to CheckCollectedTarget. A flight is a separate root
 * object named GoalFlight, and its count drops on landing, so tests step virtual time to just
 * before and just after that moment. Score is static and shared between tests, while the board is
 * rebuilt for each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/ArtKit.h"
#include "battle/NormalPlayerProperties.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// A controller with stand-ins for the goal panels and one character, on a 4 x 1 board.
class Goals : public ::testing::Test {
 protected:
  // Score is static and would carry over from an earlier test, so it is cleared before the board
  // is built. The object names matter, since Icon and the flight checks reach these objects by
  // name.
  void SetUp() override {
    LevelManager::Score = 0;
    board_.BuildEmpty(4, 1);
    GameObject& canvas = Create("CanvasGoals");
    canvas.AddComponent<Canvas>();
    GameObject& panel = Create("IngrPanel", &canvas);
    panel.AddComponent<RectTransform>();
    for (const char* name : {"Ingr1", "Ingr2"}) {
      GameObject& icon = Create(name, &panel);
      icon.AddComponent<RectTransform>();
      icon.AddComponent<UiImage>();
      Create(name == std::string("Ingr1") ? "Arrow1" : "Arrow2", &icon);
    }
    // Both icons start off centre, so a single goal moved to x 0 can be told from one that was
    // left where it was.
    panel.FindChild("Ingr1")->transform().SetLocalPosition({-60, 0, 0});
    panel.FindChild("Ingr2")->transform().SetLocalPosition({60, 0, 0});
    level().ingrObject = &panel;
    level().blocksObject = &Create("BlocksPanel");
    // The block panel at x -3 and the mouth at x 4 lie apart, so the x of a flight near its end
    // tells which of them it was sent to.
    level().blocksObject->transform().SetPosition({-3, 5, 0});
    level().scoreTargetObject = &Create("ScorePanel");

    GameObject& character = Create("Character");
    auto& properties = character.AddComponent<NormalPlayerProperties>();
    properties.Mouth = &Create("Mouth", &character);
    properties.Mouth->transform().SetPosition({4, 6, 0});
    level().p1Properties = &properties;
  }

  GameObject& Create(const std::string& name, GameObject* parent = nullptr) {
    return board_.test().Create(name, parent);
  }
  LevelManager& level() { return board_.board(); }
  GameObject& Icon(const char* path) { return *level().ingrObject->FindChild(path); }
  // Sets the goal fields and nothing more; a test that looks at icons or merged goals has to call
  // InitTargets afterwards. It also sets the target to COLLECT, so a test that wants another kind
  // must assign it after this call.
  void CollectLevel(CollectItems first, CollectItems second, int count0, int count1) {
    level().target = Target::COLLECT;
    level().collectItems = {first, second};
    level().ingrCountTarget = {count0, count1};
  }
  // Flights hang directly in the world without a parent, so the roots are enough to count them.
  int Flights() {
    int flights = 0;
    for (const GameObject* root : board_.world().roots())
      flights += root->name() == "GoalFlight" ? 1 : 0;
    return flights;
  }
  // There is something to return only while a flight is in the air, so tests look before the
  // landing or assert the count first.
  GameObject* Flight() { return board_.world().Find("GoalFlight"); }
  // The flight's hop and speed: a speed of 0.5 lands it after 1 s.
  void ScriptFlight() { board_.world().random().ScriptFloats({0, 0.5f}); }

  test::PieceBoard board_;
};

// The last move's cascade settles while its goal pieces are still in the air: the result waits
// for them and is decided once, as the last one lands.
TEST_F(Goals, OutOfMovesTheResultWaitsForTheGoalPiecesInTheAir) {
  struct Case {
    const char* name;
    int left;  // to collect before the flight lands
    GameState result;
  };
  const Case cases[] = {
      {"the last piece meets the goal", 1, GameState::PreWinAnimations},
      {"one more was needed", 2, GameState::PreFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectLevel(CollectItems::Item1, CollectItems::None, c.left, 0);
    level().InitTargets();
    // With the first star at 0 the score cannot hold back a win, and the result depends on the
    // goal count alone.
    level().star1 = 0;
    // The case before left a result state behind, and the check must start from Playing again.
    level().gameStatus(GameState::Playing);
    Item& piece = board_.Put(1, 0, 0);
    // The scripted numbers must be queued before the destroy, which is what starts the flight.
    ScriptFlight();
    piece.DestroyItem(true);
    // The moves run out while the piece is still in the air. The counter still reads 1 or 2 here,
    // so a verdict given now would fail even the case that is about to be won.
    level().Limit = 0;
    level().CheckWinLose();  // as the end of the cascade does
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, 0);

    // The flight lands after 1 s, so 1.1 s is just past it. A count of 1 drops to 0 and wins; a
    // count of 2 drops to 1 and fails, without another call to CheckWinLose from the test.
    board_.test().RunFor(1.1);
    EXPECT_EQ(Flights(), 0);
    EXPECT_EQ(level().ingrCountTarget[0], c.left - 1);
    EXPECT_EQ(level().gameStatus(), c.result);
    board_.test().RunFor(1);
  }
}

// InitTargets folds two goals of the same colour into the first slot, then has to undo the
// single-goal layout when a later level brings two different goals.
TEST_F(Goals, TwoCollectGoalsOfOneColourPlayAsOneCentredGoal) {
  CollectLevel(CollectItems::Item2, CollectItems::Item2, 10, 5);
  level().InitTargets();
  // The counts are added, 10 + 5 = 15, and the second slot is left empty with a count of 0.
  EXPECT_EQ(level().ingrCountTarget, (std::array<int32_t, 2>{15, 0}));
  EXPECT_EQ(level().collectItems[1], CollectItems::None);
  EXPECT_TRUE(Icon("Ingr1").activeSelf());
  EXPECT_FALSE(Icon("Ingr2").activeSelf());
  EXPECT_EQ(Icon("Ingr1").transform().localPosition().x, 0);
  EXPECT_FALSE(Icon("Ingr1/Arrow1").activeSelf());
  EXPECT_EQ(level().ingrObject->GetComponent<RectTransform>()->anchoredPosition(),
            (Vector2{-100, -70}));
  EXPECT_EQ(level().collectName1, art::PieceSprite(1));  // Item2 is colour 1

  // The next level with two goals shows both icons side by side again.
  CollectLevel(CollectItems::Item1, CollectItems::Item3, 4, 4);
  level().InitTargets();
  EXPECT_TRUE(Icon("Ingr2").activeSelf());
  EXPECT_EQ(Icon("Ingr1").transform().localPosition().x,
            -Icon("Ingr2").transform().localPosition().x);
  // Mirrored positions would also hold with both icons at 0, so this rules out two icons stacked
  // in the centre.
  EXPECT_NE(Icon("Ingr1").transform().localPosition().x, 0);
  // Item3 gives sprite 2, because the piece sprites are numbered from 0 and the collect items from
  // 1.
  EXPECT_EQ(level().collectName2, art::PieceSprite(2));
}

// The kinds are set in reverse order to show that the icons follow the slots and not the
// ingredient numbers: Ingredient2 in slot 0 gives sprite 1, Ingredient1 in slot 1 gives sprite 0.
// The arrow stays on here, whereas a collect goal hides it.
TEST_F(Goals, IngredientGoalsShowTheirKindsWithArrows) {
  level().target = Target::INGREDIENT;
  level().ingrTarget = {Ingredients::Ingredient2, Ingredients::Ingredient1};
  level().ingrCountTarget = {2, 3};
  level().InitTargets();
  EXPECT_EQ(level().collectName1, art::IngredientSprite(1));
  EXPECT_EQ(level().collectName2, art::IngredientSprite(0));
  EXPECT_TRUE(Icon("Ingr2/Arrow2").activeSelf());
  EXPECT_TRUE(Icon("Ingr1").activeSelf() && Icon("Ingr2").activeSelf());
}

TEST_F(Goals, EachLevelShowsOnlyItsOwnPanel) {
  struct Case {
    const char* name;
    Target target;
    int blocks;
    int count;
    bool ingr, blocksPanel, score;
  };
  // The cases share one controller, so InitTargets must also hide the panel the case before it
  // showed.
  for (const Case& c : {Case{"score", Target::SCORE, 0, 0, false, false, true},
                        Case{"blocks", Target::BLOCKS, 3, 0, false, true, false},
                        Case{"collect", Target::COLLECT, 0, 5, true, false, false}}) {
    SCOPED_TRACE(c.name);
    CollectLevel(CollectItems::Item1, CollectItems::None, c.count, 0);
    // Overrides the COLLECT that CollectLevel has just set.
    level().target = c.target;
    level().SetTargetBlocks(c.blocks);
    level().InitTargets();
    EXPECT_EQ(level().ingrObject->activeSelf(), c.ingr);
    EXPECT_EQ(level().blocksObject->activeSelf(), c.blocksPanel);
    EXPECT_EQ(level().scoreTargetObject->activeSelf(), c.score);
  }
}

TEST_F(Goals, TheCountDropsWhenTheFlightLandsAtTheMouth) {
  // This routine fills the pool in which the landing's hit effect is looked for below, so it has
  // to run before the flight starts.
  level().FlowerGenerator = level().StartRoutine(level().InstantiateFlower());
  board_.test().RunFor(3.1);  // the hit effects are made
  CollectLevel(CollectItems::Item1, CollectItems::None, 5, 0);
  level().InitTargets();
  Item& piece = board_.Put(1, 0, 0);
  ScriptFlight();
  piece.DestroyItem(true);
  // Stops the test here if no flight started, since the next lines dereference it.
  ASSERT_EQ(Flights(), 1);
  EXPECT_TRUE(level().ingredientFly());
  EXPECT_EQ(Flight()->GetComponent<SpriteRenderer>()->spriteName(), art::PieceSprite(0));
  EXPECT_EQ(Flight()->GetComponent<SpriteRenderer>()->sortingLayerName(), "UI");

  // At 0.9 s the piece is already at the mouth's x but has not landed, so the count must still be
  // 5. The 0.2 s that follow carry it past the landing at 1 s.
  board_.test().RunFor(0.9);
  EXPECT_EQ(level().ingrCountTarget[0], 5);
  EXPECT_NEAR(Flight()->transform().position().x, 4, 1e-4);  // x arrives first
  board_.test().RunFor(0.2);
  EXPECT_EQ(level().ingrCountTarget[0], 4);
  EXPECT_EQ(Flights(), 0);
  EXPECT_FALSE(level().ingredientFly());
  int hits = 0;
  for (const Ref<GameObject>& hit : level().hitEffectPool) {
    // The pool also holds idle effects; an active one is a hit being shown, and exactly one is
    // expected, at the mouth's (4, 6).
    if (!hit->activeSelf()) continue;
    ++hits;
    EXPECT_NEAR(hit->transform().position().x, 4, 1e-4);
    EXPECT_NEAR(hit->transform().position().y, 6, 1e-4);
  }
  EXPECT_EQ(hits, 1);
}

// The target kind stays COLLECT; the two blocks left are what set this level apart. The flight
// then ends at the block panel's x of -3 instead of the mouth's 4, and the collect count still
// drops from 5 to 4.
TEST_F(Goals, OnABlockLevelGoalPiecesFlyToTheBlockPanel) {
  CollectLevel(CollectItems::Item1, CollectItems::None, 5, 0);
  level().SetTargetBlocks(2);
  level().InitTargets();
  ScriptFlight();
  level().CheckCollectedTarget(board_.Put(1, 0, 0).gameObject());
  board_.test().RunFor(0.9);
  EXPECT_NEAR(Flight()->transform().position().x, -3, 1e-4);
  board_.test().RunFor(0.2);
  EXPECT_EQ(level().ingrCountTarget[0], 4);
}

TEST_F(Goals, OnlyPiecesOfAGoalWithACountLeftStartAFlight) {
  level().target = Target::INGREDIENT;
  level().collectItems = {CollectItems::Item1, CollectItems::Item2};
  level().ingrTarget = {Ingredients::None, Ingredients::Ingredient1};
  level().ingrCountTarget = {0, 3};
  struct Case {
    const char* name;
    int colour;
    ItemsTypes type;
    int flights;
  };
  // Colours and ingredients are both matched although the target is INGREDIENT. Goal 0 has a
  // matching colour but a count of 0, and goal 1 accepts its plain colour or its ingredient, but
  // not a striped piece of that colour.
  for (const Case& c :
       {Case{"goal 0 has no count left", 0, ItemsTypes::NONE, 0},
        Case{"goal 1's colour", 1, ItemsTypes::NONE, 1},
        Case{"a striped piece of goal 1's colour", 1, ItemsTypes::HORIZONTAL_STRIPPED, 0},
        Case{"goal 1's ingredient", kIngredientColorBase + 1, ItemsTypes::INGREDIENT, 1},
        Case{"the other ingredient", kIngredientColorBase + 2, ItemsTypes::INGREDIENT, 0}}) {
    SCOPED_TRACE(c.name);
    Item& piece = board_.Put(0, 0, 0);
    piece.COLOR = c.colour;
    piece.currentType = c.type;
    // No time passes between the cases, so earlier flights are still in the air and only the
    // difference counts.
    const int before = Flights();
    level().CheckCollectedTarget(piece.gameObject());
    EXPECT_EQ(Flights() - before, c.flights);
  }
}

TEST_F(Goals, ABlockLayerCarryingACellFliesWhileBlocksAreLeft) {
  GameObject& layer = Create("Block(Clone)");
  layer.AddComponent<Square>();
  auto& renderer = layer.AddComponent<SpriteRenderer>();
  renderer.sprite = level().doubleBlock;
  // The same layer is offered twice: refused with no blocks left, then accepted once one block
  // remains.
  level().CheckCollectedTarget(layer);
  EXPECT_EQ(Flights(), 0);  // no blocks left

  level().SetTargetBlocks(1);
  level().CheckCollectedTarget(layer);
  ASSERT_EQ(Flights(), 1);
  EXPECT_EQ(Flight()->GetComponent<SpriteRenderer>()->sprite, level().doubleBlock);
  // The speed is not scripted here, so the wait is longer than in the scripted flights.
  board_.test().RunFor(1.3);
  EXPECT_EQ(Flights(), 0);
  EXPECT_EQ(level().TargetBlocks(), 1);  // the hit counts blocks, the flight only decorates
}

TEST_F(Goals, CompleteAndUnmetReadTheCountersOfTheGoalKind) {
  struct Case {
    Target target;
    int blocks;
    int count0, count1;
    bool complete, unmet;
  };
  // The rows fill counters that do not belong to the goal kind to show they are ignored: a score
  // goal is complete despite 4 blocks and counts of 3, and a block goal with 0 blocks is complete
  // despite a count of 3. For a collect goal, a count left in either slot is enough to keep it
  // unmet.
  for (const Case& c :
       {Case{Target::SCORE, 4, 3, 3, true, false}, Case{Target::BLOCKS, 1, 0, 0, false, true},
        Case{Target::BLOCKS, 0, 3, 0, true, false}, Case{Target::COLLECT, 0, 0, 1, false, true},
        Case{Target::INGREDIENT, 5, 0, 0, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.target));
    level().target = c.target;
    level().SetTargetBlocks(c.blocks);
    level().ingrCountTarget = {c.count0, c.count1};
    EXPECT_EQ(level().IsGoalComplete(), c.complete);
    EXPECT_EQ(level().IsGoalUnmet(), c.unmet);
  }
}

}  // namespace
}  // namespace m3
