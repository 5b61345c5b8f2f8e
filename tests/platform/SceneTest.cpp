/*
 * Registers two small scenes and checks how World swaps them: at once between frames, at the
 * frame's end when asked from an Update, or over several frames in the background. Both scenes
 * create a Bank, so going from one to the other tests that a single instance survives. An unknown
 * name leaves the current scene in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/SingleInstance.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// A single instance that lives across scene loads, like the sound bank.
class Bank : public Component {
 public:
  static inline Ref<Bank> Instance;
  static inline int created = 0;

 protected:
  void Awake() override {
    ++created;
    // The first bank stays in Instance; a later one gets this far, is counted, and is then
    // destroyed.
    KeepSingleInstance(*this, Instance);
  }
};

struct SceneTest : ::testing::Test {
  SceneTest() {
    // Statics outlive a test, so a bank or count from the previous one would carry over.
    Bank::Instance = nullptr;
    Bank::created = 0;
    t.world().RegisterScene("menu", [](World& world) {
      world.CreateObject("PlayButton");
      world.CreateObject("SoundBase").AddComponent<Bank>();
    });
    t.world().RegisterScene(
        "game",
        [](World& world) {
          world.CreateObject("Board");
          world.CreateObject("SoundBase").AddComponent<Bank>();
        },
        0.5);
  }
  test::TestWorld t;
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsSingleInstances) {
  t.world().LoadScene("menu");
  EXPECT_EQ(t.world().sceneName(), "menu");
  Ref<Bank> first = Bank::Instance;
  ASSERT_TRUE(first);

  t.world().LoadScene("game");
  t.RunFrames(1);  // the second bank's own destruction happens at the frame's end
  EXPECT_EQ(t.world().Find("PlayButton"), nullptr);
  EXPECT_NE(t.world().Find("Board"), nullptr);
  EXPECT_EQ(Bank::created, 2);
  EXPECT_EQ(Bank::Instance, first);
  // Searches every root with its children, so a leftover bank would be found wherever it sits.
  std::vector<Bank*> banks;
  for (GameObject* root : t.world().roots())
    root->GetComponentsInChildren(banks);
  EXPECT_EQ(banks.size(), 1u);
}

TEST_F(SceneTest, ALoadInsideAFrameHappensAtItsEnd) {
  t.world().LoadScene("menu");
  struct Loader : Component {
    explicit Loader(bool& sawMenu) : sawMenu_(sawMenu) {}
    void Update() override {
      world().LoadScene("game");
      // Looked up right after the request: finding the button shows that the load has not happened
      // yet.
      sawMenu_ = world().Find("PlayButton") != nullptr;
    }
    // Refers to a local of the test, because the loader itself goes away with the menu scene.
    bool& sawMenu_;
  };
  bool sawMenuAfterTheRequest = false;
  t.world().Find("PlayButton")->AddComponent<Loader>(sawMenuAfterTheRequest);
  t.RunFrames(1);
  EXPECT_TRUE(sawMenuAfterTheRequest);
  EXPECT_EQ(t.world().sceneName(), "game");
  EXPECT_EQ(t.world().Find("PlayButton"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressEachFrame) {
  t.world().LoadScene("menu");
  // The game scene is registered with 0.5 s, so each 0.125 s frame adds a quarter. These fractions
  // are exact in binary, which allows the plain comparison below.
  t.runtime().SetFrameDelta(0.125);
  auto load = t.world().LoadSceneAsync("game");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  while (!load->isDone()) {
    t.RunFrames(1);
    progress.push_back(load->progress());
  }
  EXPECT_THAT(progress, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(t.world().sceneName(), "game");
  EXPECT_NE(t.world().Find("Board"), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndChangesNothing) {
  t.world().LoadScene("menu");
  t.world().LoadScene("credits");
  EXPECT_EQ(t.world().LoadSceneAsync("credits"), nullptr);
  // One line from LoadScene and one from LoadSceneAsync, which also returns null.
  EXPECT_EQ(t.log().Count("Scene not found: credits"), 2);
  EXPECT_EQ(t.world().sceneName(), "menu");
}

}  // namespace
}  // namespace m3
