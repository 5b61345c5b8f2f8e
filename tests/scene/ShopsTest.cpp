/*
 * Runs the game scene headless and presses the buttons of its paying popups, then checks what was
 * charged, what was given and which popup is left showing. Each test fills a fresh store with
 * balances, builds the scene on it and acts through clicks or the popups' own methods; the results
 * are read from the `InitScript` statics, the store and the level's state. Gem packs take a longer
 * path: a scripted purchase service records the order, and gems are credited when the test answers
 * it. The last part covers the offers made when a level has run out of its limit.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/ScriptedPurchases.h"
#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "progress/PurchaseLedger.h"
#include "support/TestGameScene.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The defaults are a player with nothing to spend and three lives, so a test names just what
// matters to it: `{.gems = 4}` leaves 0 coins and 3 lives.
struct Balances {
  int gems = 0;
  int coins = 0;
  int lives = 3;
};

// The game scene with a player's balances in its store, started.
class ShopsTest : public ::testing::Test {
 protected:
  // The store is filled before the scene is built on it, and one frame runs before the test acts.
  // A test that must keep what is already stored builds the scene itself instead, since this would
  // overwrite the balances. `levelFile` is a view, so its text has to last until the call returns.
  void Start(Balances balances, std::string_view levelFile = test::TestGameScene::MovesLevel(10)) {
    Store& store = store_.store();
    store.SetInt("Lauched", 1);
    store.SetInt("Gems", balances.gems);
    store.SetInt("Coins", balances.coins);
    // This key is read back after a purchase to see the new number of lives, so its spelling has
    // to match the one the game writes.
    store.SetInt("Lifes", balances.lives);
    scene_.emplace(store, levelFile);
    scene_->test().RunFrames(1);
  }
  test::TestGameScene& scene() { return *scene_; }
  LevelManager& level() { return scene_->level(); }
  Store& store() { return store_.store(); }
  GameObject* Popup(std::string_view path) { return scene_->Popup(path); }
  // The popup must exist and carry an `AnimationManager`, as neither pointer is checked before it
  // is dereferenced.
  AnimationManager& Manager(std::string_view popup) {
    return *Popup(popup)->GetComponent<AnimationManager>();
  }
  static std::string Text(GameObject* label) { return label->GetComponent<Label>()->text; }

  // Declared before the scene because the scene is built on this store: members are destroyed in
  // reverse order, so the store outlasts it.
  test::FreshStore store_;
  // Optional so that a test can end the scene and build another on the same store, which is how a
  // restart of the game is played out.
  std::optional<test::TestGameScene> scene_;
};

// One press of the buy button: the balances before it, whether it buys, and the balances after it.
// `bought` also decides which popup must be showing at the end.
struct LifeCase {
  const char* name;
  int gems;
  int lives;
  bool bought;
  int gemsAfter;
  int livesAfter;
};

class LifeShopTest : public ShopsTest, public ::testing::WithParamInterface<LifeCase> {};

// With 4 gems and 2 lives the press leaves 0 gems and 3 lives and closes the shop; with 3 gems
// nothing changes and the gem shop opens.
TEST_P(LifeShopTest, ALifeCostsTheGemsOnItsButtonOrOpensTheGemShop) {
  const LifeCase& c = GetParam();
  Start({.gems = c.gems, .lives = c.lives});
  GameObject* shop = Popup("LiveShop");
  shop->SetActive(true);
  EXPECT_EQ(Text(shop->FindChild("Image/BuyLife/Price")), "4");
  test::TestGameScene::Click(shop->FindChild("Image/BuyLife"));
  EXPECT_EQ(InitScript::Gems, c.gemsAfter);
  EXPECT_EQ(InitScript::lifes(), c.livesAfter);
  // The store is compared as well as the statics, so a purchase that changed just the running game
  // and was never saved would fail here.
  EXPECT_EQ(store().GetInt("Gems"), c.gemsAfter);
  EXPECT_EQ(store().GetInt("Lifes"), c.livesAfter);
  EXPECT_EQ(IsShown(Popup("GemsShop")), !c.bought);
  // Right after the press a shop that sold may still be on its way out or be hidden already, so
  // either state counts as closed. After a refused press neither may hold.
  EXPECT_EQ(Manager("LiveShop").closing() || !shop->activeSelf(), c.bought);
}

// The last case starts at five lives: the press takes 4 of the 9 gems and the lives stay at 5.
INSTANTIATE_TEST_SUITE_P(Shops, LifeShopTest,
                         ::testing::Values(LifeCase{"ShortOfGems", 3, 2, false, 3, 2},
                                           LifeCase{"JustEnough", 4, 2, true, 0, 3},
                                           LifeCase{"NeverAboveTheCap", 9, 5, true, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ways to the same popup: asking for it with five lives does nothing, while pressing play with
// no lives shows it in place of starting the level, so the state stays `Map`.
TEST_F(ShopsTest, TheLifeShopOpensOnlyBelowTheCapAndFromTheStartMenuWithNoLives) {
  Start({.lives = 5});
  Manager("MenuPlay").BuyLifeShop();
  EXPECT_FALSE(IsShown(Popup("LiveShop")));

  InitScript::lifes(0);
  GameObject* menu = Popup("MenuPlay");
  menu->SetActive(true);
  Manager("MenuPlay").Play();
  EXPECT_TRUE(IsShown(Popup("LiveShop")));
  EXPECT_EQ(level().gameStatus(), GameState::Map);
}

// `stockAfter` is the number of bombs in the store after the press; a fresh store has none, so a
// refused press leaves 0 and a sale leaves 1.
struct BoostCase {
  const char* name;
  int coins;
  bool bought;
  int coinsAfter;
  int stockAfter;
};

class BoostShopTest : public ShopsTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostShopTest, ABoostCostsThreeCoinsOrOpensTheCoinsOffer) {
  const BoostCase& c = GetParam();
  Start({.coins = c.coins});
  GameObject* shop = Popup("BoostShop");
  // Choosing the boost is also what opens the shop: nothing else here activates it, and the next
  // line requires it to be shown.
  shop->GetComponent<BoostShop>()->SetBoost(BoostType::Bomb);
  ASSERT_TRUE(IsShown(shop));
  EXPECT_EQ(Text(shop->FindChild("Image/BuyBoost1/Count")), "x1");
  EXPECT_EQ(Text(shop->FindChild("Image/BuyBoost1/Price")), "3");
  EXPECT_EQ(Text(shop->FindChild("Image/Description")), "Destroys the piece you tap");

  test::TestGameScene::Click(shop->FindChild("Image/BuyBoost1"));
  EXPECT_EQ(InitScript::Coins, c.coinsAfter);
  EXPECT_EQ(store().GetInt("Coins"), c.coinsAfter);
  EXPECT_EQ(store().GetInt("Bomb"), c.stockAfter);
  EXPECT_EQ(IsShown(Popup("BoostWatchAd")), !c.bought);
  if (!c.bought) {
    // Its close leaves the shop open under it.
    test::TestGameScene::Click(Popup("BoostWatchAd/Image/Close"));
    EXPECT_FALSE(IsShown(Popup("BoostWatchAd")));
    EXPECT_TRUE(IsShown(shop));
  }
}

// The "?" over the level-start menu's boosts explains every boost, and its close hides it.
TEST_F(ShopsTest, TheLevelStartMenusQuestionMarkExplainsEveryBoost) {
  Start({});
  GameObject* menu = Popup("MenuPlay");
  menu->SetActive(true);
  scene().test().RunFor(1);
  test::TestGameScene::Click(menu->FindChild("Image/BoostInfoButton"));
  GameObject* info = Popup("BoostInfo");
  ASSERT_TRUE(IsShown(info));
  // Runs through the values below `None`, so a boost added before it is covered without a change
  // here, while one placed after it would be missed. Each row in the popup has to be named as
  // `BoostTypeName` gives it.
  for (int type = 0; type < static_cast<int>(BoostType::None); ++type) {
    const std::string row = fmt::format("Image/{}", BoostTypeName(static_cast<BoostType>(type)));
    EXPECT_FALSE(Text(info->FindChild(row + "/Description")).empty()) << row;
  }
  test::TestGameScene::Click(info->FindChild("Image/Close"));
  scene().test().RunFor(1);
  EXPECT_FALSE(IsShown(info));
}

// The boost bar's button for a boost with none left opens the shop on that boost.
TEST_F(ShopsTest, ABoostButtonWithNoneLeftOpensTheShopOnItsBoost) {
  Start({.coins = 0});
  ASSERT_TRUE(scene_->PlayLevel());
  for (const Ref<BoostIcon>& button : scene_->level().InGameBoosts) {
    SCOPED_TRACE(std::string(BoostTypeName(button->type)));
    GameObject* shop = Popup("BoostShop");
    // Hidden again for each button; otherwise the shop left open by the previous one would satisfy
    // the check below.
    shop->SetActive(false);
    ASSERT_EQ(store().GetInt(BoostTypeName(button->type)), 0);
    button->ActivateBoost();
    EXPECT_TRUE(IsShown(shop));
    EXPECT_EQ(shop->GetComponent<BoostShop>()->boostType, button->type);
    // Asking for a boost that is out of stock must not leave it armed on the level.
    EXPECT_EQ(scene_->level().ActivatedBoost()->type, BoostType::None);
  }
}

// The price is 3 coins: with 2 the coins are kept and the offer opens, with 3 they go to 0 and one
// bomb is added.
INSTANTIATE_TEST_SUITE_P(Shops, BoostShopTest,
                         ::testing::Values(BoostCase{"ShortOfCoins", 2, false, 2, 0},
                                           BoostCase{"JustEnough", 3, true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// `ShowAds` has to record which reward the video is for, as that is what is paid out later. The
// gem shop and the coins offer both ask for gems.
TEST_F(ShopsTest, TheWatchVideoButtonsAreThereAndEachPopupAsksForItsOwnReward) {
  Start({});
  const std::pair<const char*, RewardedAdsType> cases[] = {
      {"GemsShop", RewardedAdsType::GetGems},
      {"LiveShop", RewardedAdsType::GetLifes},
      {"PreFailed", RewardedAdsType::GetGoOn},
      {"BoostWatchAd", RewardedAdsType::GetGems},
  };
  for (const auto& [popup, reward] : cases) {
    SCOPED_TRACE(popup);
    // Starts each case from a reward other than the expected one, so that a `ShowAds` that sets
    // nothing cannot pass on a value left over. `GetLifes` serves for this except where it is
    // itself the answer; there `GetGems` takes its place.
    InitScript::Instance->currentReward = RewardedAdsType::GetLifes;
    if (reward == RewardedAdsType::GetLifes)
      InitScript::Instance->currentReward = RewardedAdsType::GetGems;
    EXPECT_TRUE(Popup(popup)->FindChild("Video")->activeSelf());
    Manager(popup).ShowAds();
    EXPECT_EQ(InitScript::Instance->currentReward, reward);
  }
}

// ---- Gem packs and the purchase service ----

class GemPurchaseTest : public ShopsTest {
 protected:
  // The scripted service joins the scene after its first frame, in time for the first purchase but
  // not for the start itself. The restart test has to add it before that frame instead.
  void StartWithStore(int gems) {
    Start({.gems = gems});
    purchases_ = &scene().test().Create("Purchases").AddComponent<ScriptedPurchases>();
  }
  // Opens the gem shop, presses the pack and waits until the shop has closed, so calls can follow
  // one another.
  void BuyPack(int pack) {
    Popup("GemsShop")->SetActive(true);
    test::TestGameScene::Click(Popup("GemsShop/Image/Pack" + std::to_string(pack)));
    scene().test().RunFor(0.5);  // the shop has closed
  }
  // Points into the scene's world, so it must not be used once `scene_` has been reset.
  ScriptedPurchases* purchases_ = nullptr;
};

// Pack 2 holds 25 gems. Until the service answers they are merely waited for and the balance stays
// at 2; the first `Completed` makes it 27, and the second adds nothing because the order is no
// longer under way.
TEST_F(GemPurchaseTest, APackWaitsForItsPurchaseAndIsCreditedOnceHoweverOftenReported) {
  StartWithStore(2);
  BuyPack(2);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 25);
  EXPECT_EQ(InitScript::Gems, 2);
  ASSERT_EQ(purchases_->started.size(), 1u);
  // A copy, because `started` is a vector and a reference into it would not survive its growing.
  const PurchaseOrder order = purchases_->started[0];
  EXPECT_EQ(order.productId, "Pack2");
  // The order's id is saved as soon as the purchase starts, which lets a later start of the game
  // find it again.
  EXPECT_EQ(store().GetString("PurchaseOrder"), order.orderId);

  // A second pack while the first is under way starts nothing and keeps the first's gems.
  BuyPack(4);
  EXPECT_EQ(purchases_->started.size(), 1u);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 25);

  purchases_->Answer(order.orderId, PurchaseOutcome::Completed);
  purchases_->Answer(order.orderId, PurchaseOutcome::Completed);
  EXPECT_EQ(InitScript::Gems, 27);
  EXPECT_EQ(store().GetInt("Gems"), 27);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
  EXPECT_EQ(store().GetString("PurchaseOrder"), "");
  // Both reports are acknowledged to the service, the repeated one too, although it credited
  // nothing.
  EXPECT_EQ(purchases_->finished, (std::vector<std::string>{order.orderId, order.orderId}));
}

// A cancelled order is closed for good: a `Completed` that arrives late for the same id credits
// nothing. The next pack then gets an order with a new id and its own 60 gems to wait for.
TEST_F(GemPurchaseTest, ACancelledPurchaseCreditsNothingAndFreesTheShop) {
  StartWithStore(2);
  BuyPack(1);
  purchases_->Answer(purchases_->started[0].orderId, PurchaseOutcome::Cancelled);
  purchases_->Answer(purchases_->started[0].orderId, PurchaseOutcome::Completed);
  EXPECT_EQ(InitScript::Gems, 2);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
  BuyPack(3);
  ASSERT_EQ(purchases_->started.size(), 2u);
  EXPECT_NE(purchases_->started[1].orderId, purchases_->started[0].orderId);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 60);
}

// `gemsAtRestart` is the balance after the first frame of the new scene, before the test has
// answered anything.
struct RestartCase {
  const char* name;
  bool completedMeanwhile;  // the store had completed it before the game stopped
  int gemsAtRestart;
};

class PurchaseRestartTest : public GemPurchaseTest,
                            public ::testing::WithParamInterface<RestartCase> {};

// Both cases end at 27 gems, 2 plus the 25 of pack 2, by different routes. An order settled while
// the game was away is credited in the first frame, and the later answers add nothing; one still
// open leaves 2 gems until the first answer.
TEST_P(PurchaseRestartTest, AnOrderUnderWayWhenTheGameStopsIsTakenUpOnceAtTheNextStart) {
  const RestartCase& c = GetParam();
  StartWithStore(2);
  BuyPack(2);
  const std::string order = purchases_->started[0].orderId;
  // The game is stopped here: its scene goes, the store is read again at the next start.
  scene_.reset();
  store_.Reopen();
  // Statics outlive the scene, so they are cleared by hand; what they hold afterwards must have
  // come from the store or from the resumed order.
  InitScript::Gems = 0;
  InitScript::waitedPurchaseGems = 0;
  // Built without `Start`, which would write the balances anew. The service is added and scripted
  // before the first frame, because the open order is taken up in that frame.
  scene_.emplace(store());
  auto& restarted = scene().test().Create("Purchases").AddComponent<ScriptedPurchases>();
  if (c.completedMeanwhile) restarted.settledBefore[order] = PurchaseOutcome::Completed;
  scene().test().RunFrames(1);

  ASSERT_EQ(restarted.resumed.size(), 1u);
  EXPECT_EQ(restarted.resumed[0].orderId, order);
  EXPECT_EQ(InitScript::Gems, c.gemsAtRestart);
  restarted.Answer(order, PurchaseOutcome::Completed);
  restarted.Answer(order, PurchaseOutcome::Completed);
  EXPECT_EQ(InitScript::Gems, 27);
  EXPECT_EQ(store().GetInt("Gems"), 27);
  EXPECT_EQ(store().GetString("PurchaseOrder"), "");
  // And at the start after that, nothing is under way.
  scene_.reset();
  store_.Reopen();
  scene_.emplace(store());
  auto& third = scene().test().Create("Purchases").AddComponent<ScriptedPurchases>();
  scene().test().RunFrames(1);
  EXPECT_TRUE(third.resumed.empty());
  EXPECT_EQ(InitScript::Gems, 27);
}

INSTANTIATE_TEST_SUITE_P(Shops, PurchaseRestartTest,
                         ::testing::Values(RestartCase{"CompletedMeanwhile", true, 27},
                                           RestartCase{"StillOpen", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// No scripted service is added here, so the pack goes to the test store's question. Starting from
// 1 gem, `Cancel` adds nothing and `Complete` adds 10, giving 11; the second round also shows that
// a cancelled purchase does not block the next.
TEST_F(ShopsTest, TheTestStoreAsksAndOnlyABuyCredits) {
  Start({.gems = 1});
  GameObject* testStore = Popup("TestStore");
  for (const char* answer : {"Cancel", "Complete"}) {
    SCOPED_TRACE(answer);
    Popup("GemsShop")->SetActive(true);
    test::TestGameScene::Click(Popup("GemsShop/Image/Pack1"));
    ASSERT_TRUE(IsShown(testStore));
    EXPECT_NE(Text(testStore->FindChild("Image/Question")).find("no money is taken"),
              std::string::npos);
    EXPECT_NE(Text(testStore->FindChild("Image/Question")).find("10 gems"), std::string::npos);
    test::TestGameScene::Click(testStore->FindChild(std::string("Image/") + answer));
    EXPECT_FALSE(IsShown(testStore));
    scene().test().RunFor(0.5);  // the gem shop has closed
  }
  EXPECT_EQ(InitScript::Gems, 11);
}

// ---- The offer to continue ----

struct ContinueCase {
  const char* name;
  bool timed;
  int gems;
  bool continued;
  int limitAfter;
};

class ContinueTest : public ShopsTest, public ::testing::WithParamInterface<ContinueCase> {
 protected:
  // Plays a level until its limit is used up and leaves the offer showing. A failed `ASSERT` in
  // here returns from this helper alone; the calling test still runs on.
  void Offer(bool timed, int gems) {
    Start({.gems = gems},
          timed ? test::TestGameScene::TimeLevel(60) : test::TestGameScene::MovesLevel(10));
    ASSERT_TRUE(scene().PlayLevel());
    scene().RunOutOfLimit();
    ASSERT_EQ(level().gameStatus(), GameState::PreFailed);
  }
  // The offer's state shows in this animation: a speed of 0 means the countdown has stopped and is
  // holding for an answer.
  Animation& Countdown() { return *Popup("PreFailed")->GetComponent<Animation>(); }
  GameObject* Buy() { return Popup("PreFailed/Buy"); }
};

// The offer costs 3 gems. With 5 gems a level of moves gets 5 more and 2 gems remain; with 3 gems
// a timed level gets 30 seconds and none remain. With 2 gems nothing is taken, the limit stays at
// 0 and the gem shop opens over an offer that still stands.
TEST_P(ContinueTest, PayingOnceTheCountdownHoldsGivesTheExtraLimitOrOpensTheGemShop) {
  const ContinueCase& c = GetParam();
  Offer(c.timed, c.gems);
  EXPECT_EQ(Text(Popup("PreFailed/Buy/Price")), "3");
  // While the countdown still runs the button does nothing.
  test::TestGameScene::Click(Buy());
  EXPECT_EQ(InitScript::Gems, c.gems);
  EXPECT_FALSE(IsShown(Popup("GemsShop")));
  ASSERT_TRUE(scene().test().RunUntil([&] { return Countdown().speed == 0; }, 1));

  test::TestGameScene::Click(Buy());
  EXPECT_EQ(InitScript::Gems, c.continued ? c.gems - 3 : c.gems);
  EXPECT_EQ(level().Limit, c.limitAfter);
  EXPECT_EQ(IsShown(Popup("GemsShop")), !c.continued);
  if (!c.continued) {
    EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
    return;
  }
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  // The offer stays on screen while its countdown runs out, so the button is switched off to keep
  // a further press from paying again.
  EXPECT_FALSE(Buy()->GetComponent<Button>()->interactable);
  // The countdown runs to its end and the offer closes; play goes on.
  ASSERT_TRUE(scene().test().RunUntil([&] { return !Popup("PreFailed")->activeSelf(); }, 1));
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Shops, ContinueTest,
                         ::testing::Values(ContinueCase{"FiveMoves", false, 5, true, 5},
                                           ContinueCase{"ThirtySeconds", true, 3, true, 30},
                                           ContinueCase{"ShortOfGems", false, 2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Giving up lets the held countdown run on, and the level is lost when it ends, not at the press.
// The balance starts at three lives, and the lost level takes one.
TEST_F(ContinueTest, DecliningEndsTheLevelOnlyWhenTheCountdownEnds) {
  Offer(false, 0);
  ASSERT_TRUE(scene().test().RunUntil([&] { return Countdown().speed == 0; }, 1));
  scene().test().RunFor(30);  // the offer waits for an answer
  EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
  test::TestGameScene::Click(Popup("PreFailed/GiveUp"));
  EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
  ASSERT_TRUE(
      scene().test().RunUntil([&] { return level().gameStatus() == GameState::GameOver; }, 1));
  EXPECT_FALSE(Popup("PreFailed")->activeSelf());
  EXPECT_EQ(InitScript::lifes(), 2);
}

// Sets the reward by hand and pays it out, in place of showing a video. The player has no gems, so
// the 5 moves can come from nothing but the reward.
TEST_F(ContinueTest, AWatchedVideoForTheOfferContinuesTheLevel) {
  Offer(false, 0);
  InitScript::Instance->currentReward = RewardedAdsType::GetGoOn;
  InitScript::Instance->CheckRewardedAds();
  EXPECT_EQ(level().Limit, 5);
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
}

TEST_F(ContinueTest, TheBannerMarksTheGoalsMet) {
  Offer(false, 0);
  const auto shown = [&](const char* mark) {
    return Popup(std::string("PreFailed/Banner/Targets/") + mark)->activeSelf();
  };
  // Below the first star: neither mark on a score level.
  EXPECT_FALSE(shown("TargetCheck1"));
  EXPECT_TRUE(shown("TargetUnCheck1"));
  EXPECT_FALSE(shown("TargetCheck2"));
  // The offer is hidden and shown again around the change of score, so that the banner sets its
  // marks afresh as it opens. A score equal to the first star already counts as met.
  Popup("PreFailed")->SetActive(false);
  level().Score = level().star1;
  Popup("PreFailed")->SetActive(true);
  EXPECT_TRUE(shown("TargetCheck1"));
  EXPECT_FALSE(shown("TargetUnCheck1"));
  EXPECT_TRUE(shown("TargetCheck2"));
}

struct PreGameOverCase {
  const char* name;
  int gems;
  bool played;
};

class PreGameOverTest : public ShopsTest, public ::testing::WithParamInterface<PreGameOverCase> {};

// This offer costs 4 gems, not 3. It is opened straight from the map, so a refused press leaves
// the state at `Map` and the offer in place, while a paid one hides it and moves on to
// `WaitAfterClose`.
TEST_P(PreGameOverTest, FourGemsPlayOnElseTheGemShop) {
  const PreGameOverCase& c = GetParam();
  Start({.gems = c.gems});
  GameObject* offer = Popup("MenuPreGameOver");
  offer->SetActive(true);
  test::TestGameScene::Click(offer->FindChild("Image/Play"));
  EXPECT_EQ(InitScript::Gems, c.played ? c.gems - 4 : c.gems);
  EXPECT_EQ(IsShown(Popup("GemsShop")), !c.played);
  EXPECT_EQ(level().gameStatus(), c.played ? GameState::WaitAfterClose : GameState::Map);
  EXPECT_EQ(offer->activeSelf(), !c.played);
}

INSTANTIATE_TEST_SUITE_P(Shops, PreGameOverTest,
                         ::testing::Values(PreGameOverCase{"ShortOfGems", 3, false},
                                           PreGameOverCase{"FourGems", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, ClosingTheOlderOfferShowsTheGameOverScreen) {
  Start({});
  ASSERT_TRUE(scene().PlayLevel());
  Popup("MenuPreGameOver")->SetActive(true);
  Manager("MenuPreGameOver").CloseMenu();
  // The game over screen is looked up under the level's own object, not among the popups that
  // `Popup` finds.
  EXPECT_TRUE(IsShown(level().Level->FindChild("Canvas/MenuGameOver")));
}

}  // namespace
}  // namespace m3
