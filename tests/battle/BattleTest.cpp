/*
 * Checks how a level controller stages its characters and bosses, by building a small scene,
 * triggering one step and reading the scene back after simulated time. The fixture wires the
 * objects the controller refers to and runs one frame so that it starts; the tests then fill the
 * roster before a setup call draws from it. Random draws are scripted where a test needs a known
 * pick. Waits are chosen around the animation lengths of the shared rig and the delays under test,
 * so changing either can move a check to the wrong side of an event.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BossIdentity.h"
#include "battle/BossPower.h"
#include "battle/CameraShake.h"
#include "battle/CrackedGlass.h"
#include "battle/NormalPlayerProperties.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using Facing = NormalPlayerProperties::FaceDirection;

std::shared_ptr<const SkeletonData> TestRig() {
  auto rig = std::make_shared<SkeletonData>();
  SkeletonPart body;
  body.name = "body";
  rig->AddPart(body);
  // Only the first entry spells out std::pair; it fixes the element type that the remaining braces
  // convert to.
  for (const auto& [name, seconds] :
       {std::pair{"idle", 1.0f}, {"match", 0.6f}, {"hit", 0.4f}, {"attack", 1.2f}, {"dizzy", 1.0f}})
    rig->AddAnimation(name, seconds);
  return rig;
}

// A level controller with a roster of characters and bosses made here, so each test chooses how
// many there are and which way they face.
class Battle : public ::testing::Test {
 protected:
  // The references are set before the single frame at the end, because the controller starts in
  // that frame. No characters or bosses exist yet at that point; each test adds its own
  // afterwards.
  Battle() {
    level.NormalPlayersParent = &t.Create("NormalPlayersParent");
    level.position1 = &t.Create("Position1", level.NormalPlayersParent.get());
    level.position2 = &t.Create("Position2", level.NormalPlayersParent.get());
    level.TopNormal1 = &t.Create("TopNormal1");
    level.TopNormal2 = &t.Create("TopNormal2");
    level.others = &t.Create("others");
    level.others->transform().SetPosition({0, 5, 0});
    level.BossPlayersParent = &t.Create("BossPlayersParent");
    GameObject& bar = t.Create("BossHealthBar");
    level.bossHealthBar = &bar.AddComponent<Slider>();
    level.healthBarTextview = &t.Create("Health", &bar).AddComponent<Label>();
    level.bossPowerScript = &t.Create("BossPower").AddComponent<BossPower>();
    GameObject& crackScreen = t.Create("CrackScreen");
    crackedGlass = &t.Create("CrackedGlass", &crackScreen);
    crackedGlass->AddComponent<UiImage>();
    crackedGlass->AddComponent<CrackedGlass>().CrackedGlasses = {
        std::make_shared<Sprite>(), std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    // Both the glass and its parent screen begin switched off, so the glass counts as active in
    // the hierarchy only once both have been switched on.
    crackedGlass->SetActive(false);
    crackScreen.SetActive(false);
    // The clip needs no sound data: the attack test counts plays by the name given here.
    t.Create("SoundBase").AddComponent<SoundBase>().GlassBreak =
        std::make_shared<AudioClip>(AudioClip{"GlassBreak", nullptr});
    t.RunFrames(1);  // the controller starts
  }

  // Adds a hidden character to the end of the roster, so the order of calls gives the indices that
  // scripted draws refer to. The returned reference lasts only as long as the character's game
  // object.
  NormalPlayerProperties& AddCharacter(Facing facing) {
    GameObject& character = t.Create("Character" + std::to_string(level.NormalPlayers.size()),
                                     level.NormalPlayersParent.get());
    // A position unlike either slot, so a test can tell that a reset really brought the character
    // back here.
    character.transform().SetLocalPosition({7, 7, 0});
    auto& animation = character.AddComponent<SkeletonAnimation>(TestRig());
    animation.SetAnimation("idle", true);
    auto& properties = character.AddComponent<NormalPlayerProperties>();
    properties.direction = facing;
    properties.parentTransform = level.NormalPlayersParent;
    properties.idle = "idle";
    properties.matchMovement = "match";
    properties.Mouth = &t.Create("Mouth", &character);
    character.SetActive(false);
    level.NormalPlayers.emplace_back(&animation);
    return properties;
  }

  // Adds a hidden boss together with its own hidden background. The two lists grow in step, so one
  // index finds both a boss and its background. The cracked glass, by contrast, is shared by every
  // boss made here.
  BossIdentity& AddBoss() {
    GameObject& boss =
        t.Create("Boss" + std::to_string(level.BossPlayers.size()), level.BossPlayersParent.get());
    // The raised height the boss waits at; when play starts it drops from 500 to yValueNormal or
    // yValueLarge.
    boss.transform().SetLocalPosition({0, 500, 0});
    auto& animation = boss.AddComponent<SkeletonAnimation>(TestRig());
    animation.SetAnimation("idle", true);
    // Must stay the first child created, since the drop test finds the shadow as child 0.
    t.Create("Shadow", &boss).SetActive(false);
    GameObject& background = t.Create("Background");
    auto& identity = boss.AddComponent<BossIdentity>();
    identity.shake = &background.AddComponent<CameraShake>();
    identity.shake->identity = &identity;
    identity.yValueNormal = 210;
    identity.yValueLarge = 250;
    identity.bossIdle = "idle";
    identity.bossHit = "hit";
    identity.bossAttack = "attack";
    identity.bossDizzy = "dizzy";
    // Shorter than the 1.2 s attack animation, so the strike lands while the attack is still
    // playing.
    identity.ShakeTime = 0.4f;
    identity.CrackedGlass = crackedGlass;
    identity.TopBackground = &background;
    identity.HitPos = &t.Create("HitPos", &boss);
    boss.SetActive(false);
    background.SetActive(false);
    level.BossPlayers.emplace_back(&animation);
    level.TopBossBg.emplace_back(&background);
    return identity;
  }

  // A boss level of this number with this health, set up as its preparation does.
  BossIdentity& SetUpBossLevel(int number, int health) {
    // The table is indexed by level number, hence one entry more than the number: level 3 needs
    // indices 0 to 3.
    level.bossPowerScript->BossHealth.assign(static_cast<size_t>(number) + 1, 0);
    level.bossPowerScript->BossHealth[static_cast<size_t>(number)] = health;
    level.currentLevel = number;
    level.isBossLevel = true;
    level.SetUpBoss();
    // Relies on SetUpBoss having chosen a boss, so AddBoss must be called at least once before
    // this helper.
    return *level.currentBossIdentity;
  }

  // An unset reference gives an empty name, so a comparison with an animation name fails as an
  // ordinary expectation instead of dereferencing null.
  std::string Playing(const Ref<SkeletonAnimation>& skeleton) {
    return skeleton ? skeleton->currentAnimationName() : "";
  }

  // The declaration order matters: the world is given the store, and the level is created inside
  // the world. Members are destroyed in reverse, so the store outlives the world that uses it.
  test::FreshStore store;
  test::TestWorld t{test::TestWorld::kSeed, Services{.store = &store.store()}};
  LevelManager& level = t.Create("Main Camera").AddComponent<LevelManager>();
  GameObject* crackedGlass = nullptr;
};

TEST_F(Battle, EachLevelShowsTwoDifferentCharactersAndATwoCharacterRosterUsesBoth) {
  for (int rosterSize : {2, 4}) {
    SCOPED_TRACE(rosterSize);
    while (static_cast<int>(level.NormalPlayers.size()) < rosterSize)
      AddCharacter(Facing::Forward);
    // The pair is drawn at random here, so one round could pass by luck; twelve make a repeated
    // character likely to show.
    for (int round = 0; round < 12; ++round) {
      level.currentLevel = 1;
      level.SetUpCharacters();
      ASSERT_TRUE(level.player1Skeleton && level.player2Skeleton);
      EXPECT_NE(level.player1Skeleton.get(), level.player2Skeleton.get());
      int shown = 0;
      for (const Ref<SkeletonAnimation>& character : level.NormalPlayers)
        shown += character->gameObject().activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, 2);
      EXPECT_TRUE(level.uniquNumbers.empty());
      EXPECT_EQ(level.player1Skeleton->transform().localPosition(), (Vector3{-100, 210, 0}));
      EXPECT_EQ(level.player2Skeleton->transform().localPosition(), (Vector3{100, 210, 0}));
      // Hides this round's pair again; otherwise characters left over from earlier rounds could
      // push the count of shown ones above two.
      level.ResetNormalValue();
    }
  }
}

TEST_F(Battle, ACharacterFacingAwayFromItsSlotIsMirroredOnceAndTheResetUndoesIt) {
  struct Case {
    Facing facing;
    bool leftSlot;
    float scaleX;
  };
  // Forward is never mirrored. Left is mirrored only in the right slot and Right only in the left
  // one.
  for (const Case c : {Case{Facing::Forward, true, 1}, Case{Facing::Forward, false, 1},
                       Case{Facing::Left, true, 1}, Case{Facing::Left, false, -1},
                       Case{Facing::Right, true, -1}, Case{Facing::Right, false, 1}}) {
    // The tens digit is the facing and the units digit the slot, 1 for left and 2 for right.
    SCOPED_TRACE(static_cast<int>(c.facing) * 10 + (c.leftSlot ? 1 : 2));
    for (const Ref<SkeletonAnimation>& old : level.NormalPlayers)
      t.world().Destroy(&old->gameObject());
    // The roster must hold just the two characters of this case, or the scripted draws 0 and 1
    // would pick old ones.
    level.NormalPlayers.clear();
    NormalPlayerProperties& first = AddCharacter(c.leftSlot ? c.facing : Facing::Forward);
    NormalPlayerProperties& second = AddCharacter(c.leftSlot ? Facing::Forward : c.facing);
    NormalPlayerProperties& tested = c.leftSlot ? first : second;
    t.world().random().ScriptInts({0, 1});  // the first in the left slot
    level.SetUpCharacters();
    EXPECT_EQ(tested.transform().localScale().x, c.scaleX);
    level.ResetNormalValue();
    EXPECT_EQ(tested.transform().localScale().x, 1);
    EXPECT_EQ(tested.transform().localPosition(), (Vector3{7, 7, 0}));
    EXPECT_FALSE(tested.gameObject().activeSelf());
  }
}

TEST_F(Battle, TheTopBackgroundFollowsTheLevelNumberAndAnOrdinaryLevelIsNoBossLevel) {
  AddCharacter(Facing::Forward);
  AddCharacter(Facing::Forward);
  // Levels 4 and 7 share the first background though one is even and the other odd, so simple
  // alternation would not pass. Both leave 1 when divided by three, while 5 leaves 2.
  for (const auto& [number, first] : {std::pair{4, true}, {5, false}, {7, true}}) {
    SCOPED_TRACE(number);
    level.isBossLevel = true;  // a boss line in the file of a level that is not a third
    level.currentLevel = number;
    level.SetUpCharacters();
    EXPECT_FALSE(level.isBossLevel);
    EXPECT_EQ(level.TopNormal1->activeSelf(), first);
    EXPECT_EQ(level.TopNormal2->activeSelf(), !first);
    EXPECT_FALSE(level.BossPlayersParent->activeSelf());
    EXPECT_FALSE(level.bossHealthBar->gameObject().activeSelf());
  }
}

TEST_F(Battle, HalfASecondAfterTheResultButtonsTheCharactersOrTheBossArePutBack) {
  // Facing right in the left slot forces mirroring, which gives the reset a scale to undo as well
  // as a character to hide.
  NormalPlayerProperties& left = AddCharacter(Facing::Right);
  AddCharacter(Facing::Forward);
  t.world().random().ScriptInts({0, 1});
  level.currentLevel = 1;
  level.SetUpCharacters();
  ASSERT_EQ(left.transform().localScale().x, -1);
  level.HideWinFailAnimation(GameState::Win);
  t.RunFor(0.4);
  EXPECT_TRUE(left.gameObject().activeSelf());
  t.RunFor(0.2);
  EXPECT_FALSE(left.gameObject().activeSelf());
  EXPECT_EQ(left.transform().localScale().x, 1);

  BossIdentity& boss = AddBoss();
  SetUpBossLevel(3, 30);
  // Starting play drops the boss from its waiting height, so finding it at 500 at the end shows
  // that it was put back and had not simply stayed there.
  level.gameStatus(GameState::Playing);
  t.RunFor(0.6);
  level.HideWinFailAnimation(GameState::GameOver);
  t.RunFor(0.6);
  EXPECT_FALSE(boss.gameObject().activeSelf());
  EXPECT_FALSE(boss.TopBackground->activeSelf());
  EXPECT_EQ(boss.transform().localPosition().y, 500);
}

TEST_F(Battle, AReactionStartsOnlyFromIdleAndIdleComesBackASecondLater) {
  AddCharacter(Facing::Forward);
  AddCharacter(Facing::Forward);
  level.SetUpCharacters();
  t.RunFrames(1);
  level.CharacterMovement1();
  EXPECT_EQ(Playing(level.player1Skeleton), "match");
  EXPECT_EQ(Playing(level.player2Skeleton), "idle");
  t.RunFor(0.3);
  // A restart would send the track time back towards zero, below the roughly 0.3 s recorded here.
  const double played = level.player1Skeleton->current()->trackTime;
  level.CharacterMovement1();  // reacting already: not restarted
  EXPECT_GE(level.player1Skeleton->current()->trackTime, played);
  t.RunFor(1.4);
  EXPECT_EQ(Playing(level.player1Skeleton), "idle");
}

TEST_F(Battle, EveryDestroyedPieceFliesToTheCharactersWhoReactOnItsArrival) {
  AddCharacter(Facing::Forward);
  AddCharacter(Facing::Forward);
  level.SetUpCharacters();
  // Sets the state field directly, so the entry action that gameStatus() runs is left out.
  level.GameStatus = GameState::Playing;
  t.RunFrames(1);
  GameObject& piece = t.Create("Piece");
  piece.transform().SetPosition({1, -3, 0});
  const SpriteRef red = std::make_shared<Sprite>();
  piece.AddComponent<SpriteRenderer>().sprite = red;
  for (int flight = 0; flight < 5; ++flight)
    level.FlyTheCandy(piece, false);
  EXPECT_TRUE(level.ingredientFly());
  GameObject* flyer = t.world().Find("CandyFlight");
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(flyer->GetComponent<SpriteRenderer>()->sprite, red);
  EXPECT_EQ(flyer->transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Playing(level.player1Skeleton), "idle");
  // A flight lasts from 0.83 to 1.25 s.
  t.RunFor(0.8);
  EXPECT_EQ(Playing(level.player1Skeleton), "idle");
  // Now 1.3 s after launch, past the longest flight, so all five have landed. Even the earliest
  // arrival, at 0.83 s, was only 0.47 s ago, so the 0.6 s match animation is still playing.
  t.RunFor(0.5);
  EXPECT_EQ(t.world().Find("CandyFlight"), nullptr);
  EXPECT_FALSE(level.ingredientFly());
  EXPECT_EQ(Playing(level.player1Skeleton), "match");
  EXPECT_EQ(Playing(level.player2Skeleton), "match");
}

TEST_F(Battle, AColourBombFliesAsOneOfItsColours) {
  GameObject& bomb = t.Create("Bomb");
  bomb.AddComponent<SpriteRenderer>().sprite = std::make_shared<Sprite>();
  auto& item = bomb.AddComponent<Item>();
  item.items = {std::make_shared<Sprite>(), std::make_shared<Sprite>(), std::make_shared<Sprite>()};
  // Picks index 2 of the three colours. The bomb's own sprite is a separate object, so a flyer
  // that merely copied it would fail the pointer comparison.
  t.world().random().ScriptInts({2});
  level.FlyTheCandy(bomb, true);
  GameObject* flyer = t.world().Find("CandyFlight");
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(flyer->GetComponent<SpriteRenderer>()->sprite, item.items[2]);
}

TEST_F(Battle, AnyBossOfTheRosterMayStandForTheBossLine) {
  for (int boss = 0; boss < 4; ++boss)
    AddBoss();
  level.BossNumber = 2;  // from the level's "BOSS NUMBER 2" line
  // The draw gives 3 where the level's line said 2, which shows that the draw replaces the number
  // from the file.
  t.world().random().ScriptInts({3});
  SetUpBossLevel(6, 30);
  EXPECT_EQ(level.BossNumber, 3);
  EXPECT_EQ(level.currentBossSkel.get(), level.BossPlayers[3].get());
  for (int boss = 0; boss < 4; ++boss)
    EXPECT_EQ(level.BossPlayers[static_cast<size_t>(boss)]->gameObject().activeSelf(), boss == 3);
  EXPECT_TRUE(level.TopBossBg[3]->activeSelf());
  EXPECT_TRUE(level.BossPlayersParent->activeSelf());
  EXPECT_FALSE(level.NormalPlayersParent->activeSelf());
  EXPECT_TRUE(level.bossHealthBar->gameObject().activeSelf());
  EXPECT_EQ(level.healthBarTextview->text, "30");
  EXPECT_EQ(level.bossHealthBar->maxValue(), 30);
  // The bar shows damage dealt, so it starts empty and fills towards the total, while the text
  // counts the remaining health down.
  EXPECT_EQ(level.bossHealthBar->value(), 0);
}

TEST_F(Battle, TheThirtiethPieceBeatsABossOfThirtyAndLaterOnesOnlyKeepItDizzy) {
  AddBoss();
  SetUpBossLevel(3, 30);
  // 29 hits leave a health of 1, just short of the win; the next call crosses the boundary.
  for (int piece = 0; piece < 29; ++piece)
    level.BossMovement();
  EXPECT_FALSE(level.bossWin);
  EXPECT_EQ(level.healthBarTextview->text, "1");
  level.BossMovement();
  EXPECT_TRUE(level.bossWin);
  EXPECT_EQ(level.healthBarTextview->text, "0");
  EXPECT_EQ(level.bossHealthBar->value(), 30);
  // One hit too many: the health stays at 0 instead of reaching -1, and the bar stays at its
  // maximum of 30.
  level.BossMovement();
  EXPECT_EQ(Playing(level.currentBossSkel), "dizzy");
  EXPECT_EQ(level.healthInText, 0);
  EXPECT_EQ(level.bossHealthBar->value(), 30);
}

TEST_F(Battle, AHitFromIdlePlaysOnceThenTheBossIdlesAgain) {
  AddBoss();
  SetUpBossLevel(3, 30);
  t.RunFrames(1);
  level.BossMovement();
  EXPECT_EQ(Playing(level.currentBossSkel), "hit");
  // Longer than the 0.4 s hit animation, so the return to idle has happened.
  t.RunFor(0.5);
  EXPECT_EQ(Playing(level.currentBossSkel), "idle");
}

TEST_F(Battle, AnAttackCracksTheGlassAndShakesOnceEvenWhenRepeatedOrHit) {
  AddBoss();
  BossIdentity& boss = SetUpBossLevel(3, 30);
  t.RunFrames(1);
  level.BossAttack();
  EXPECT_EQ(Playing(level.currentBossSkel), "attack");
  t.RunFor(0.2);
  level.BossAttack();    // still attacking: not restarted
  level.BossMovement();  // a hit lowers the health without stopping the attack
  EXPECT_EQ(Playing(level.currentBossSkel), "attack");
  EXPECT_EQ(level.healthInText, 29);
  EXPECT_FALSE(crackedGlass->activeInHierarchy());
  // Now 0.45 s after the first attack. Had the repeated call at 0.2 s restarted it, the strike
  // would come at 0.6 s and the glass would still be hidden here.
  t.RunFor(0.25);  // the strike, ShakeTime after the attack began
  EXPECT_TRUE(crackedGlass->activeInHierarchy());
  EXPECT_EQ(t.audio().PlayedCount("GlassBreak"), 1);
  EXPECT_TRUE(boss.shake->IsInvoking("CameraShakes"));
  t.RunFor(0.4);
  EXPECT_FALSE(boss.shake->IsInvoking("CameraShakes"));
  t.RunFor(1.2);
  EXPECT_FALSE(crackedGlass->activeInHierarchy());
  // The parent screen has to be switched off too, not just the glass inside it.
  EXPECT_FALSE(crackedGlass->parent()->activeSelf());

  // Drawn again on a later boss level, the boss still strikes once per attack.
  SetUpBossLevel(6, 30);
  t.RunFrames(2);
  level.BossAttack();
  t.RunFor(1);
  // One more than before. A strike hooked up a second time by the new setup would have made it
  // three.
  EXPECT_EQ(t.audio().PlayedCount("GlassBreak"), 2);
}

TEST_F(Battle, TheBossDropsInWhenPlayStartsButNotWhenPlayResumes) {
  AddBoss();
  BossIdentity& boss = SetUpBossLevel(3, 30);
  level.gameStatus(GameState::Playing);
  t.RunFor(0.6);
  EXPECT_EQ(boss.transform().localPosition().y, 210);
  EXPECT_TRUE(boss.gameObject().GetChild(0)->activeSelf());
  // Lifts the boss back to 500, so that staying there after the resume proves there was no second
  // drop.
  boss.ResetBossPosition();
  level.isFromPause = true;
  level.gameStatus(GameState::Playing);
  t.RunFor(0.6);
  EXPECT_EQ(boss.transform().localPosition().y, 500);
  // The flag serves for one resume only: entering play clears it, so the next start is not
  // mistaken for a resume.
  EXPECT_FALSE(level.isFromPause);
}

TEST_F(Battle, OnATallScreenTheCharactersAndTheBossStandHigher) {
  AddCharacter(Facing::Forward);
  AddCharacter(Facing::Forward);
  AddBoss();
  for (const auto& [tall, height] : {std::pair{false, 210.0f}, {true, 250.0f}}) {
    SCOPED_TRACE(tall ? "tall" : "not tall");
    level.isLargescreen = tall;
    level.currentLevel = 1;
    level.SetUpCharacters();
    EXPECT_EQ(level.player1Skeleton->transform().localPosition().y, height);
    EXPECT_EQ(level.player2Skeleton->transform().localPosition().y, height);
    level.ResetNormalValue();
    BossIdentity& boss = SetUpBossLevel(3, 30);
    // The first pass leaves the boss landed at 210; lifting it makes the second pass show a full
    // drop to 250.
    boss.ResetBossPosition();
    level.gameStatus(GameState::Playing);
    t.RunFor(0.6);
    EXPECT_EQ(boss.transform().localPosition().y, height);
  }
}

TEST_F(Battle, ABossLevelWithoutAHealthEntryGetsTheDefaultHealth) {
  AddBoss();
  // SetUpBossLevel would write an entry for the level, so this test sets the fields itself and
  // leaves the table empty.
  level.bossPowerScript->BossHealth.clear();
  level.currentLevel = 9;
  level.isBossLevel = true;
  level.SetUpBoss();
  EXPECT_EQ(level.bossTotalHealth, 100);
  EXPECT_TRUE(t.log().Contains("No boss health for level 9: 100 used"));
}

TEST(BossPower, ReadsTheTableAndRefusesABadLineWithoutChangingIt) {
  std::vector<int> health{0, 5};
  std::string problem;
  ASSERT_TRUE(BossPower::Parse("3 80\r\n\n6 100\n", health, problem)) << problem;
  // The old contents are replaced, so the 5 at index 1 is gone. The table reaches up to the
  // highest level read, 6, which makes seven entries, and levels without a line get 0. The
  // carriage return and the blank line are accepted.
  EXPECT_EQ(health, (std::vector<int>{0, 0, 0, 80, 0, 0, 100}));
  // In turn: no health, a health of zero, a level that is not a number, a field too many and a
  // negative level.
  for (const char* bad : {"3\n", "3 0\n", "x 80\n", "3 80 1\n", "-3 80\n"}) {
    SCOPED_TRACE(bad);
    // The valid line in front makes each bad line the second, which is the number the message has
    // to name.
    EXPECT_FALSE(BossPower::Parse(fmt::format("6 100\n{}", bad), health, problem));
    EXPECT_TRUE(problem.starts_with("line 2: ")) << problem;
    EXPECT_EQ(health.size(), 7u);
  }
}

}  // namespace
}  // namespace m3
