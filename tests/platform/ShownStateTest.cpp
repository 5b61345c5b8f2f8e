#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

// What shown means, asked the slow way: the object and every parent active.
bool ActiveUpTheChain(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (!at->activeSelf()) return false;
  }
  return true;
}

// Scrambles the hierarchy from inside its own shown/hidden hooks, checking every object at each
// step: a cached shown state must never lag behind a change made in the middle of a walk.
class Meddler : public Component {
 public:
  std::vector<GameObject*>* objects = nullptr;
  int* budget = nullptr;
  int* mismatches = nullptr;
  bool notifiedShown = false;

  void Meddle() {
    if (!objects || *budget <= 0) return;
    --*budget;
    Random& random = world().random();
    const auto count = static_cast<int>(objects->size());
    GameObject& target = *(*objects)[static_cast<size_t>(random.Range(0, count))];
    if (random.Range(0, 2) == 0) {
      target.SetActive(!target.activeSelf());
    } else {
      const int parent = random.Range(-1, count);
      target.SetParent(parent < 0 ? nullptr : (*objects)[static_cast<size_t>(parent)]);
    }
    for (const GameObject* object : *objects) {
      if (object->activeInHierarchy() != ActiveUpTheChain(*object)) ++*mismatches;
      if (object->GetComponent<Meddler>()->shown() != object->activeInHierarchy()) ++*mismatches;
    }
  }

 protected:
  void OnEnable() override {
    notifiedShown = true;
    Meddle();
  }
  void OnDisable() override {
    notifiedShown = false;
    Meddle();
  }
};

TEST(ShownState, FollowsEveryActiveFlagAndParentChangeEvenInsideHooks) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    test::TestWorld t(seed);
    std::vector<GameObject*> objects;
    int budget = 400;
    int mismatches = 0;
    for (int i = 0; i < 10; ++i) {
      GameObject* parent = i == 0 ? nullptr : objects[static_cast<size_t>((i - 1) / 2)];
      objects.push_back(&t.Create("Node" + std::to_string(i), parent));
    }
    for (GameObject* object : objects) {
      auto& meddler = object->AddComponent<Meddler>();
      meddler.objects = &objects;
      meddler.budget = &budget;
      meddler.mismatches = &mismatches;
    }
    while (budget > 0)
      objects.front()->GetComponent<Meddler>()->Meddle();
    EXPECT_EQ(mismatches, 0) << "seed " << seed;
    // The hooks told each component the last word about its object.
    for (const GameObject* object : objects) {
      EXPECT_EQ(object->GetComponent<Meddler>()->notifiedShown, ActiveUpTheChain(*object))
          << "seed " << seed << ", " << object->name();
    }
  }
}

// Logs its hooks into a shared trace under its object's name.
class Logger : public Component {
 public:
  explicit Logger(std::vector<std::string>& trace) : trace_(trace) {}

 protected:
  void Start() override { trace_.push_back(gameObject().name() + " Start"); }
  void Update() override { trace_.push_back(gameObject().name() + " Update"); }

 private:
  std::vector<std::string>& trace_;
};

// Runs a scripted change of the hierarchy in its Update, one per frame.
class Director : public Component {
 public:
  std::vector<std::function<void()>> script;

 protected:
  void Update() override {
    if (frame_ < script.size()) script[frame_++]();
  }

 private:
  size_t frame_ = 0;
};

TEST(ShownState, AChangeInAnEarlierUpdateDecidesTheLaterUpdatesOfTheSameFrame) {
  std::vector<std::string> trace;
  test::TestWorld t;
  auto& director = t.Create("Director").AddComponent<Director>();
  GameObject& shelf = t.Create("Shelf");
  GameObject& piece = t.Create("Piece", &shelf);
  piece.AddComponent<Logger>(trace);
  GameObject& hidden = t.Create("Hidden");
  hidden.SetActive(false);
  GameObject& late = t.Create("Late", &hidden);
  late.AddComponent<Logger>(trace);
  director.script = {
      [&] { shelf.SetActive(false); },
      [&] { shelf.SetActive(true); },
      // Shown after this frame's starts: it starts, and updates, in the next frame.
      [&] { late.SetParent(&shelf); },
      [&] { piece.SetParent(&hidden); },
  };
  t.RunFrames(5);
  EXPECT_THAT(trace, ElementsAre("Piece Start",                // frame 1, then hidden
                                 "Piece Update",               // 2
                                 "Piece Update",               // 3, Late moves in
                                 "Late Start", "Late Update",  // 4, Piece moves out
                                 "Late Update"));              // 5
}

// An Update inherited from an intermediate base is this component's Update.
class Counting : public Component {
 public:
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
};
class Inheriting : public Counting {};

TEST(ShownState, InheritedHooksRunEveryFrameAndFixedStep) {
  test::TestWorld t;
  t.runtime().SetFrameDelta(1.0 / 50);
  auto& inheriting = t.Create("Inheriting").AddComponent<Inheriting>();
  t.RunFrames(10);
  EXPECT_EQ(inheriting.updates, 10);
  // The first frame's fixed step comes before the component's Start.
  EXPECT_EQ(inheriting.fixedUpdates, 9);
}

}  // namespace
}  // namespace m3
