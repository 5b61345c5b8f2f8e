/*
 * Tests the progress controller: starting balances, lives, gems, coins and boosts, popups, level
 * choice, rewards and what is saved on leaving. The fixture builds the objects the controller
 * looks up by name, and Launch adds the controller, applies settings and runs one frame so that it
 * starts. Balances live in static fields, so they outlast a controller and tests set them
 * explicitly. Many checks go through Reopen, which reads what was really saved, while store() also
 * shows values not yet written. The last fixture covers the developer key that unlocks levels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/RecordingShell.h"
#include "menus/AnimationManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/audio/AudioSource.h"
#include "platform/daily/DailyRewards.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using testing::ElementsAre;

// The order must match the values of BoostType, because a test casts each index from 0 to 7 to a
// boost and expects its count under the key at that index.
constexpr const char* kBoostKeys[] = {"ExtraMoves", "Packages",      "Stripes", "ExtraTime",
                                      "Bomb",       "Colorful_bomb", "Hand",    "Random_color"};

// A moment given in local time, so the expected text does not depend on the time zone.
std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour,
                                                  int minute, int second) {
  std::tm local{};
  // The C library counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out daylight saving time itself; a fixed 0 or 1 could shift
  // the hour in some zones.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The game scene's parts the progress controller looks up, a level controller with the sound
// bank, level files and a recording device; Launch starts the controller as the scene would.
class InitScriptTest : public ::testing::Test {
 protected:
  // The popups must be children of CanvasGlobal under these names, since the tests and the
  // controller find them that way. They start visible, which lets a test see that the start hides
  // them.
  InitScriptTest() {
    GameObject& canvas = t().Create("CanvasGlobal");
    for (const char* name : {"MenuPlay", "GemsShop", "LiveShop", "Reward"})
      t().Create(name, &canvas);
    // The shops close through their own popup controller.
    for (const char* name : {"GemsShop", "LiveShop"})
      canvas.FindChild(name)->AddComponent<AnimationManager>();
    musicPlayer = &t().Create("Music").AddComponent<AudioSource>();
    // Half volume is neither on nor off, so a later 0 or 1 must have been set by the controller's
    // start.
    musicPlayer->SetVolume(0.5f);
    SoundBase::Instance->audioSource->SetVolume(0.5f);
  }

  test::TestWorld& t() { return board.test(); }
  Store& store() { return fresh.store(); }
  // Finds hidden popups as well, but the name must exist, as the result is dereferenced.
  GameObject& Popup(const char* name) { return *t().world().Find("CanvasGlobal")->FindChild(name); }

  // Created, given its scene settings, then started before its first frame.
  InitScript& Launch(const std::function<void(InitScript&)>& configure = {}) {
    // The clock, the level loader and the caller's settings are all put in before the first frame,
    // because the start already reads settings such as CapOfLife and FirstGems. The fixed clock
    // makes the saved time of exit predictable: 2026-03-04 05:06:07.
    InitScript& script = t().Create("InitScript").AddComponent<InitScript>();
    script.localClock = [] { return LocalMoment(2026, 3, 4, 5, 6, 7); };
    script.openLevel = [this] { return board.board().LoadLevel(); };
    if (configure) configure(script);
    t().RunFrames(1);
    return script;
  }

  // A store that has seen a first launch, so the start grants nothing.
  InitScript& LaunchAgain(const std::function<void(InitScript&)>& configure = {}) {
    // The key keeps this spelling, the same one a first launch writes. The Save also stores
    // whatever a test has set beforehand.
    store().SetInt("Lauched", 1);
    store().Save();
    return Launch(configure);
  }

  // Writes a small level file into the folder the resources read from. The folder starts empty, so
  // a level not written here cannot be opened.
  void WriteLevel(int number) {
    std::filesystem::create_directories(assets.path() / "Levels");
    std::ofstream(assets.path() / "Levels" / (std::to_string(number) + ".txt"))
        << "MODE 0\nSIZE 5/4\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n";
  }

  // The order of these members matters: the resources and the device take the folder, the device
  // takes the shell, and the board takes pointers to the store, resources and device. Members are
  // built from top to bottom and destroyed in reverse, so each outlives its users.
  test::FreshStore fresh;
  test::TempFolder assets;
  Resources resources{assets.path()};
  RecordingShell shell;
  Device device{assets.path() / "streaming", assets.path() / "data", shell};
  test::TestBoard board{
      Services{.store = &fresh.store(), .resources = &resources, .device = &device}};
  AudioSource* musicPlayer = nullptr;
};

TEST_F(InitScriptTest, FirstLaunchGrantsAndStoresTheStartingBalancesAndTheNextStartReadsThem) {
  // The lives come from CapOfLife and the gems from FirstGems, both set before the start.
  InitScript& first = Launch([](InitScript& script) {
    script.CapOfLife = 4;
    script.FirstGems = 3;
  });
  EXPECT_EQ(InitScript::Instance.get(), &first);
  EXPECT_EQ(InitScript::lifes(), 4);
  EXPECT_EQ(InitScript::Gems, 3);
  EXPECT_EQ(InitScript::Coins, 3);
  EXPECT_FLOAT_EQ(musicPlayer->volume(), 1);
  EXPECT_FLOAT_EQ(SoundBase::Instance->audioSource->volume(), 1);

  // What reached the disk, as the next start sees it: the coins shown survive too.
  Store& disk = fresh.Reopen();
  for (auto [key, value] : {std::pair{"Lifes", 4},
                            {"Gems", 3},
                            {"Coins", 3},
                            {"Music", 1},
                            {"Sound", 1},
                            {"Lauched", 1}})
    EXPECT_EQ(disk.GetInt(key), value) << key;

  // Leaves 4 - 1 = 3 lives and 3 + 2 = 5 coins on disk, values that differ from the first grant.
  first.SpendLife(1);
  first.AddCoins(2);
  // The static balances would survive into the second controller, so they are wiped; what it shows
  // afterwards can only come from the store.
  InitScript::Gems = InitScript::Coins = 0;
  InitScript::lifes(0);
  fresh.Reopen();
  InitScript& second = Launch([](InitScript& script) {
    script.CapOfLife = 4;
    // A different grant than before, so a repeated one would show as 9 gems instead of 3.
    script.FirstGems = 9;
  });
  EXPECT_EQ(InitScript::Instance.get(), &second);
  EXPECT_EQ(InitScript::lifes(), 3);  // no second grant
  EXPECT_EQ(InitScript::Gems, 3);
  EXPECT_EQ(InitScript::Coins, 5);
}

TEST_F(InitScriptTest, StartSetsTheVolumesFromTheStoredSwitches) {
  // The two switches are stored with opposite values, so a mix-up between music and sound would be
  // noticed.
  store().SetInt("Music", 0);
  store().SetInt("Sound", 1);
  LaunchAgain();
  EXPECT_FLOAT_EQ(musicPlayer->volume(), 0);
  EXPECT_FLOAT_EQ(SoundBase::Instance->audioSource->volume(), 1);
  EXPECT_FALSE(InitScript::music);
  EXPECT_TRUE(InitScript::sound);
}

TEST_F(InitScriptTest, StartReadsTheLifeTimerAndTheTimeOfExit) {
  store().SetFloat("RestLifeTimer", 123.5f);
  store().SetString("DateOfExit", "2026-01-02 03:04:05");
  // Two lives are below the cap, and the start must keep them rather than refill.
  store().SetInt("Lifes", 2);
  LaunchAgain();
  EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 123.5f);
  EXPECT_EQ(InitScript::DateOfExit, "2026-01-02 03:04:05");
  EXPECT_EQ(InitScript::lifes(), 2);
}

TEST_F(InitScriptTest, StartHidesEveryPopupAndPlacesTheRatePopupHiddenUnderTheCanvas) {
  // The template has its own offset and a scale of 2. Placing it under the canvas must keep the
  // offset but bring the scale back to 1.
  t().world().templates().Register("Prefabs/Rate", [](GameObject& root) {
    root.AddComponent<RectTransform>().SetAnchoredPosition({12, -40});
    root.transform().SetLocalScale({2, 2, 1});
  });
  InitScript& script = LaunchAgain();
  GameObject& canvas = *t().world().Find("CanvasGlobal");
  ASSERT_TRUE(script.rate);
  EXPECT_EQ(script.rate->parent(), &canvas);
  EXPECT_FALSE(script.rate->activeSelf());
  EXPECT_EQ(script.rate->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{12, -40}));
  EXPECT_EQ(script.rate->transform().localScale(), (Vector3{1, 1, 1}));
  // This loop includes the rate popup just added. The canvas itself has to stay active, or no
  // popup could be shown later.
  for (const GameObject* popup : canvas.children())
    EXPECT_FALSE(popup->activeSelf()) << popup->name();
  EXPECT_TRUE(canvas.activeSelf());

  script.ShowRate();
  EXPECT_TRUE(script.rate->activeInHierarchy());
}

// No template is registered here, so rate stays empty. The start has to log that and carry on with
// the rest, such as hiding the popups.
TEST_F(InitScriptTest, StartGoesOnWithoutTheRateTemplate) {
  InitScript& script = LaunchAgain();
  EXPECT_FALSE(script.rate);
  EXPECT_TRUE(t().log().Contains("Template not found: Prefabs/Rate"));
  EXPECT_FALSE(Popup("MenuPlay").activeSelf());
  EXPECT_EQ(script.subject, "Vornik match3");
  script.ShowRate();  // nothing to show, and no crash
}

TEST_F(InitScriptTest, TheShareSheetCarriesTheTextsBuiltFromTheSettings) {
  // Launch is not used, because the default texts have to be read before the first frame rebuilds
  // them.
  InitScript& script = t().Create("InitScript").AddComponent<InitScript>();
  EXPECT_EQ(script.shareText, "Play with me with new free game Vornik match3! ");
  EXPECT_EQ(script.playstoreURL, "https://play.google.com/store/apps/details?id=org.vornik.match3");
  // Changed between creation and the first frame, so the links and the share text must be built
  // again at the start from the new name and id.
  script.productName = "Pebble Rush";
  script.applicationId = "com.example.pebbles";
  t().RunFrames(1);
  EXPECT_EQ(script.RateURL, "market://details?id=com.example.pebbles");
  EXPECT_EQ(script.playstoreURL,
            "https://play.google.com/store/apps/details?id=com.example.pebbles");

  // The recording shell keeps the request, which lets the whole share text be compared; it joins
  // the greeting with the product name and the store link.
  script.onShareTouched();
  EXPECT_THAT(shell.shares(),
              ElementsAre(ShareRequest{"android.intent.action.SEND",
                                       "Play with me with new free game Pebble Rush! Download the "
                                       "game on play store at https://play.google.com/store/apps/"
                                       "details?id=com.example.pebbles",
                                       "Pebble Rush", "text/plain", "Share Via"}));
}

// One step on the life counter: the lives before it, the amount added or spent, and the lives
// expected both in memory and on disk.
struct LifeCase {
  const char* name;
  int lives;
  int count;
  int expected;
};

TEST_F(InitScriptTest, AddLifeClampsToTheCapAndSpendLifeStopsOnlyAtNoLives) {
  InitScript& script = LaunchAgain();
  // The cap is 5 here, so 4 + 3 ends at 5 and not 7, while 1 + 2 = 3 passes unchanged.
  const LifeCase adds[] = {
      {"clamped", 4, 3, 5}, {"below the cap", 1, 2, 3}, {"at the cap", 5, 1, 5}};
  for (const LifeCase& c : adds) {
    InitScript::lifes(c.lives);
    script.AddLife(c.count);
    EXPECT_EQ(InitScript::lifes(), c.expected) << c.name;
    EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), c.expected) << c.name;
  }
  const LifeCase spends[] = {{"one of three", 3, 1, 2}, {"two at one", 1, 2, -1}};
  for (const LifeCase& c : spends) {
    InitScript::lifes(c.lives);
    script.SpendLife(c.count);
    EXPECT_EQ(InitScript::lifes(), c.expected) << c.name;
    EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), c.expected) << c.name;
  }
  // Sets the number in memory without saving it. The disk still holds the -1 of the last spend,
  // which is how the next check can tell that nothing was written.
  InitScript::lifes(0);
  script.SpendLife(1);
  EXPECT_EQ(InitScript::lifes(), 0);
  EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), -1);  // nothing written at no lives

  // Fills the lives up to the cap from any count and saves them.
  script.RestoreLifes();
  EXPECT_EQ(InitScript::lifes(), 5);
  EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), 5);
}

TEST_F(InitScriptTest, GetLifeBringsACountAboveTheCapDownAndStoresIt) {
  InitScript& script = LaunchAgain();
  // Assigning the count directly neither clamps nor saves, so 7 stays in place until GetLife reads
  // it.
  InitScript::lifes(7);
  EXPECT_EQ(script.GetLife(), 5);
  EXPECT_EQ(InitScript::lifes(), 5);
  EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), 5);

  InitScript::lifes(3);
  EXPECT_EQ(script.GetLife(), 3);
  EXPECT_EQ(fresh.Reopen().GetInt("Lifes"), 5);  // at or below the cap nothing is written
}

TEST_F(InitScriptTest, GemsAndCoinsAreSavedAtOnceAndSpendingRingsTheTill) {
  InitScript& script = LaunchAgain();
  // The sums are 10 + 5 - 20 = -5 gems and 1 + 4 - 2 = 3 coins. The till sounds for the two spends
  // and stays silent for the two additions.
  InitScript::Gems = 10;
  InitScript::Coins = 1;
  script.AddGems(5);
  script.SpendGems(20);  // the shops check the balance, not this
  script.AddCoins(4);
  script.SpendCoins(2);
  EXPECT_EQ(InitScript::Gems, -5);
  EXPECT_EQ(InitScript::Coins, 3);
  EXPECT_EQ(t().audio().PlayedCount("cash"), 2);
  Store& disk = fresh.Reopen();
  EXPECT_EQ(disk.GetInt("Gems"), -5);
  EXPECT_EQ(disk.GetInt("Coins"), 3);

  // The waiting purchase is added once, -5 + 50 = 45, and then cleared so that a second call
  // cannot grant it again. The till count stays at 2.
  InitScript::waitedPurchaseGems = 50;
  script.PurchaseSucceded();
  EXPECT_EQ(InitScript::Gems, 45);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
  EXPECT_EQ(fresh.Reopen().GetInt("Gems"), 45);
  EXPECT_EQ(t().audio().PlayedCount("cash"), 2);
}

TEST_F(InitScriptTest, BuyBoostSetsTheTotalAddBoostAddsWithItsLogAndSpendBoostHasNoFloor) {
  InitScript& script = LaunchAgain();
  // An old total of 9 shows that buying replaces the count with 4 instead of adding to 13.
  // AddBoost then does add, 4 + 1 = 5.
  store().SetInt("Bomb", 9);
  script.BuyBoost(BoostType::Bomb, 30, 4);
  EXPECT_EQ(fresh.Reopen().GetInt("Bomb"), 4);

  script.AddBoost(BoostType::Bomb, 1);
  EXPECT_EQ(fresh.Reopen().GetInt("Bomb"), 5);
  EXPECT_TRUE(t().log().Contains("currently booster counter - 4"));
  EXPECT_TRUE(t().log().Contains("New booster counter - 5"));

  script.SpendBoost(BoostType::Hand);
  EXPECT_EQ(fresh.Reopen().GetInt("Hand"), -1);

  // Each boost has a key of its own, named after it.
  for (int value = 0; value < 8; ++value)
    script.BuyBoost(static_cast<BoostType>(value), 0, 10 + value);
  Store& disk = fresh.Reopen();
  // Each boost was given its own number, 10 to 17, so two boosts sharing or swapping a key would
  // show up here.
  for (int value = 0; value < 8; ++value)
    EXPECT_EQ(disk.GetInt(kBoostKeys[value]), 10 + value) << kBoostKeys[value];
}

TEST_F(InitScriptTest, SaveLevelStarsCountOverwritesWithoutSavingToDisk) {
  InitScript& script = LaunchAgain();
  store().SetInt("Level.003.StarsCount", 3);
  store().Save();
  // Replaces 3 with 1 in the open store alone. Reopening still finds 3 on disk until another call
  // saves, as AddGems does further down.
  script.SaveLevelStarsCount(3, 1);
  EXPECT_EQ(store().GetInt("Level.003.StarsCount"), 1);  // no best-of here
  EXPECT_TRUE(t().log().Contains("Stars count 1 of level 3 saved."));
  EXPECT_EQ(fresh.Reopen().GetInt("Level.003.StarsCount"), 3);

  // The next write that saves takes it along.
  script.SaveLevelStarsCount(3, 2);
  script.AddGems(1);
  EXPECT_EQ(fresh.Reopen().GetInt("Level.003.StarsCount"), 2);
}

// The star keys pad the level to three digits and leave longer numbers whole, while the score keys
// are not padded. Progress is stored under these texts, so a changed format would no longer find
// what players have saved.
TEST(InitScriptKeys, StarKeysHaveAtLeastThreeDigitsAndScoreKeysPlainDecimals) {
  const std::pair<int, const char*> stars[] = {
      {7, "Level.007.StarsCount"}, {12, "Level.012.StarsCount"}, {1234, "Level.1234.StarsCount"}};
  for (auto [level, key] : stars)
    EXPECT_EQ(InitScript::GetLevelKey(level), key);
  const std::pair<int, const char*> scores[] = {
      {7, "Score7"}, {12, "Score12"}, {1234, "Score1234"}};
  for (auto [level, key] : scores)
    EXPECT_EQ(InitScript::GetScoreKey(level), key);
}

TEST_F(InitScriptTest, TheDailyPrizeGrantsByTheDay) {
  struct DayCase {
    int day;
    const char* key;  // the one key that grows by one; none for a day off the calendar
    const char* line;
  };
  // Days 1 to 7 each raise one balance. Days 8 and 0 lie on either side of the calendar and must
  // change nothing but still log a line.
  const DayCase days[] = {
      {1, "Coins", "On 1day"},
      {2, "Gems", "On 2day"},
      {3, "Bomb", "On 3day"},
      {4, "Hand", "On 4day"},
      {5, "Colorful_bomb", "On 5day"},
      {6, "Random_color", "On 6day"},
      {7, "ExtraMoves", "On 7day"},
      {8, nullptr, "Incorrect intelligence level."},
      {0, nullptr, "Incorrect intelligence level."},
  };
  InitScript& script = LaunchAgain();
  std::vector<std::string> keys(std::begin(kBoostKeys), std::end(kBoostKeys));
  keys.insert(keys.end(), {"Coins", "Gems"});
  for (const DayCase& c : days) {
    // The balances grow from day to day, so each claim is compared with a snapshot taken right
    // before it. All ten keys are checked, which also catches a grant to the wrong one.
    std::map<std::string, int> before;
    for (const std::string& key : keys)
      before[key] = store().GetInt(key);
    // Remembers the length of the log, so that index points at the first line written by this
    // claim; the assertion below makes sure that line exists.
    const size_t logged = t().log().lines().size();
    script.OnClaimPrizeDailyRewards(c.day);
    Store& disk = fresh.Reopen();
    for (const std::string& key : keys)
      EXPECT_EQ(disk.GetInt(key), before[key] + (c.key && key == c.key ? 1 : 0))
          << "day " << c.day << ", " << key;
    ASSERT_GT(t().log().lines().size(), logged);
    EXPECT_EQ(t().log().lines()[logged], c.line);
  }
}

TEST_F(InitScriptTest, TheDailyPrizeLogsTheCalendarsPrizeOfTheDay) {
  InitScript& script = LaunchAgain();
  auto& calendar = t().Create("DailyRewards").AddComponent<DailyRewards>();
  // The rewards are indexed from 0, so entry 2 is the prize of day 3. Day 8 has no entry and is
  // logged with an empty name and a count of 0.
  calendar.rewards[2] = {"Bomb", 2};
  script.OnClaimPrizeDailyRewards(3);
  script.OnClaimPrizeDailyRewards(8);
  EXPECT_THAT(t().log().lines(),
              testing::IsSupersetOf({"name - Bomb", "reward count - 2", "name - ",
                                     "reward count - 0", "Incorrect intelligence level."}));
  EXPECT_EQ(fresh.Reopen().GetInt("Bomb"), 1);  // the day's grant, not the calendar's count
}

TEST_F(InitScriptTest, ALevelChosenOnTheMapIsStoredLoadedAndOpensTheLevelMenu) {
  // The file has to exist before the tap, because choosing a level loads it through openLevel.
  WriteLevel(7);
  InitScript& script = LaunchAgain();
  script.OnLevelClicked(7);
  EXPECT_EQ(fresh.Reopen().GetInt("OpenLevel"), 7);
  EXPECT_EQ(board.board().currentLevel, 7);
  EXPECT_TRUE(Popup("MenuPlay").activeInHierarchy());
}

TEST_F(InitScriptTest, ALevelThatCannotBeLoadedKeepsTheLevelChosenBefore) {
  // Not saved here; the Save inside LaunchAgain writes it to disk along with the launch mark.
  store().SetInt("OpenLevel", 2);
  InitScript& script = LaunchAgain();
  script.OnLevelClicked(9);
  EXPECT_EQ(fresh.Reopen().GetInt("OpenLevel"), 2);
  EXPECT_FALSE(Popup("MenuPlay").activeSelf());
  EXPECT_TRUE(t().log().Contains("Level 9 cannot be opened"));
}

TEST_F(InitScriptTest, AMapTapIsIgnoredUnderAPopupOrTheInterface) {
  WriteLevel(7);
  GameObject& daily = t().Create("DailyRewardsPortrait");
  // Hidden at first, so that the daily window does not get in the way until its own check shows
  // it.
  t().Create("Canvas", &daily).SetActive(false);
  InitScript& script = LaunchAgain();
  // A known earlier choice: if a tap were let through, the stored level would change from 2 to 7.
  // It is saved at once because the checks read the disk.
  store().SetInt("OpenLevel", 2);
  store().Save();
  // Shows one popup, taps the level and hides the popup again, so that each refusal has a single
  // cause. The level menu may be active only when it is itself the popup being shown.
  const auto refusedUnder = [&](GameObject& shown, const char* what) {
    shown.SetActive(true);
    script.OnLevelClicked(7);
    EXPECT_EQ(fresh.Reopen().GetInt("OpenLevel"), 2) << what;
    EXPECT_EQ(Popup("MenuPlay").activeSelf(), &shown == &Popup("MenuPlay")) << what;
    shown.SetActive(false);
  };
  refusedUnder(Popup("MenuPlay"), "level menu");
  refusedUnder(Popup("GemsShop"), "gem shop");
  refusedUnder(Popup("LiveShop"), "life shop");
  refusedUnder(*daily.FindChild("Canvas"), "daily prize window");

  // An interface element under the pointer.
  GameObject& overlay = t().Create("Overlay");
  overlay.AddComponent<Canvas>();
  auto& cover = t().Create("Cover", &overlay).AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size stretch the image over the whole canvas, so the
  // pointer at (100, 100) is sure to be above it.
  cover.SetAnchors({0, 0}, {1, 1});
  cover.SetSizeDelta({0, 0});
  cover.gameObject().AddComponent<UiImage>();
  t().Create("EventSystem").AddComponent<EventSystem>();
  t().runtime().PointerMove({100, 100});
  // The event system needs a frame to take in the new pointer position.
  t().RunFrames(1);
  ASSERT_TRUE(EventSystem::IsPointerOverUi(t().world()));
  script.OnLevelClicked(7);
  EXPECT_EQ(fresh.Reopen().GetInt("OpenLevel"), 2);
  EXPECT_FALSE(Popup("MenuPlay").activeSelf());

  // With the cover gone the same tap succeeds, which shows that the refusals came from what was on
  // top and not from the level or the setup.
  overlay.SetActive(false);
  script.OnLevelClicked(7);
  EXPECT_EQ(fresh.Reopen().GetInt("OpenLevel"), 7);
}

TEST_F(InitScriptTest, ARewardedVideoGrantsItsRewardAndClosesItsShop) {
  struct RewardCase {
    RewardedAdsType reward;
    const char* line;
    int lives, gems;    // after the grant, from 2 lives and 10 gems
    const char* shop;   // closed by the grant
    bool rewardScreen;  // shown by the grant
  };
  // One life is added, 2 + 1 = 3, or the three rewarded gems, 10 + 3 = 13. GetGoOn leaves
  // balances, shops and the reward screen as they are.
  const RewardCase cases[] = {
      {RewardedAdsType::GetLifes, "current reward - GetLifes", 3, 10, "LiveShop", true},
      {RewardedAdsType::GetGems, "current reward - GetGems", 2, 13, "GemsShop", true},
      {RewardedAdsType::GetGoOn, "current reward - GetGoOn", 2, 10, nullptr, false},
  };
  InitScript& script = LaunchAgain();
  script.rewardedGems = 3;
  for (const RewardCase& c : cases) {
    InitScript::lifes(2);
    InitScript::Gems = 10;
    // Opens both shops and hides the reward screen, so a case shows which shop the grant closes
    // and that the other stays open.
    for (const char* name : {"Reward", "GemsShop", "LiveShop"})
      Popup(name).SetActive(name != std::string("Reward"));
    script.currentReward = c.reward;
    script.CheckRewardedAds();
    EXPECT_TRUE(t().log().Contains(c.line));
    EXPECT_EQ(InitScript::lifes(), c.lives) << c.line;
    EXPECT_EQ(InitScript::Gems, c.gems) << c.line;
    EXPECT_EQ(Popup("Reward").activeSelf(), c.rewardScreen) << c.line;
    for (const char* shop : {"GemsShop", "LiveShop"})
      EXPECT_EQ(Popup(shop).activeSelf(), !(c.shop && shop == std::string(c.shop)))
          << c.line << ", " << shop;
  }
  // The last case set 2 lives and 10 gems in memory but granted nothing, so the disk still holds
  // the 3 lives of the first case and the 13 gems of the second.
  Store& disk = fresh.Reopen();
  EXPECT_EQ(disk.GetInt("Lifes"), 3);
  EXPECT_EQ(disk.GetInt("Gems"), 13);
}

TEST_F(InitScriptTest, TheRewardScreenIsShownAndHidden) {
  InitScript& script = LaunchAgain();
  GameObject& screen = t().Create("RewardCanvas");
  // The two calls switch the object assigned here, which is separate from the Reward popup under
  // the global canvas.
  script.CanvasUI = &screen;
  script.HideRewardScreen();
  EXPECT_FALSE(screen.activeSelf());
  script.ShowRewardScreen();
  EXPECT_TRUE(screen.activeSelf());
}

TEST_F(InitScriptTest, PausingWritesTheLivesTheTimeOfExitAndARunningCountdown) {
  InitScript& script = LaunchAgain();
  InitScript::lifes(3);
  InitScript::RestLifeTimer = 42.5f;
  // Sends the pause as the platform would, which makes the controller save without any call from
  // the test. The time of exit comes from the fixed clock.
  t().world().SendApplicationPause(true);
  Store& disk = fresh.Reopen();
  EXPECT_EQ(disk.GetInt("Lifes"), 3);
  EXPECT_FLOAT_EQ(disk.GetFloat("RestLifeTimer"), 42.5f);
  EXPECT_EQ(disk.GetString("DateOfExit"), "2026-03-04 05:06:07");
  EXPECT_EQ(InitScript::DateOfExit, "2026-03-04 05:06:07");

  // No countdown: the stored one stays; resuming writes nothing.
  InitScript::RestLifeTimer = 0;
  // One life is saved by the pause, then 4 is set before resuming. Finding 1 on disk shows that
  // the resume did not write.
  InitScript::lifes(1);
  script.localClock = [] { return LocalMoment(2026, 12, 31, 23, 59, 58); };
  t().world().SendApplicationPause(true);
  InitScript::lifes(4);
  t().world().SendApplicationPause(false);
  Store& later = fresh.Reopen();
  EXPECT_FLOAT_EQ(later.GetFloat("RestLifeTimer"), 42.5f);
  EXPECT_EQ(later.GetInt("Lifes"), 1);
  EXPECT_EQ(later.GetString("DateOfExit"), "2026-12-31 23:59:58");
}

// Unlike a pause, which skips a countdown of 0, hiding or destroying the controller stores it as
// it is, so the 42.5 must be overwritten.
TEST_F(InitScriptTest, HidingOrDestroyingWritesTheCountdownWhateverItsValue) {
  for (const bool destroy : {false, true}) {
    store().SetFloat("RestLifeTimer", 42.5f);
    store().Save();
    InitScript& script = LaunchAgain();
    // Set after the launch, because the start loads the stored 42.5 into this field.
    InitScript::RestLifeTimer = 0;
    InitScript::lifes(2);
    if (destroy) {
      t().world().Destroy(&script.gameObject());
    } else {
      script.gameObject().SetActive(false);
    }
    // Gives the hiding or the destruction a frame to take effect before the disk is read.
    t().RunFrames(1);
    Store& disk = fresh.Reopen();
    EXPECT_FLOAT_EQ(disk.GetFloat("RestLifeTimer"), 0) << destroy;
    EXPECT_EQ(disk.GetInt("Lifes"), 2) << destroy;
    EXPECT_EQ(disk.GetString("DateOfExit"), "2026-03-04 05:06:07") << destroy;
    // The hidden controller still exists and would remain beside the one launched in the next
    // pass, so it is removed here.
    if (!destroy) t().world().Destroy(&script.gameObject());
    t().RunFrames(1);
  }
}

// Four levels on the map: the first earned three stars, the second two, the others none.
class DeveloperShortcutTest : public InitScriptTest {
 protected:
  // The level objects stand for the map's levels, and the fourth is the last one. The stars are
  // set without a save, which LaunchAgain makes up for.
  DeveloperShortcutTest() {
    GameObject& levels = t().Create("Levels");
    for (int level = 1; level <= 4; ++level)
      t().Create("Level" + std::to_string(level), &levels);
    store().SetInt(InitScript::GetLevelKey(1), 3);
    store().SetInt(InitScript::GetLevelKey(2), 2);
  }
  // Down and up each get a frame of their own, because the shortcut acts on the release and needs
  // to see both.
  void Press(Key key) {
    t().runtime().KeyDown(key);
    t().RunFrames(1);
    t().runtime().KeyUp(key);
    t().RunFrames(1);
  }
  std::vector<int> Stars() {
    std::vector<int> stars;
    for (int level = 1; level <= 4; ++level)
      stars.push_back(store().GetInt(InitScript::GetLevelKey(level)));
    return stars;
  }
  // Every star count the shortcut wrote, each logged as it is.
  int StarWrites() {
    // Star counts are logged whenever they are written, so counting these lines also finds a write
    // that repeats the same value, which comparing the counts would miss.
    const auto& lines = t().log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("Stars count ");
    }));
  }
};

TEST_F(DeveloperShortcutTest, WithoutTheDeveloperSettingTheKeysDoNothing) {
  InitScript& script = LaunchAgain();
  t().runtime().KeyDown(Key::LeftControl);
  t().RunFrames(1);
  // Checked while the key is still down; a later look would find it released in either case.
  EXPECT_FALSE(script.leftControlHeld);
  t().runtime().KeyUp(Key::LeftControl);
  Press(Key::U);
  EXPECT_THAT(Stars(), ElementsAre(3, 2, 0, 0));
  EXPECT_EQ(StarWrites(), 0);
}

TEST_F(DeveloperShortcutTest, RaisesEveryLevelButTheLastWithoutStarsToOneAndKeepsEarnedStars) {
  // The setting is off unless a test turns it on, and it is given before the first frame.
  InitScript& script = LaunchAgain([](InitScript& s) { s.developerKeys = true; });
  t().runtime().KeyDown(Key::LeftControl);
  t().RunFrames(1);
  EXPECT_TRUE(script.leftControlHeld);
  t().runtime().KeyUp(Key::LeftControl);
  t().RunFrames(1);
  EXPECT_FALSE(script.leftControlHeld);
  // Pressing and releasing Control changes no stars by itself, and U works below without Control
  // being held.
  EXPECT_THAT(Stars(), ElementsAre(3, 2, 0, 0));

  t().runtime().KeyDown(Key::U);
  t().RunFrames(1);
  EXPECT_EQ(store().GetInt("Level.003.StarsCount"), 0);  // on release only
  t().runtime().KeyUp(Key::U);
  t().RunFrames(1);
  EXPECT_THAT(Stars(), ElementsAre(3, 2, 1, 0));
  // The earned stars are not written again, not even with their own count.
  EXPECT_EQ(StarWrites(), 1);
  EXPECT_EQ(t().log().Count("Stars count 1 of level 3 saved."), 1);
  // Nothing is left to raise: level 3 now has its star and level 4 is the last, so a second press
  // writes nothing.
  Press(Key::U);
  EXPECT_THAT(Stars(), ElementsAre(3, 2, 1, 0));
  EXPECT_EQ(StarWrites(), 1);
}

}  // namespace
}  // namespace m3
