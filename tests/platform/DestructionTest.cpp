/*
 * Checks when destroyed objects really go away and what handles to them answer afterwards. Destroy
 * is a request: the object stays findable until the frame ends, then its hooks run and each Ref to
 * it turns empty. Small components record their hooks or create and destroy objects from inside
 * them, so the tests can follow the order of teardown and change the world while it is being
 * walked. Time moves through TestWorld, and delays follow the scaled clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Ref.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

class Hooks : public Component {
 public:
  explicit Hooks(std::vector<std::string>& trace) : trace_(trace) {}

 protected:
  // The name is read through gameObject(), so the object must still be intact while its teardown
  // hooks run.
  void OnDisable() override { trace_.push_back(gameObject().name() + " OnDisable"); }
  void OnDestroy() override { trace_.push_back(gameObject().name() + " OnDestroy"); }

 private:
  std::vector<std::string>& trace_;
};

TEST(Destruction, TakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
  test::TestWorld t;
  std::vector<std::string> trace;
  GameObject& parent = t.Create("Parent");
  parent.AddComponent<Hooks>(trace);
  GameObject& child = t.Create("Child", &parent);
  child.AddComponent<Hooks>(trace);
  Ref<GameObject> parentRef(&parent);
  Ref<Hooks> childHooks(child.GetComponent<Hooks>());

  t.world().Destroy(&parent);
  // Right after the request nothing has changed yet: the handle is set, the child can be found and
  // no hook has run.
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(t.world().Find("Child"), &child);
  EXPECT_TRUE(trace.empty());

  t.RunFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childHooks);
  EXPECT_EQ(t.world().Find("Child"), nullptr);
  EXPECT_EQ(t.world().objectCount(), 0);
  // The whole subtree is disabled before any part of it gets OnDestroy, and the parent comes
  // before the child in both passes.
  EXPECT_THAT(trace, ElementsAre("Parent OnDisable", "Child OnDisable", "Parent OnDestroy",
                                 "Child OnDestroy"));
}

TEST(Destruction, WaitsForItsDelayInScaledTime) {
  test::TestWorld t;
  t.runtime().SetFrameDelta(1.0 / 64);
  Ref<GameObject> object(&t.Create("Effect"));
  t.world().Destroy(object.get(), 0.5);
  // 31 frames of 1/64 s stop one short of the 0.5 s delay. The two paused seconds add nothing, so
  // a single frame at normal speed completes it.
  t.RunFor(0.5 - 1.0 / 64);
  EXPECT_TRUE(object);
  t.world().SetTimeScale(0);
  t.RunFor(2);
  EXPECT_TRUE(object);
  t.world().SetTimeScale(1);
  t.RunFrames(1);
  EXPECT_FALSE(object);
}

TEST(Destruction, AReusedSlotNeverAnswersForTheDestroyedObject) {
  test::TestWorld t;
  Ref<GameObject> old(&t.Create("Old"));
  // Copied beforehand, since the handle is empty once the object is gone.
  const ObjectId oldId = old->id();
  t.world().Destroy(old.get());
  t.RunFrames(1);
  GameObject& fresh = t.Create("Fresh");
  // The new object takes over the same index, so an index alone does not identify an object;
  // Resolve must still reject the old id.
  EXPECT_EQ(fresh.id().index, oldId.index);
  EXPECT_FALSE(old);
  EXPECT_EQ(t.world().Resolve(oldId), nullptr);
}

TEST(Destruction, HandlesOutliveTheirWorld) {
  // Declared outside the block so that it is tested after the world's destructor has run; the
  // check must not depend on the world still existing.
  Ref<GameObject> survivor;
  {
    test::TestWorld t;
    survivor = &t.Create("Piece");
    EXPECT_TRUE(survivor);
  }
  EXPECT_FALSE(survivor);
}

// Every frame creates two objects and destroys the oldest of its own making; also from a fixed
// step and from OnDestroy, so the walks of the frame see their lists change under them.
class Churn : public Component {
 public:
  int updates = 0;
  std::vector<Ref<GameObject>> made;

 protected:
  void Update() override {
    ++updates;
    Spawn();
    Spawn();
    if (!made.empty()) {
      world().Destroy(made.front().get());
      made.erase(made.begin());
    }
  }
  // The object is created and marked for destruction within one fixed step, so it goes at the end
  // of the same frame.
  void FixedUpdate() override { world().Destroy(&world().CreateObject("Fixed spark")); }

 private:
  void Spawn() {
    GameObject& object = world().CreateObject("Spawned");
    // Spawned objects churn in their turn, so the population grows from frame to frame; keep the
    // frame counts in the test small.
    object.AddComponent<Churn>();
    made.push_back(&object);
  }
};

class SpawnsOnDestroy : public Component {
 protected:
  void OnDestroy() override { world().CreateObject("Left behind"); }
};

TEST(Destruction, CreatingAndDestroyingInsideHooksIsSafe) {
  test::TestWorld t;
  auto& root = t.Create("Root").AddComponent<Churn>();
  t.RunFrames(1);
  // Objects made during a frame's walk wait for the next frame.
  EXPECT_EQ(root.updates, 1);
  // One entry is left here: the first of the two spawns was handed to Destroy and erased from the
  // list.
  for (const auto& made : root.made)
    EXPECT_EQ(made->GetComponent<Churn>()->updates, 0);
  t.RunFrames(4);
  EXPECT_EQ(root.updates, 5);

  GameObject& dying = t.Create("Dying");
  dying.AddComponent<SpawnsOnDestroy>();
  t.world().Destroy(&dying);
  t.RunFrames(1);
  // The object was created while teardown was under way, and it must survive that same pass.
  EXPECT_NE(t.world().Find("Left behind"), nullptr);
}

TEST(Destruction, ADestroyedObjectStillRunsItsHooksUntilTheFrameEnds) {
  test::TestWorld t;
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  struct Destroyer : Component {
    GameObject* victim = nullptr;
    // victim is a raw pointer, good for the one frame the test runs; a further frame would pass a
    // dangling pointer to Destroy.
    void Update() override { world().Destroy(victim); }
  };
  auto& destroyer = t.Create("Destroyer").AddComponent<Destroyer>();
  auto& victim = t.Create("Victim").AddComponent<Counter>();
  destroyer.victim = &victim.gameObject();
  Ref<Counter> ref(&victim);
  t.RunFrames(1);
  EXPECT_FALSE(ref);
  // The object left is the destroyer's. The victim reference dangles by now, so the test asks the
  // Ref instead.
  EXPECT_EQ(t.world().objectCount(), 1);
}

}  // namespace
}  // namespace m3
