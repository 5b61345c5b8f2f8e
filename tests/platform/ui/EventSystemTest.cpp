/*
 * Checks how a pointer position finds its interface target and what then happens to buttons and to
 * game code. The first tests ask for the hit graphic directly. The later ones create an
 * EventSystem, feed pointer events to the runtime and run a frame so that the events are handled.
 * Clicks arrive through listeners that add to the fixture's counter, and tints are read from the
 * draw list. The last test puts a physics collider under a button to show that a tap goes to the
 * interface or to the board, not to both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiRaycast.h"

namespace m3 {
namespace {

using test::Layout;

// On a 1080 x 1920 screen a canvas unit is a pixel; canvas y runs up, screen y down.
class EventSystemTest : public test::UiFixture {
 protected:
  // Asks the raycast directly, so it needs neither an EventSystem nor a frame, and sees changes to
  // the objects at once.
  std::string HitAt(Vector2 screen) {
    const Graphic* hit = RaycastUi(t.world(), screen);
    return hit ? hit->gameObject().name() : "none";
  }

  // A 200 x 100 button centred at (540, 960) on the screen, counting its clicks.
  Button& AddButton(Component& parent) {
    UiImage& image = AddImage("Play", parent, test::Centred({200, 100}));
    auto& button = image.gameObject().AddComponent<Button>();
    button.onClick.AddListener([this] { ++clicks; });
    return button;
  }

  // A sum rather than a plain count: a test may add listeners with other weights to tell which of
  // them ran.
  int clicks = 0;
};

TEST_F(EventSystemTest, TheTopmostShownTargetOfARaycastingCanvasIsHit) {
  Canvas& high = AddCanvas("High", 5);  // created first, drawn over the later one
  Canvas& low = AddCanvas("Low", 0);
  AddImage("Backdrop", low, test::Centred({1080, 1920}));
  UiImage& panel = AddImage("Panel", high, test::Centred({600, 600}));
  UiImage& icon = AddImage("Icon", panel, test::Centred({100, 100}, {-200, 0}));
  UiImage& later = AddImage("Later", high, test::Centred({100, 100}, {200, 0}));
  auto& caption =
      AddRect("Caption", panel, test::Centred({100, 100})).gameObject().AddComponent<Label>();
  caption.text = "Level 3";

  const Vector2 onIcon{340, 960};
  const Vector2 onLater{740, 960};
  // 240 pixels below the centre: inside the panel, which reaches 300 down, but clear of the icon,
  // the caption and "Later".
  const Vector2 onPanel{540, 1200};
  EXPECT_EQ(HitAt(onIcon), "Icon");  // a child over its parent
  EXPECT_EQ(HitAt(onLater), "Later");
  EXPECT_EQ(HitAt(onPanel), "Panel");
  EXPECT_EQ(HitAt({540, 960}), "Panel");  // labels are no targets unless asked to be
  caption.raycastTarget = true;
  EXPECT_EQ(HitAt({540, 960}), "Caption");
  EXPECT_EQ(HitAt({20, 20}), "Backdrop");

  icon.gameObject().SetActive(false);
  EXPECT_EQ(HitAt(onIcon), "Panel");
  // A graphic that is no target lets the pointer through to what lies behind it. The panel spans x
  // 240 to 840, so it is next in line at x 740.
  later.raycastTarget = false;
  EXPECT_EQ(HitAt(onLater), "Panel");
  panel.enabled = false;
  EXPECT_EQ(HitAt(onLater), "Backdrop");
  panel.enabled = true;

  high.raycastsEnabled = false;
  EXPECT_EQ(HitAt(onPanel), "Backdrop");
  high.raycastsEnabled = true;
  EXPECT_EQ(HitAt(onPanel), "Panel");
  // Now below the 0 of "Low", so the backdrop covers the panel, though no object was moved or
  // created again.
  high.sortingOrder = -1;
  EXPECT_EQ(HitAt(onPanel), "Backdrop");
  // With the backdrop's canvas hidden, the panel is reachable again despite its low order, and the
  // screen's corner has no target left.
  low.gameObject().SetActive(false);
  EXPECT_EQ(HitAt(onPanel), "Panel");
  EXPECT_EQ(HitAt({20, 20}), "none");
}

TEST_F(EventSystemTest, ANestedCanvasWithRayCastingOffIsNotHit) {
  Canvas& canvas = AddCanvas("Canvas");
  AddImage("Back", canvas, test::Centred({600, 600}));
  GameObject& nested = AddRect("Popup", canvas, test::Centred({400, 400})).gameObject();
  auto& popupCanvas = nested.AddComponent<Canvas>();
  AddImage("Window", popupCanvas);
  EXPECT_EQ(HitAt({540, 960}), "Window");
  // The switch acts on the nested canvas alone. The outer one still takes raycasts, so the pointer
  // falls through to "Back".
  popupCanvas.raycastsEnabled = false;
  EXPECT_EQ(HitAt({540, 960}), "Back");
}

TEST_F(EventSystemTest, TellsWhetherThePointerIsOverTheInterface) {
  AddImage("Panel", AddCanvas("Canvas"));
  t.runtime().PointerMove({540, 960});
  t.RunFrames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUi(t.world()));  // no event system

  t.Create("EventSystem").AddComponent<EventSystem>();
  // No frame runs between adding the event system and asking, so the answer has to come from the
  // pointer position already known to the world.
  EXPECT_TRUE(EventSystem::IsPointerOverUi(t.world()));
  t.runtime().PointerMove({10, 10});
  t.RunFrames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUi(t.world()));
}

TEST_F(EventSystemTest, TheLatestEventSystemHandlesThePointerWhileItExists) {
  auto& first = t.Create("EventSystem").AddComponent<EventSystem>();
  EXPECT_EQ(t.world().pointerHandler(), &first);
  auto& second = t.Create("EventSystem (next scene)").AddComponent<EventSystem>();
  EXPECT_EQ(t.world().pointerHandler(), &second);
  // The older system goes while the newer one is in charge, as when scenes overlap. Its removal
  // must not clear the handler that belongs to its successor.
  t.world().Destroy(&first.gameObject());
  t.RunFrames(1);
  EXPECT_EQ(t.world().pointerHandler(), &second);
  t.world().Destroy(&second.gameObject());
  t.RunFrames(1);
  EXPECT_EQ(t.world().pointerHandler(), nullptr);
}

// A pointer script: one step a frame.
struct Step {
  // Tap puts the press and the release into the same frame, while Down and Up each take a frame of
  // their own.
  enum Kind { Down, Move, Up, Tap } kind;
  Vector2 at;
};

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOverTheSameButton) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  Canvas& canvas = AddCanvas("Canvas");
  // Added to the listener from AddButton, which counts 1. A total of 100 or 1 for a click would
  // show which of the two was left out.
  AddButton(canvas).onClick.AddListener([this] { clicks += 100; });
  AddImage("Beside", canvas, test::Centred({100, 100}, {0, -300}));
  const Vector2 on{540, 960};
  // The middle of "Beside", whose centre is 300 units below the button's. Leaving the button
  // therefore means being over another graphic, not over empty screen.
  const Vector2 off{540, 1260};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;  // each click counts 101: both listeners once
  };
  const Case cases[] = {
      {"tap", {{Step::Down, on}, {Step::Up, on}}, 101},
      {"press and release in one frame", {{Step::Tap, on}}, 101},
      {"dragged off", {{Step::Down, on}, {Step::Move, off}, {Step::Up, off}}, 0},
      {"dragged off and back",
       {{Step::Down, on}, {Step::Move, off}, {Step::Move, on}, {Step::Up, on}},
       101},
      {"pressed elsewhere, released on it",
       {{Step::Down, off}, {Step::Move, on}, {Step::Up, on}},
       0},
      {"two taps", {{Step::Down, on}, {Step::Up, on}, {Step::Down, on}, {Step::Up, on}}, 202},
  };
  for (const Case& c : cases) {
    // All cases share one button, so the count starts again for each. Every script ends with a
    // release, which leaves no press behind for the next case.
    clicks = 0;
    for (const Step& step : c.steps) {
      // The press is sent before the release, so a Tap step delivers both in the right order
      // before its single frame runs.
      if (step.kind == Step::Down || step.kind == Step::Tap) t.runtime().PointerDown(step.at);
      if (step.kind == Step::Move) t.runtime().PointerMove(step.at);
      if (step.kind == Step::Up || step.kind == Step::Tap) t.runtime().PointerUp(step.at);
      t.RunFrames(1);
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableOrHiddenDoesNothing) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  Canvas& canvas = AddCanvas("Canvas");
  Button& button = AddButton(canvas);
  button.interactable = false;
  TapScreen({540, 960});
  EXPECT_EQ(clicks, 0);

  // Made interactable while held: the press did not count.
  t.runtime().PointerDown({540, 960});
  t.RunFrames(1);
  button.interactable = true;
  t.runtime().PointerUp({540, 960});
  t.RunFrames(1);
  EXPECT_EQ(clicks, 0);

  // Hidden while held, shown again before the release.
  t.runtime().PointerDown({540, 960});
  t.RunFrames(1);
  button.gameObject().SetActive(false);
  // This frame runs with the button hidden, and that is what ends the press. Showing the button
  // again does not bring the press back.
  t.RunFrames(1);
  button.gameObject().SetActive(true);
  t.runtime().PointerUp({540, 960});
  t.RunFrames(1);
  EXPECT_EQ(clicks, 0);

  // An ordinary tap still works, so the abandoned presses above left the button in no stuck state.
  TapScreen({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressOnALabelOfAButtonClicksTheButton) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  Button& button = AddButton(AddCanvas("Canvas"));
  auto& caption = AddRect("Text", button).gameObject().AddComponent<Label>();
  caption.text = "Play";
  // Makes the label the topmost target at the button's centre. The label has no click handling of
  // its own in this test, so the press must find its way up to the button that is its parent.
  caption.raycastTarget = true;
  TapScreen({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  Button& button = AddButton(AddCanvas("Canvas"));
  // Drops the counting listener from AddButton. It would run before the throwing one and so prove
  // nothing about the listeners that come after an exception.
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([] { throw std::runtime_error("no level 0"); });
  button.onClick.AddListener([this] { ++clicks; });
  TapScreen({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(t.log().Contains("UI listener ended by an exception: no level 0"));
}

TEST_F(EventSystemTest, TheButtonIsTintedWhilePressedAndWhileDisabled) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  Button& button = AddButton(AddCanvas("Canvas"));
  auto& image = *button.gameObject().GetComponent<UiImage>();
  image.color = {0.5f, 1, 1, 1};
  // Reads the colour that is really drawn, because the tint is applied there and image.color stays
  // as the test set it.
  auto drawn = [&] {
    DrawList list;
    BuildDrawList(t.world(), list);
    return std::get<SpriteDraw>(list.canvases[0].items[0].shape).color;
  };
  t.RunFrames(1);
  EXPECT_EQ(button.targetGraphic(), &image);
  EXPECT_EQ(drawn(), (Color{0.5f, 1, 1, 1}));
  t.runtime().PointerDown({540, 960});
  t.RunFrames(1);
  EXPECT_TRUE(button.isPressed());
  // The tint multiplies channel by channel: red becomes 0.5 x 0.78 = 0.39, the other two 0.78, and
  // alpha stays 1.
  EXPECT_EQ(drawn(), (Color{0.5f * 0.78f, 0.78f, 0.78f, 1}));
  // The button reaches from y 910 to 1010, so the pointer is off it but still held down. That
  // alone ends the pressed look, before the release.
  t.runtime().PointerMove({540, 1500});
  t.RunFrames(1);
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(drawn(), (Color{0.5f, 1, 1, 1}));
  t.runtime().PointerUp({540, 1500});
  t.RunFrames(1);
  button.interactable = false;
  // Checked without running a frame: the disabled tint follows the flag at the next draw. Unlike
  // the pressed tint, it also halves alpha.
  EXPECT_EQ(drawn(), (Color{0.5f * 0.78f, 0.78f, 0.78f, 0.5f}));
  EXPECT_EQ(image.color, (Color{0.5f, 1, 1, 1}));  // the image's own colour is kept
}

// Game-side touch code: what the board sees of the pointer.
class BoardTouch : public Component {
 public:
  int presses = 0;
  int releases = 0;
  std::vector<std::string> touched;

 protected:
  void Update() override {
    const Input& input = world().input();
    // Counted before the early return below, since a release usually comes in a frame without a
    // press.
    if (input.pointerReleased()) ++releases;
    if (!input.pointerPressed()) return;
    ++presses;
    const Vector3 point = world().ScreenToWorld(input.pointerPosition());
    const BoxCollider2D* hit = world().physics().OverlapPoint(point.xy());
    touched.push_back(hit ? hit->gameObject().name() : "nothing");
  }
};

TEST_F(EventSystemTest, ATapOnAButtonNeverReachesTheBoardUnderIt) {
  GameObject& cameraObject = t.Create("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>().orthographicSize = 5;  // 192 pixels a world unit
  GameObject& board = t.Create("Board");
  // In pixels the board spans x 156 to 924, and the button in front of it only 440 to 640.
  board.AddComponent<BoxCollider2D>().size = {4, 4};  // 768 pixels square round the centre
  auto& touch = t.Create("LevelManager").AddComponent<BoardTouch>();
  t.Create("EventSystem").AddComponent<EventSystem>();
  AddButton(AddCanvas("Canvas"));

  t.Tap({0, 0, 0});  // on the button, over the board
  EXPECT_EQ(clicks, 1);
  // Both halves of the tap have to be held back. A release without its press would confuse game
  // code that tracks a drag.
  EXPECT_EQ(touch.presses, 0);
  EXPECT_EQ(touch.releases, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUi(t.world()));

  // 1.5 units are 288 pixels, which puts the tap at x 828: past the button's edge at 640 and
  // inside the board's at 924.
  t.Tap({1.5f, 0, 0});  // beside it, still over the board
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touch.presses, 1);
  EXPECT_EQ(touch.releases, 1);
  EXPECT_THAT(touch.touched, ::testing::ElementsAre("Board"));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(t.world()));
}

}  // namespace
}  // namespace m3
