#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PageFixture.h"
#include "platform/Log.h"

namespace m3 {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kWidth = 540;
constexpr int kViewport = 860;

struct ShippedPage {
  const char* name;
  int pictureWidth;
  int pictureHeight;
  std::set<std::string> links;
};

void PrintTo(const ShippedPage& page, std::ostream* out) {
  *out << page.name;
}

class ShippedPagesTest : public test::PageFixture, public testing::WithParamInterface<ShippedPage> {
 protected:
  std::string Url() const {
    return test::FileUrl(test::RepositoryAssets() / "web" /
                         (std::string(GetParam().name) + ".html"));
  }
};

// Every page draws its text and its picture, and loads with nothing missing.
TEST_P(ShippedPagesTest, DrawsItsTextAndItsPicture) {
  LogCapture log;
  const auto page = Open(Url());
  ASSERT_NE(page, nullptr);
  page->Layout(kWidth, kViewport);
  EXPECT_THAT(log.lines(), IsEmpty());  // no picture or font was missing
  const Image& drawn = page->painted();
  ASSERT_EQ(drawn.width, kWidth);
  ASSERT_GE(drawn.height, kViewport);

  // The same page with its text made transparent lays out alike: what differs is the text.
  const std::string name = GetParam().name;
  std::string html = *device.Fetch(Url());
  html.replace(html.find("</head>"), 7,
               "<style>* { color: transparent !important; }</style></head>");
  Write(name + ".jpg",
        *device.Fetch(test::FileUrl(test::RepositoryAssets() / "web" / (name + ".jpg"))));
  const auto withoutText = Open(Write(name + ".html", html));
  withoutText->Layout(kWidth, kViewport);
  ASSERT_EQ(withoutText->painted().height, drawn.height);
  EXPECT_GT(test::DifferingPixels(drawn, withoutText->painted()), 2000) << "too little text drawn";

  // Without its picture the page keeps its layout (the picture's size is in the page), so the
  // picture is what differs: most of its area.
  fetch = [this](const std::string& url) -> std::optional<std::string> {
    if (url.ends_with(".jpg")) return std::nullopt;
    return device.Fetch(url);
  };
  const auto withoutPicture = Open(Url());
  withoutPicture->Layout(kWidth, kViewport);
  ASSERT_EQ(withoutPicture->painted().height, drawn.height);
  EXPECT_GT(test::DifferingPixels(drawn, withoutPicture->painted()),
            GetParam().pictureWidth * GetParam().pictureHeight * 3 / 4);
}

// A click anywhere on the page follows one of its links or none; together they reach every one.
TEST_P(ShippedPagesTest, EveryLinkIsReachedAtItsPlace) {
  const auto page = Open(Url());
  ASSERT_NE(page, nullptr);
  page->Layout(kWidth, kViewport);
  std::set<std::string> found;
  for (int y = 0; y < kViewport; y += 10)
    for (int x = 0; x < kWidth; x += 10)
      if (auto link = page->LinkAt({static_cast<float>(x), static_cast<float>(y)}))
        found.insert(*link);
  EXPECT_THAT(found, ElementsAreArray(GetParam().links));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShippedPagesTest,
    testing::Values(ShippedPage{"crosspromo", 320, 180, {"https://match3.example.org/levels"}},
                    ShippedPage{"offerwall",
                                320,
                                120,
                                {"https://match3.example.org/offers/invite",
                                 "https://match3.example.org/offers/level-ten",
                                 "market://details?id=org.example.match3"}},
                    ShippedPage{"exit", 240, 240, {}}, ShippedPage{"reward", 240, 240, {}}),
    [](const testing::TestParamInfo<ShippedPage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace m3
