#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3 {
namespace {

// The menu's art alone, painted at one piece size.
SpriteLibrary MenuArt(int pieceSize) {
  art::SpriteJobs jobs;
  art::AddMainMenu(jobs, pieceSize);
  SpriteLibrary library;
  jobs.Run(library);
  return library;
}

// What a pixel of the logo is: clear around it, its dark ink, its warm candy face, or something
// between them (anti-aliased edges, the soft shadow, the ink's own lip).
enum class Part { Clear, Ink, Candy, Between };

Part PartOf(const uint8_t* pixel) {
  const auto [r, g, b, a] = std::array{pixel[0], pixel[1], pixel[2], pixel[3]};
  if (a < 64) return Part::Clear;
  if (a < 200) return Part::Between;
  if (std::max({r, g, b}) < 110) return Part::Ink;
  if (a == 255 && r > 200 && r >= b) return Part::Candy;
  return Part::Between;
}

// The piece sizes the game paints for a 540 by 960 and a 1080 by 1920 window, and a small one.
class MenuArtSizeTest : public testing::TestWithParam<int> {};

// Painted for the size the menu shows them at, so the screen neither blurs nor shrinks them; a
// logo too wide also comes out torn by the software renderer.
TEST_P(MenuArtSizeTest, SpritesArePaintedPixelForPixelAtTheSizeTheMenuShows) {
  const int pieceSize = GetParam();
  const SpriteLibrary library = MenuArt(pieceSize);
  // Screen pixels per interface canvas pixel for the window this piece size is painted for.
  const float screenScale = pieceSize / art::kPieceSizeForReferenceScreen;
  for (const auto& [name, shown] : {std::pair{art::kTitle, art::kTitleSize},
                                    std::pair{art::kPlayButton, art::kPlayButtonSize}}) {
    ASSERT_TRUE(library.Has(name)) << name;
    const Image& image = *library.Find(name)->Pixels();
    EXPECT_NEAR(image.width, shown.x * screenScale, 1) << name;
    EXPECT_NEAR(image.height, shown.y * screenScale, 1) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuArtSizeTest, testing::Values(48, 88, 168));

class MenuArtTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { library_ = new SpriteLibrary(MenuArt(88)); }
  static void TearDownTestSuite() { delete library_; }
  static const Image& ImageOf(const char* name) { return *library_->Find(name)->Pixels(); }

  static inline SpriteLibrary* library_ = nullptr;
};

// Along every row and every column, the candy face never meets the clear background without the
// ink between them, however the letters lean.
TEST_F(MenuArtTest, TheLogoIsCandyInkedAllRoundOnAClearMargin) {
  const Image& title = ImageOf(art::kTitle);
  int candy = 0;
  int ink = 0;
  for (int y = 0; y < title.height; ++y) {
    for (int x = 0; x < title.width; ++x) {
      const Part part = PartOf(title.At(x, y));
      candy += part == Part::Candy;
      ink += part == Part::Ink;
    }
  }
  const int area = title.width * title.height;
  EXPECT_GE(candy, area / 6) << "the letters' faces";
  EXPECT_GE(ink, area / 12) << "their ink";

  int bare = 0;
  std::string firstBare;
  const auto walk = [&](int steps, auto at, const std::string& line) {
    Part last = Part::Clear;
    for (int i = 0; i < steps; ++i) {
      const Part part = PartOf(at(i));
      if (part == Part::Between) continue;
      if ((last == Part::Clear && part == Part::Candy) ||
          (last == Part::Candy && part == Part::Clear)) {
        if (bare++ == 0) firstBare = "at " + std::to_string(i) + " along " + line;
      }
      last = part;
    }
  };
  for (int y = 0; y < title.height; ++y)
    walk(
        title.width, [&](int x) { return title.At(x, y); }, "row " + std::to_string(y));
  for (int x = 0; x < title.width; ++x)
    walk(
        title.height, [&](int y) { return title.At(x, y); }, "column " + std::to_string(x));
  EXPECT_EQ(bare, 0) << "candy meets the clear without ink, first " << firstBare;

  // A margin of 2% stays clear, shadow and all, so nothing of the logo is cut at its edges.
  const int marginX = title.width / 50;
  const int marginY = title.height / 50;
  for (int y = 0; y < title.height; ++y) {
    for (int x = 0; x < title.width; ++x) {
      const bool inMargin =
          x < marginX || x >= title.width - marginX || y < marginY || y >= title.height - marginY;
      if (inMargin) {
        ASSERT_EQ(title.At(x, y)[3], 0) << x << ", " << y;
      }
    }
  }
}

// A green button with a white play arrow at its left, and its middle left to the caption.
TEST_F(MenuArtTest, ThePlayButtonIsGreenWithItsArrowLeftOfTheCaption) {
  const Image& button = ImageOf(art::kPlayButton);
  const uint8_t* middle = button.At(button.width / 2, button.height / 2);
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[1], middle[0] + 40) << "green";
  EXPECT_GT(middle[1], middle[2] + 40) << "green";
  int whiteLeft = 0;
  int whiteMiddle = 0;
  for (int y = 0; y < button.height; ++y) {
    for (int x = 0; x < button.width; ++x) {
      const uint8_t* pixel = button.At(x, y);
      if (pixel[3] < 255 || std::min({pixel[0], pixel[1], pixel[2]}) < 245) continue;
      whiteLeft += x < button.width / 4;
      whiteMiddle += x >= button.width / 4 && x < button.width * 3 / 4;
    }
  }
  EXPECT_GE(whiteLeft, button.height * button.height / 20) << "the arrow";
  EXPECT_EQ(whiteMiddle, 0) << "the caption's room";
}

}  // namespace
}  // namespace m3
