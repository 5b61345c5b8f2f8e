/*
 * Checks the buttons of the level map: when one unlocks and shows its stars, how its number is
 * read from its object name, and which goal icon it carries. Progress comes from integers in a
 * store, while goals come from level text files in a temporary folder. The tests build small
 * object trees by hand, because names and parentage are part of the input. Progress and files are
 * written before the frame, showing or delay after which the result is read.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/Level.h"
#include "menus/MapLevelNumber.h"
#include "menus/MapTargetIcon.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/map/MapText.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Finding this text again shows that a locked button did not touch its label.
constexpr const char* kSceneLabel = "scene";

// A button as the scene gives it: its lock image shown, a label of the scene's, three stars
// hidden.
struct Button {
  GameObject* object = nullptr;
  GameObject* lock = nullptr;
  MapText* label = nullptr;

  // Reads the star's own flag, so the answer does not depend on whether the map above it is shown.
  // The star must be 1 to 3, the names that MakeButton creates.
  bool StarShown(int star) const {
    return object->FindChild(fmt::format("Star{}", star))->activeSelf();
  }
};

// The optional parent lets a test hide and show the button together with its map. Since the stars
// start hidden, one that is shown later was shown by the component. The component's fields are
// filled after it is added, so a frame has to run before the button is checked.
Button MakeButton(test::TestWorld& test, int number, GameObject* parent = nullptr) {
  Button button;
  button.object = &test.Create(fmt::format("Level{}", number), parent);
  button.lock = &test.Create("Lock", button.object);
  button.label = &test.Create("Label", button.object).AddComponent<MapText>();
  button.label->text = kSceneLabel;
  for (int star = 1; star <= 3; ++star)
    test.Create(fmt::format("Star{}", star), button.object).SetActive(false);
  auto& level = button.object->AddComponent<Level>();
  level.number = number;
  level.label = button.label;
  level.lockimage = button.lock;
  return button;
}

TEST(Level, ShowsItsNumberOnceTheLevelBeforeHasAScoreAndItsOwnStars) {
  // No value means that the key is absent, while 0 means that it is stored as zero. Both leave the
  // button locked.
  struct Case {
    const char* name;
    int number;
    std::optional<int> scoreBefore;
    int stars;
    bool lockShown;
    const char* label;
  };
  // Lock and stars are decided separately. Level 5 opens because "Score4" holds 1200, and shows
  // two stars because its own key holds 2. With "Score4" absent it stays locked, yet still shows
  // its three stars.
  const Case cases[] = {
      // Nothing is ever stored under "Score0".
      {"level 1, never played", 1, std::nullopt, 0, true, kSceneLabel},
      {"level 1 won", 1, std::nullopt, 2, true, kSceneLabel},
      {"after a scored level", 5, 1200, 2, false, "5"},
      {"after a level with no score", 5, 0, 0, true, kSceneLabel},
      // The developer shortcut writes stars alone.
      {"stars with no score before", 5, std::nullopt, 3, true, kSceneLabel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world receives a pointer to this store, so the store is declared first and is destroyed
    // last. A new pair for each case keeps scores from leaking into the next.
    test::FreshStore store;
    test::TestWorld test(test::TestWorld::kSeed, Services{&store.store()});
    if (c.scoreBefore) store.store().SetInt(fmt::format("Score{}", c.number - 1), *c.scoreBefore);
    // The number is padded to three digits, so level 5 uses "Level.005.StarsCount". The score key
    // above is not padded.
    store.store().SetInt(fmt::format("Level.{:03}.StarsCount", c.number), c.stars);
    const Button button = MakeButton(test, c.number);
    test.RunFrames(1);
    EXPECT_EQ(button.lock->activeSelf(), c.lockShown);
    EXPECT_EQ(button.label->text, c.label);
    for (int star = 1; star <= 3; ++star)
      EXPECT_EQ(button.StarShown(star), star <= c.stars) << star;
  }
}

TEST(Level, LooksAgainWhenTheMapIsShownAfterAWin) {
  test::FreshStore store;
  test::TestWorld test(test::TestWorld::kSeed, Services{&store.store()});
  GameObject& map = test.Create("LevelsMap");
  const Button button = MakeButton(test, 4, &map);
  test.RunFrames(1);
  map.SetActive(false);
  // Score3 is what button 4 waits for. It is written while the map is hidden, so the button cannot
  // pick it up in the frame that follows.
  store.store().SetInt("Score3", 900);
  test.RunFrames(1);
  EXPECT_TRUE(button.lock->activeSelf());  // hidden buttons wait
  // No frame is run before the checks: the button looks at the store again during the showing
  // itself.
  map.SetActive(true);
  EXPECT_FALSE(button.lock->activeSelf());
  EXPECT_EQ(button.label->text, "4");
}

TEST(MapLevelNumber, ReadsTheNumberAfterLevelInTheButtonsName) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  // Everything after "Level" must be digits. "Level030" gives 30, read as decimal with its leading
  // zero dropped, whereas "Level7a" is refused outright instead of giving 7.
  const Case cases[] = {
      {"Level12", 12},           {"Level1", 1},
      {"Level030", 30},          {"Level", std::nullopt},
      {"Level7a", std::nullopt}, {"Lvl7", std::nullopt},
      {"Level 7", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(MapLevelNumberOf(c.name), c.number);
    // A refused name logs exactly one line and a good one none. The capture is made anew for each
    // case, so the lines do not add up.
    EXPECT_EQ(log.lines().size(), c.number ? 0u : 1u);
  }
}

TEST(MapLevelNumber, WritesTheButtonsNumberTwoLevelsUpIntoItsLabel) {
  test::TestWorld test;
  // The depth of this tree matters: the component sits on "Number", and the name it reads belongs
  // to the parent of its parent.
  GameObject& button = test.Create("Level23");
  GameObject& lock = test.Create("Lock", &button);
  GameObject& number = test.Create("Number", &lock);
  auto& label = number.AddComponent<MapText>();
  number.AddComponent<MapLevelNumber>();
  // A name without a number leaves the label as it was.
  GameObject& stray = test.Create("Number", &test.Create("Lock", &test.Create("Bridge")));
  auto& strayLabel = stray.AddComponent<MapText>();
  strayLabel.text.assign(1, '?');
  stray.AddComponent<MapLevelNumber>();
  test.RunFrames(1);
  EXPECT_EQ(label.text, "23");
  EXPECT_EQ(strayLabel.text, "?");
  EXPECT_TRUE(test.log().Contains("Map - the button \"Bridge\" has no level number"));
}

SpriteRef Named(const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<Image>(8, 8);
  return sprite;
}

class MapTargetIconTest : public ::testing::Test {
 protected:
  // The folder has to exist before WriteLevel is called, because an output file stream does not
  // create missing directories.
  MapTargetIconTest() { std::filesystem::create_directories(assets_.path() / "Levels"); }

  void WriteLevel(int number, const std::string& text) {
    std::ofstream(assets_.path() / "Levels" / fmt::format("{}.txt", number)) << text;
  }

  // The icon of button `number`, shown at once.
  SpriteRenderer& AddIcon(int number) {
    GameObject& button = test_.Create(fmt::format("Level{}", number));
    GameObject& icon = test_.Create("TargetIcon", &button);
    // The icon is hidden while it is put together, so its sprites are in place before showing it
    // starts the delay.
    icon.SetActive(false);
    auto& renderer = icon.AddComponent<SpriteRenderer>();
    auto& target = icon.AddComponent<MapTargetIcon>();
    for (size_t i = 0; i < target.targetSprite.size(); ++i)
      target.targetSprite[i] = Named(kIcons[i]);
    icon.SetActive(true);
    return renderer;
  }

  // The order has to match the slots of targetSprite, which AddIcon fills by index. Entries 0 to 3
  // answer to MODE 0 to 3 in the level file, and the last one is for timed levels.
  static constexpr std::array<const char*, 5> kIcons = {"score", "collect", "ingredient", "blocks",
                                                        "time"};
  // These members depend on each other in this order: the resources are built from the folder's
  // path, and the world gets a pointer to the resources.
  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::TestWorld test_{test::TestWorld::kSeed, Services{nullptr, &resources_}};
};

TEST_F(MapTargetIconTest, ShowsTheTimeIconOnTimedLevelsElseTheGoalsAfterATenthOfASecond) {
  struct Case {
    const char* text;
    const char* icon;
  };
  // The number before the slash in LIMIT marks a timed level when it is 1, and then outweighs the
  // goal: MODE 3 shows "blocks" with 0/30 but "time" with 1/90.
  const std::vector<Case> cases = {
      {"MODE 0\nLIMIT 0/20\n", "score"},
      {"MODE 1\nLIMIT 0/20\n", "collect"},
      {"MODE 2\nLIMIT 0/25\n", "ingredient"},
      {"MODE 3\nLIMIT 0/30\n", "blocks"},
      {"MODE 0\nLIMIT 1/60\n", "time"},
      {"MODE 1\nLIMIT 1/90\n", "time"},
      {"MODE 3\nLIMIT 1/90\n", "time"},
      // A goal the reader does not know leaves the first icon.
      {"MODE 9\nLIMIT 0/20\n", "score"},
  };
  std::vector<SpriteRenderer*> icons;
  // Case 0 becomes level 1, and so on. The icons share one world, so a single wait serves them
  // all.
  for (size_t i = 0; i < cases.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    WriteLevel(number, cases[i].text);
    icons.push_back(&AddIcon(number));
  }
  // After 0.05 s nothing may be shown yet; the second wait brings the total to 0.15 s, past the
  // delay.
  test_.RunFor(0.05);
  for (const SpriteRenderer* icon : icons)
    EXPECT_EQ(icon->sprite, nullptr);
  test_.RunFor(0.1);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(icons[i]->spriteName(), cases[i].icon);
    EXPECT_EQ(icons[i]->gameObject().GetComponent<MapTargetIcon>()->num, static_cast<int>(i) + 1);
  }
}

TEST_F(MapTargetIconTest, AMissingLevelFileIsLoggedAndShowsTheFirstIcon) {
  // No file is written for level 41. The wait below outlasts the delay, after which the failed
  // read has left one log line and the icon at index 0.
  SpriteRenderer& icon = AddIcon(41);
  test_.RunFor(0.2);
  EXPECT_EQ(icon.spriteName(), "score");
  EXPECT_EQ(test_.log().lines().size(), 1u);
}

}  // namespace
}  // namespace m3
