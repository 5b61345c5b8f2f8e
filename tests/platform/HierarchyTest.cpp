/*
 * Checks the tree of objects: lookup by name, tag and path, transforms passed down through
 * parents, moving objects between parents, and building copies from templates. Being shown depends
 * on the ancestors as well as on the object itself, and that governs both what the world-wide
 * searches find and when OnEnable and OnDisable run. Watcher and Finder record what their hooks
 * see, so the tests can tell when a hook ran and how much of the tree existed by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace m3 {
namespace {

// The tolerance is absolute and applied to each axis separately; it absorbs the float error of
// rotated coordinates.
MATCHER_P2(Near, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
         std::abs(arg.z - expected.z) <= tolerance;
}

TEST(Hierarchy, FindsByNameAndTagAmongShownObjectsOnly) {
  test::TestWorld t;
  GameObject& canvas = t.Create("Canvas");
  GameObject& panel = t.Create("Panel", &canvas);
  GameObject& headline = t.Create("Headline", &panel);
  headline.SetTag("Item");
  EXPECT_EQ(t.world().Find("Headline"), &headline);
  EXPECT_EQ(t.world().FindWithTag("Item"), &headline);

  // Hides the headline through its parent; the headline's own active flag is not touched.
  panel.SetActive(false);
  EXPECT_EQ(t.world().Find("Headline"), nullptr);
  EXPECT_EQ(t.world().FindWithTag("Item"), nullptr);
  EXPECT_TRUE(t.world().FindGameObjectsWithTag("Item").empty());
  // A child path finds hidden objects too.
  EXPECT_EQ(canvas.FindChild("Panel/Headline"), &headline);
  EXPECT_EQ(canvas.FindChild("Panel/Missing"), nullptr);
  // An empty path gives null, not the object itself.
  EXPECT_EQ(canvas.FindChild(""), nullptr);
}

TEST(Hierarchy, WorldValuesComeThroughTheParents) {
  test::TestWorld t;
  GameObject& board = t.Create("Board");
  board.transform().SetLocalPosition({10, 0, 0});
  board.transform().SetLocalRotation(90);
  board.transform().SetLocalScale({2, 2, 1});
  GameObject& cell = t.Create("Cell", &board);
  cell.transform().SetLocalPosition({1.2f, 0, 0});

  // Scale first, then rotation, then offset: (1.2, 0) becomes (2.4, 0), turns by 90 degrees to (0,
  // 2.4), and moves by 10 to (10, 2.4).
  EXPECT_THAT(cell.transform().position(), Near(Vector3(10, 2.4f, 0), 1e-5f));
  EXPECT_FLOAT_EQ(cell.transform().rotation(), 90);
  EXPECT_THAT(board.transform().InverseTransformPoint({10, 2.4f, 0}),
              Near(Vector3(1.2f, 0, 0), 1e-5f));

  // Sets a world position, so the local one is worked back through the parent: (-10, 0) turned
  // back is (0, 10), halved to (0, 5).
  cell.transform().SetPosition({0, 0, 0});
  EXPECT_THAT(cell.transform().position(), Near(Vector3(0, 0, 0), 1e-5f));

  // Re-parenting keeps the world position unless told otherwise.
  GameObject& other = t.Create("Other");
  other.transform().SetLocalPosition({-3, 4, 0});
  // To stay at the world origin, the cell's local position becomes (3, -4, 0), the opposite of the
  // new parent's offset.
  cell.SetParent(&other);
  EXPECT_THAT(cell.transform().position(), Near(Vector3(0, 0, 0), 1e-5f));
  EXPECT_EQ(board.childCount(), 0);
  // With false the local values are kept instead, so (3, -4, 0) now counts in the board's frame
  // and the cell moves in the world.
  cell.SetParent(&board, false);
  EXPECT_THAT(cell.transform().localPosition(), Near(Vector3(3, -4, 0), 1e-5f));
}

TEST(Hierarchy, ReparentingChangesWhatIsShown) {
  test::TestWorld t;
  struct Watcher : Component {
    std::vector<std::string> events;
    void OnEnable() override { events.push_back("shown"); }
    void OnDisable() override { events.push_back("hidden"); }
  };
  GameObject& hiddenParent = t.Create("Hidden");
  hiddenParent.SetActive(false);
  auto& watcher = t.Create("Piece").AddComponent<Watcher>();
  // The piece's own flag never changes in this test; the events come purely from the state of its
  // parents.
  watcher.gameObject().SetParent(&hiddenParent);
  watcher.gameObject().SetParent(nullptr);
  EXPECT_THAT(watcher.events, ::testing::ElementsAre("shown", "hidden", "shown"));
  // An object cannot become the child of its own descendant.
  hiddenParent.SetParent(&watcher.gameObject());
  // Would close a loop. The call is ignored and both existing links stay as they were.
  watcher.gameObject().SetParent(&hiddenParent);
  EXPECT_EQ(watcher.gameObject().parent(), nullptr);
  EXPECT_EQ(hiddenParent.parent(), &watcher.gameObject());
}

// Looks for its template sibling in Awake: the whole copy must exist by then.
class Finder : public Component {
 public:
  GameObject* found = nullptr;
  bool enabled = false;

 protected:
  void Awake() override { found = gameObject().parent()->FindChild("Late"); }
  void OnEnable() override { enabled = true; }
};

TEST(Hierarchy, TemplatesBuildWholeCopiesBeforeTheirHooksRun) {
  test::TestWorld t;
  // The builder adds Finder before it creates "Late". Outside a template Awake would run right at
  // AddComponent and find nothing, so hooks must be held back until the builder has returned.
  t.world().templates().Register("Prefabs/Effects/bomb", [](GameObject& root) {
    GameObject& early = root.world().CreateObject("Early", &root);
    early.AddComponent<Finder>();
    GameObject& hidden = root.world().CreateObject("Hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Finder>();
    root.world().CreateObject("Late", &root);
  });
  GameObject& parent = t.Create("Board");
  parent.transform().SetLocalPosition({1, 1, 0});
  // The position is in world space: under a parent at (1, 1) it still ends at (3, 4). The copy is
  // named after the last part of the path, plus "(Clone)".
  GameObject* copy = t.world().Instantiate("Prefabs/Effects/bomb", {3, 4, 0}, 45, &parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "bomb(Clone)");
  EXPECT_EQ(copy->parent(), &parent);
  EXPECT_THAT(copy->transform().position(), Near(Vector3(3, 4, 0), 1e-5f));
  EXPECT_FLOAT_EQ(copy->transform().rotation(), 45);
  auto* early = copy->FindChild("Early")->GetComponent<Finder>();
  auto* hidden = copy->FindChild("Hidden")->GetComponent<Finder>();
  EXPECT_EQ(early->found, copy->FindChild("Late"));
  EXPECT_TRUE(early->enabled);
  // A hidden part still gets Awake, and with the full tree in place, but no OnEnable.
  EXPECT_EQ(hidden->found, copy->FindChild("Late"));
  EXPECT_FALSE(hidden->enabled);

  // An unknown template is reported by null and a log line, so callers have to check the result.
  EXPECT_EQ(t.world().Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(t.log().Contains("Template not found: Prefabs/Missing"));
}

}  // namespace
}  // namespace m3
