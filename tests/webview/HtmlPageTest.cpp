/*
 * Checks the page beneath the web view without a world or input, then picture decoding and URL
 * resolution by themselves. A page is opened from a URL and laid out at a viewport size before it
 * is asked for links, scroll or pixels, since all of these depend on the layout. Link points are
 * given in the viewport, so what they hit changes with the scroll.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "PageFixture.h"
#include "platform/Log.h"
#include "webview/PagePicture.h"
#include "webview/PageUrl.h"

namespace m3 {
namespace {

using testing::HasSubstr;

// Two bands of 1000 px, red then blue, a link at the top of each.
constexpr const char* kTallPage = R"(<html><body style="margin: 0">
<div style="height: 1000px; background-color: #ff0000">
  <a href="first.html" style="display: block; height: 50px">First</a></div>
<div style="height: 1000px; background-color: #0000ff">
  <a href="https://example.org/second" style="display: block; height: 50px">Second</a></div>
</body></html>)";

class HtmlPageTest : public test::PageFixture {
 protected:
  // The slash at the end lets a test append a file name to get the URL a relative link should
  // resolve to.
  std::string Folder() const { return test::FileUrl(folder_.path()) + "/"; }
};

TEST_F(HtmlPageTest, ALinkIsFoundAtItsPlaceResolvedAgainstThePage) {
  const auto page = Open(Write("tall.html", kTallPage));
  page->Layout(300, 400);
  EXPECT_EQ(page->LinkAt({10, 20}), Folder() + "first.html");
  EXPECT_EQ(page->LinkAt({10, 200}), std::nullopt);  // in the band, below the link
}

TEST_F(HtmlPageTest, ScrollingMovesTheViewportOverThePageWithinItsEnds) {
  const auto page = Open(Write("tall.html", kTallPage));
  page->Layout(300, 400);
  // Two bands of 1000 px. The scroll limits below are worked out from this height, so the test
  // stops if it differs.
  ASSERT_EQ(page->contentHeight(), 2000);
  const auto topColour = [&] {
    const Image view = page->Viewport();
    EXPECT_EQ(view.height, 400);
    // 100 px down is below the 50 px link at the top of either band, so the pixel shows plain
    // background and no text.
    const uint8_t* pixel = view.At(150, 100);
    return std::array<int, 3>{pixel[0], pixel[1], pixel[2]};
  };
  EXPECT_EQ(topColour(), (std::array<int, 3>{255, 0, 0}));

  // The viewport now covers 1000 to 1400 of the page, all of it in the blue band.
  page->ScrollBy(1000);
  EXPECT_EQ(topColour(), (std::array<int, 3>{0, 0, 255}));
  // The link of the second band is now at the top of the viewport.
  EXPECT_EQ(page->LinkAt({10, 20}), "https://example.org/second");

  page->ScrollBy(5000);
  // 1000 + 5000 is cut to 2000 - 400 = 1600.
  EXPECT_EQ(page->scroll(), 1600);  // the page's end at the viewport's bottom
  page->ScrollBy(-9000);
  // 1600 - 9000 would be negative and stops at the top.
  EXPECT_EQ(page->scroll(), 0);
}

TEST_F(HtmlPageTest, IsPaintedOncePerSize) {
  const auto page = Open(Write("tall.html", kTallPage));
  page->Layout(300, 400);
  // The address of the pixel buffer stands for the painting: a second Layout of the same size must
  // leave it in place.
  const uint8_t* painted = page->painted().rgba.data();
  page->Layout(300, 400);
  EXPECT_EQ(page->painted().rgba.data(), painted);
  page->Layout(200, 400);
  // Checks the width rather than the address, because a new buffer may be given the old one's
  // address.
  EXPECT_EQ(page->painted().width, 200);
}

TEST_F(HtmlPageTest, APageThatCannotBeReadGivesNoPageAndSaysWhich) {
  for (const std::string& url :
       {test::FileUrl(folder_.path() / "missing.html"), std::string("https://example.org/ad")}) {
    // A new string for each URL, so a message left by the first cannot satisfy the second.
    std::string error;
    EXPECT_EQ(HtmlPage::Open(url, fetch, fonts, error), nullptr) << url;
    EXPECT_THAT(error, HasSubstr(url));
  }
}

TEST_F(HtmlPageTest, ABrokenOrMissingPictureLeavesTheRestOfThePage) {
  // FF D8 is how a JPEG starts, so the file gets as far as the JPEG decoder and fails there.
  Write("broken.jpg", "\xFF\xD8 not really a picture");
  LogCapture log;
  const auto page = Open(Write("page.html",
                               "<html><body style='margin:0; background-color:#00ff00'>"
                               "<img src='broken.jpg' width='50' height='50'>"
                               "<img src='missing.png' width='50' height='50'></body></html>"));
  page->Layout(200, 100);
  // With no margin, (10, 10) lies in the 50 x 50 box of the first picture; index 1 is the green
  // channel.
  EXPECT_EQ(page->painted().At(10, 10)[1], 255);  // the page's green where the picture failed
  EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("Cannot read JPEG")));
  EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("missing.png")));
}

TEST(PagePictureTest, AJpegReadsBackAsWrittenWithinItsLoss) {
  Image image(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* pixel = image.At(x, y);
      // Red and blue change at x = 8, the border between two 8 x 8 JPEG blocks. The samples at x =
      // 2 and x = 13 keep away from that edge.
      pixel[0] = x < 8 ? 200 : 20;
      pixel[1] = 100;
      pixel[2] = x < 8 ? 30 : 220;
      pixel[3] = 255;
    }
  const auto read = DecodePicture(EncodeJpeg(image, 95), "test.jpg");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 16);
  ASSERT_EQ(read->height, 8);
  // JPEG is lossy, so 188 to 212 passes for 200.
  EXPECT_NEAR(read->At(2, 4)[0], 200, 12);
  EXPECT_NEAR(read->At(13, 4)[2], 220, 12);
  // JPEG stores no alpha, so decoding has to fill in full opacity; this one is compared exactly.
  EXPECT_EQ(read->At(13, 4)[3], 255);
}

TEST(PagePictureTest, BytesOfNoPictureOrACutOneAreRefusedWithALogLine) {
  Image image(8, 8);
  std::string cut = EncodeJpeg(image, 80);
  // Keeps the first third: a true JPEG start whose data ends too early.
  cut.resize(cut.size() / 3);
  // A signature of another format, the cut JPEG, and a PNG signature that goes wrong after its
  // first four bytes.
  for (const std::string& bytes : {std::string("GIF89a"), cut, std::string("\x89PNG broken")}) {
    // A capture for each input, so each has to log its own line.
    LogCapture log;
    EXPECT_EQ(DecodePicture(bytes, "x.jpg"), std::nullopt);
    EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("x.jpg")));
  }
}

struct Resolution {
  const char* base;
  const char* reference;
  const char* resolved;
};

class PageUrlTest : public testing::TestWithParam<Resolution> {};

TEST_P(PageUrlTest, ResolvesAgainstThePage) {
  EXPECT_EQ(ResolvePageUrl(GetParam().base, GetParam().reference), GetParam().resolved);
}

// A plain name replaces what follows the base's last slash, and a leading slash keeps only scheme
// and host. A reference with its own scheme stays as it is, an empty one gives the page itself,
// and %20 is not decoded.
INSTANTIATE_TEST_SUITE_P(
    References, PageUrlTest,
    testing::Values(
        Resolution{"file:///data/ad.html", "ad.jpg", "file:///data/ad.jpg"},
        Resolution{"file:///data/ad.html", "pics/a%20b.png", "file:///data/pics/a%20b.png"},
        Resolution{"file:///data/ad.html", "/top.html", "file:///top.html"},
        Resolution{"http://host/a/b.html", "/c.html", "http://host/c.html"},
        Resolution{"file:///data/ad.html", "https://example.org/x", "https://example.org/x"},
        Resolution{"file:///data/ad.html", "market://details?id=a", "market://details?id=a"},
        Resolution{"file:///data/ad.html", "javascript:alert(1)", "javascript:alert(1)"},
        Resolution{"file:///data/ad.html", "", "file:///data/ad.html"}));

}  // namespace
}  // namespace m3
