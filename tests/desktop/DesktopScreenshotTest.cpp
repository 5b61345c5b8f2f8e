#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "desktop/GameProcess.h"
#include "platform/Device.h"
#include "platform/Store.h"
#include "platform/render/Color.h"
#include "platform/render/Png.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The game's window at its default size, in pixels of the game area.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

Color PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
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
    const std::string command = fmt::format(
        "{} '{}' --data-dir '{}' --window {}x{} --screenshot '{}' --frames {} {} >'{}' 2>&1",
        test::kGameUnderVirtualDisplay, MATCH3_GAME_PROGRAM, (folder_.path() / "data").string(),
        kWidth, kHeight, shot.string(), frames, flags, output.string());
    const int status = std::system(command.c_str());
    const std::string printed = ReadWholeFile(output).value_or("");
    EXPECT_EQ(status, 0) << printed;
    return status == 0 ? ReadPng(shot) : std::nullopt;
  }

  test::TempFolder folder_;
};

TEST_F(DesktopScreenshotTest, PastTheMainMenuANewPlayerFindsTheDailyPrizeOnTheMap) {
  const auto shot = Screenshot(20, "--map");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, kWidth);
  ASSERT_EQ(shot->height, kHeight);

  // The prize window's golden headline over the map.
  const Color gold = Color::FromBytes(255, 214, 102);
  int golden = 0;
  for (int y = 0; y < kHeight / 2; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color pixel = PixelAt(*shot, x, y);
      golden +=
          std::abs(pixel.r - gold.r) + std::abs(pixel.g - gold.g) + std::abs(pixel.b - gold.b) <
          0.1f;
    }
  }
  EXPECT_GT(golden, 200) << "golden pixels of the headline";

  // The first launch was stored: five lives, the sound and the music on.
  Store store(folder_.path() / "data" / "progress.db");
  EXPECT_EQ(store.GetInt("Lauched"), 1);
  EXPECT_EQ(store.GetInt("Lifes"), 5);
  EXPECT_EQ(store.GetInt("Music"), 1);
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
