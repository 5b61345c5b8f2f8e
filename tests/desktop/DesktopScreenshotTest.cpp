#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "art/ArtKit.h"
#include "platform/Device.h"
#include "platform/Store.h"
#include "platform/render/Png.h"
#include "scene/DemoScene.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The game's window at its default size, in pixels of the game area.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kPixelsPerUnit = kHeight / (2 * DemoScene::kOrthographicSize);

Color PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// The sprite's own colour at a share of its width and height from its top left.
Color SpriteColourAt(const SpriteLibrary& sprites, std::string_view name, float u, float v) {
  const SpriteRef sprite = sprites.Find(name);
  const Image& image = *sprite->image;
  return PixelAt(image, static_cast<int>(u * (image.width - 1)),
                 static_cast<int>(v * (image.height - 1)));
}

void ExpectColour(const Image& shot, int x, int y, Color expected, const char* what) {
  const Color actual = PixelAt(shot, x, y);
  constexpr float kTolerance = 40 / 255.0f;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what << " at " << x << ", " << y;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what << " at " << x << ", " << y;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what << " at " << x << ", " << y;
}

class DesktopScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): the desktop test needs it";
    }
  }

  // Runs the game under a virtual display; the screenshot, or nullopt with the game's output.
  std::optional<Image> Screenshot(int frames, std::string_view flags = "") {
    const auto shot = folder_.path() / "demo.png";
    const auto output = folder_.path() / "output.txt";
    // The software renderer draws the same pixels on every machine. The X11 and D-Bus libraries
    // keep some memory to the end, so a sanitized game's leak check would fail on theirs; our own
    // code's leaks are checked in this process (SdlAppTest).
    const std::string command = fmt::format(
        "SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 1280x1024x24' '{}' "
        "--data-dir '{}' --window {}x{} --screenshot '{}' --frames {} {} >'{}' 2>&1",
        MATCH3_GAME_PROGRAM, (folder_.path() / "data").string(), kWidth, kHeight, shot.string(),
        frames, flags, output.string());
    const int status = std::system(command.c_str());
    const std::string printed = ReadWholeFile(output).value_or("");
    EXPECT_EQ(status, 0) << printed;
    return status == 0 ? ReadPng(shot) : std::nullopt;
  }

  test::TempFolder folder_;
};

TEST_F(DesktopScreenshotTest, DrawsTheDemoSceneInARealWindow) {
  const auto shot = Screenshot(20);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, kWidth);
  ASSERT_EQ(shot->height, kHeight);

  // The camera's background in the corners and between the counters and the board.
  ExpectColour(*shot, 1, 1, DemoScene::kBackground, "background");
  ExpectColour(*shot, kWidth - 2, kHeight - 2, DemoScene::kBackground, "background");
  ExpectColour(*shot, 20, 240, DemoScene::kBackground, "background");

  // The middle piece, whatever its breathing and rocking, shows its own colour at its centre.
  SpriteLibrary sprites;
  PaintArtKit(sprites, 56);
  const Vector3 middle = DemoScene::CellPosition(4, 4);
  ExpectColour(*shot, static_cast<int>(kWidth / 2 + middle.x * kPixelsPerUnit),
               static_cast<int>(kHeight / 2 - middle.y * kPixelsPerUnit),
               SpriteColourAt(sprites, art::PieceSprite(DemoScene::PieceColour(4, 4)), 0.5f, 0.5f),
               "the middle piece");

  // The button (300 by 75 pixels, centred 95 above the bottom), left of its caption.
  ExpectColour(*shot, 140, kHeight - 95, SpriteColourAt(sprites, art::kButton, 20 / 300.0f, 0.5f),
               "the button");

  // The title's golden letters across the top.
  const Color gold = Color::FromBytes(255, 214, 102);
  int golden = 0;
  for (int y = 20; y < 90; ++y) {
    for (int x = 100; x < 440; ++x) {
      const Color pixel = PixelAt(*shot, x, y);
      golden +=
          std::abs(pixel.r - gold.r) + std::abs(pixel.g - gold.g) + std::abs(pixel.b - gold.b) <
          0.1f;
    }
  }
  EXPECT_GT(golden, 400) << "golden pixels of the title";
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

TEST_F(DesktopScreenshotTest, StartsALevelStraightAwayWithTheLevelFlag) {
  // The goal shows for two seconds, then the board slides in for one.
  const auto shot = Screenshot(260, "--level 1");
  ASSERT_TRUE(shot);
  // The level's camera shows 14 units of height; the board's middle cell sits 2 units low.
  constexpr float kLevelPixelsPerUnit = kHeight / 14.0f;
  const int middleY = static_cast<int>(kHeight / 2 + 2 * kLevelPixelsPerUnit);
  const Color background = PixelAt(*shot, 1, kHeight - 2);
  int boardPixels = 0;
  for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; ++x) {
    const Color pixel = PixelAt(*shot, x, middleY);
    boardPixels += std::abs(pixel.r - background.r) + std::abs(pixel.g - background.g) +
                       std::abs(pixel.b - background.b) >
                   0.1f;
  }
  EXPECT_GT(boardPixels, 150) << "the board across the middle row";

  // The level was entered the way a level opened for testing is: the flag is used up.
  Store store(folder_.path() / "data" / "progress.db");
  EXPECT_EQ(store.GetInt("OpenLevel"), 1);
  EXPECT_EQ(store.GetInt("OpenLevelTest", -1), 0);
}

}  // namespace
}  // namespace m3
