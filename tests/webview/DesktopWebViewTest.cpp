/*
 * Checks the web view in a headless world: a page is loaded, then judged by its surface and image,
 * the recorded callbacks and the URLs opened. The fixture sets the margins, so tests start with a
 * page area of known size and place. Loading alone shows nothing, so the tests make the view
 * visible before they expect pixels or send pointer input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"
#include "webview/DesktopWebView.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Three links of 100 px, one under the other, then a long tail to scroll.
constexpr const char* kLinks = R"html(<html><body style="margin: 0">
<a href="https://example.org/web" style="display: block; height: 100px">web</a>
<a href="javascript:alert(1)" style="display: block; height: 100px">script</a>
<a href="file:///etc/passwd" style="display: block; height: 100px">file</a>
<div style="height: 2000px"></div>
</body></html>)html";

// On the 540 x 960 screen this leaves the page 540 - 2 - 2 = 536 by 960 - 100 - 2 = 858 pixels.
constexpr WebViewMargins kMargins{2, 100, 2, 2};

// A web view on a 540 x 960 screen with an event system, its callbacks recorded.
class DesktopWebViewTest : public test::PageFixture {
 protected:
  DesktopWebViewTest() {
    t.world().SetScreenSize({540, 960});
    t.Create("EventSystem").AddComponent<EventSystem>();
    // The cast is to a reference, so a view of another type throws here instead of leaving a null
    // pointer for the tests.
    view = &dynamic_cast<DesktopWebView&>(views.AddTo(t.Create("WebViewObject")));
    view->Init({.message = {},
                .error = [this](const std::string& text) { errors.push_back(text); },
                .loaded = [this](const std::string& text) { loaded.push_back(text); }},
               false, "agent", true);
    view->SetMargins(kMargins);
  }

  // False both before there is a surface and while it or a parent is inactive.
  bool SurfaceShown() const { return view->surface() && view->surface()->activeInHierarchy(); }
  // Needs a surface. Tests also call it while the surface is hidden, so the search has to include
  // inactive objects.
  const UiImage& PageImage() const {
    return *view->surface()->GetComponentInChildren<UiImage>(true);
  }
  // A click at a point of the page (pixels from its top left).
  void ClickPage(Vector2 at) {
    // The page's (50, 50) is the screen's (52, 150).
    const Vector2 screen{at.x + kMargins.left, at.y + kMargins.top};
    t.runtime().PointerDown(screen);
    t.RunFrames(1);
    t.runtime().PointerUp(screen);
    t.RunFrames(1);
  }

  test::TestWorld t;
  DesktopWebViews views{device, fonts};
  DesktopWebView* view = nullptr;
  std::vector<std::string> errors;
  std::vector<std::string> loaded;
};

TEST_F(DesktopWebViewTest, ALoadedPageShowsInsideItsMarginsOnlyWhileVisible) {
  const std::string url = Write("links.html", kLinks);
  view->LoadURL(url);
  // No frame has run yet: the load reports its result within the LoadURL call.
  EXPECT_THAT(loaded, ElementsAre(url));
  EXPECT_THAT(errors, IsEmpty());
  t.RunFrames(1);
  EXPECT_FALSE(SurfaceShown());
  // A hidden page holds no pixels: the game keeps several, each as big as the screen.
  EXPECT_FALSE(PageImage().sprite);
  EXPECT_TRUE(view->page()->painted().rgba.empty());

  view->SetVisibility(true);
  ASSERT_TRUE(SurfaceShown());  // painted at the show, in time for the next frame
  ASSERT_TRUE(PageImage().sprite);
  t.RunFrames(1);
  test::ExpectRect(PageImage().gameObject().GetComponent<RectTransform>()->screenRect(),
                   {2, 100, 536, 858});
  EXPECT_EQ(PageImage().sprite->pixelSize(), (Vector2{536, 858}));

  view->SetVisibility(false);
  t.RunFrames(1);
  EXPECT_FALSE(SurfaceShown());
  EXPECT_FALSE(view->GetVisibility());
  EXPECT_FALSE(PageImage().sprite);
  EXPECT_TRUE(view->page()->painted().rgba.empty());
}

TEST_F(DesktopWebViewTest, ThePageIsPaintedOnceForItsSizeNotEveryFrame) {
  view->LoadURL(Write("links.html", kLinks));
  view->SetVisibility(true);
  t.RunFrames(1);
  const auto first = PageImage().sprite;
  t.RunFrames(5);
  // The same sprite after five more frames shows that none of them painted the page again.
  EXPECT_EQ(PageImage().sprite, first);

  view->SetMargins({5, 340, 5, 340});  // a popup's margins
  t.RunFrames(1);
  EXPECT_NE(PageImage().sprite, first);
  // 540 - 5 - 5 = 530 and 960 - 340 - 340 = 280.
  EXPECT_EQ(PageImage().sprite->pixelSize(), (Vector2{530, 280}));
}

struct FailedLoad {
  const char* name;
  // Empty means a missing file in the test's own folder, whose path is known only at run time.
  std::string url;
  bool networkReachable;
  const char* reason;
};

// GoogleTest finds this by the argument's namespace and prints the case by name instead of as raw
// bytes.
void PrintTo(const FailedLoad& load, std::ostream* out) {
  *out << load.name;
}

class DesktopWebViewFailureTest : public DesktopWebViewTest,
                                  public testing::WithParamInterface<FailedLoad> {};

TEST_P(DesktopWebViewFailureTest, ReportsTheErrorAndShowsNothing) {
  const std::string url =
      GetParam().url.empty() ? test::FileUrl(folder_.path() / "missing.html") : GetParam().url;
  // Has to be set before LoadURL, which decides the outcome during the call.
  device.SetNetworkReachable(GetParam().networkReachable);
  view->LoadURL(url);
  view->SetVisibility(true);
  t.RunFrames(1);
  // Stops the test unless there is exactly one error, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(url));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().reason));
  EXPECT_THAT(loaded, IsEmpty());
  EXPECT_TRUE(view->GetVisibility());  // visible as asked, but with nothing to draw
  EXPECT_FALSE(SurfaceShown());
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loads, DesktopWebViewFailureTest,
    testing::Values(
        FailedLoad{"HttpWithNetwork", "http://example.org/my%20ad.html", true, "network"},
        FailedLoad{"HttpsWithoutNetwork", "https://example.org/ad.html", false, "no network"},
        FailedLoad{"MissingFile", "", true, "cannot read"}),
    [](const testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

TEST_F(DesktopWebViewTest, AClickOnAWebLinkOpensItAndOtherSchemesAreRefused) {
  view->LoadURL(Write("links.html", kLinks));
  view->SetVisibility(true);
  t.RunFrames(1);
  // Created after the load, so the counts below cover only lines logged by the clicks.
  LogCapture log;
  // The links are 100 px high, so y = 50, 150 and 250 hit the middle of the first, second and
  // third.
  ClickPage({50, 50});
  EXPECT_THAT(shell.openedUrls(), ElementsAre("https://example.org/web"));
  ClickPage({50, 150});
  ClickPage({50, 250});
  // Still the one entry from the first click: neither of the other two added anything.
  EXPECT_THAT(shell.openedUrls(), ElementsAre("https://example.org/web"));
  EXPECT_EQ(log.Count("OpenURL refused: javascript:alert(1)"), 1);
  EXPECT_EQ(log.Count("OpenURL refused: file:///etc/passwd"), 1);
}

TEST_F(DesktopWebViewTest, ADragScrollsThePageAndFollowsNoLink) {
  view->LoadURL(Write("links.html", kLinks));
  view->SetVisibility(true);
  t.RunFrames(1);
  const auto before = PageImage().sprite;
  const Vector2 start{100, 150};  // on the first link
  t.runtime().PointerDown(start);
  t.RunFrames(1);
  // Several moves of a frame each, so the scroll adds up over steps rather than coming from one
  // jump.
  for (const float y : {130.f, 100.f, 60.f}) {
    t.runtime().PointerMove({100, y});
    t.RunFrames(1);
  }
  t.runtime().PointerUp({100, 50});
  t.RunFrames(1);
  // The pointer went from 150 to 50, the last 10 pixels with the release, and the page follows it
  // pixel for pixel.
  EXPECT_EQ(view->page()->scroll(), 100);
  EXPECT_NE(PageImage().sprite, before);
  EXPECT_THAT(shell.openedUrls(), IsEmpty());
}

TEST_F(DesktopWebViewTest, TheMouseWheelScrollsThePageOnlyWhileThePointerIsOverIt) {
  view->LoadURL(Write("links.html", kLinks));
  view->SetVisibility(true);
  // The pointer moves before the wheel turns, and both are handled in the same frame, so the turn
  // counts at the new place.
  const auto turn = [this](Vector2 at, float lines) {
    t.runtime().PointerMove(at);
    t.world().input().QueueWheel(lines);
    t.RunFrames(1);
  };
  turn({100, 50}, -2);  // in the margin above the page
  EXPECT_EQ(view->page()->scroll(), 0);
  turn({100, 500}, -2);
  // Negative lines go down the page: -2 gives two wheel lines, and the +1 that follows takes one
  // back.
  EXPECT_EQ(view->page()->scroll(), 2 * DesktopWebView::kWheelLine);
  turn({100, 500}, 1);
  EXPECT_EQ(view->page()->scroll(), DesktopWebView::kWheelLine);
}

}  // namespace
}  // namespace m3
