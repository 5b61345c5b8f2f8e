#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/Device.h"
#include "platform/render/Png.h"
#include "report/ReportFixtures.h"
#include "report/ReportStyle.h"
#include "report/SimFile.h"
#include "report/SimReportCommand.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1060;
constexpr int kHeight = 2200;

bool Near(const uint8_t* pixel, ReportColor colour, int tolerance) {
  return std::abs(pixel[0] - colour.r) <= tolerance && std::abs(pixel[1] - colour.g) <= tolerance &&
         std::abs(pixel[2] - colour.b) <= tolerance;
}

struct Box {
  int left = kWidth, top = kHeight, right = -1, bottom = -1;  // right and bottom inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Where the pixels near `colour` lie within `within`, and how many there are.
struct Found {
  Box box;
  int count = 0;
};
Found FindNear(const Image& image, ReportColor colour, int tolerance, const Box& within) {
  Found found;
  for (int y = within.top; y <= within.bottom; ++y) {
    for (int x = within.left; x <= within.right; ++x) {
      if (!Near(image.At(x, y), colour, tolerance)) continue;
      found.box = {std::min(found.box.left, x), std::min(found.box.top, y),
                   std::max(found.box.right, x), std::max(found.box.bottom, y)};
      ++found.count;
    }
  }
  return found;
}

// Writes the report of the fixture sims and has headless Chromium draw it; the picture, or
// nullopt with the reason as a failure.
std::optional<Image> DrawnReport(const fs::path& folder) {
  fs::copy(test::kReportFixtures, folder, fs::copy_options::recursive);
  std::ostringstream out;
  std::ostringstream err;
  const fs::path goal = folder / "goal";
  if (RunSimReport({goal.string(), (folder / "random").string()}, out, err) != 0) {
    ADD_FAILURE() << "sim-report failed: " << err.str();
    return std::nullopt;
  }
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    ADD_FAILURE() << "chromium is missing (Debian package chromium; scripts/install-deps "
                     "installs it): the report's drawing test needs it";
    return std::nullopt;
  }
  const fs::path shot = folder / "report.png";
  const fs::path output = folder / "chromium.txt";
  // Its own profile in the scratch folder; sRGB at one pixel a point, so colours and places
  // come out as the page gives them.
  const std::string command = fmt::format(
      "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--force-color-profile=srgb --force-device-scale-factor=1 --user-data-dir='{}' "
      "--screenshot='{}' --window-size={},{} 'file://{}' >'{}' 2>&1",
      (folder / "profile").string(), shot.string(), kWidth, kHeight,
      (goal / "report.html").string(), output.string());
  std::optional<Image> image;
  if (std::system(command.c_str()) == 0) image = ReadPng(shot);
  if (!image) ADD_FAILURE() << "chromium drew no picture: " << ReadWholeFile(output).value_or("");
  return image;
}

// One drawing serves every check, Chromium taking seconds to start. In the fixtures "goal"
// wins more often than "random" on every level.
TEST(ReportRenderTest, ChromiumDrawsTheCurveWithEachLineAtItsWinRateAndTheStarsBelow) {
  test::TempFolder folder;
  const std::optional<Image> drawn = DrawnReport(folder.path());
  ASSERT_TRUE(drawn);
  const Image& image = *drawn;
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // The curve's plot area: its shade is found nowhere else on the page.
  const Box curve = FindNear(image, kCurvePlotColor, 0, {0, 0, kWidth - 1, kHeight - 1}).box;
  ASSERT_GT(curve.width(), 600) << "no plot area of the curve";
  ASSERT_GT(curve.height(), 200);
  for (size_t sim = 0; sim < 2; ++sim)
    EXPECT_GT(FindNear(image, BotColor(sim), 10, curve).count, 500) << "no line of sim " << sim;
  EXPECT_EQ(FindNear(image, BotColor(2), 10, curve).count, 0) << "a third colour for two sims";

  // At each level's slot each line stands at its win rate, the higher bot's above the other's.
  std::vector<SimResults> sims(2);
  std::string error;
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "goal", sims[0], error)) << error;
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "random", sims[1], error)) << error;
  const size_t levels = sims[0].levels.size();
  for (size_t index = 0; index < levels; ++index) {
    const int x = curve.left + static_cast<int>((index + 0.5) * curve.width() / levels);
    std::vector<double> heights;
    for (size_t sim = 0; sim < 2; ++sim) {
      const Box line =
          FindNear(image, BotColor(sim), 10, {x - 1, curve.top, x + 1, curve.bottom}).box;
      ASSERT_GE(line.bottom, line.top) << "no line of sim " << sim << " at level " << index + 1;
      const double middle = (line.top + line.bottom) / 2.0;
      const double expected = curve.top + (1 - sims[sim].levels[index].winRate) * curve.height();
      EXPECT_NEAR(middle, expected, 6) << "sim " << sim << " at level " << index + 1;
      heights.push_back(middle);
    }
    EXPECT_LT(heights[0], heights[1]) << "level " << index + 1;
  }

  // The stars' bars, every share of them, below the curve and none in it.
  const Box below{0, curve.bottom + 1, kWidth - 1, kHeight - 1};
  for (size_t stars = 0; stars < kStarColors.size(); ++stars) {
    EXPECT_EQ(FindNear(image, kStarColors[stars], 0, curve).count, 0) << stars << " stars";
    EXPECT_GT(FindNear(image, kStarColors[stars], 0, below).count, 400) << stars << " stars";
  }
}

}  // namespace
}  // namespace m3
