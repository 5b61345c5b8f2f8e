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

// The page as headless Chromium draws it, from the fixture sims: "goal" above "random" on every
// level. One rendering serves every test: Chromium takes seconds to start.
class ReportRenderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    fs::copy(test::kReportFixtures, folder_->path(), fs::copy_options::recursive);
    std::ostringstream out;
    std::ostringstream err;
    const fs::path goal = folder_->path() / "goal";
    if (RunSimReport({goal.string(), (folder_->path() / "random").string()}, out, err) != 0) {
      failure_ = new std::string("sim-report failed: " + err.str());
      return;
    }
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
      failure_ = new std::string(
          "chromium is missing (Debian package chromium; scripts/install-deps installs it): the "
          "report's rendering test needs it");
      return;
    }
    const fs::path shot = folder_->path() / "report.png";
    const fs::path output = folder_->path() / "chromium.txt";
    // Its own profile in the scratch folder; sRGB at one pixel a point, so colours and places
    // come out as the page gives them.
    const std::string command = fmt::format(
        "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
        "--force-color-profile=srgb --force-device-scale-factor=1 --user-data-dir='{}' "
        "--screenshot='{}' --window-size={},{} 'file://{}' >'{}' 2>&1",
        (folder_->path() / "profile").string(), shot.string(), kWidth, kHeight,
        (goal / "report.html").string(), output.string());
    if (std::system(command.c_str()) != 0 ||
        !(shot_ = new std::optional<Image>(ReadPng(shot)))->has_value()) {
      failure_ = new std::string("chromium drew no picture: " + ReadWholeFile(output).value_or(""));
    }
  }
  static void TearDownTestSuite() {
    delete shot_;
    delete failure_;
    delete folder_;
    shot_ = nullptr;
    failure_ = nullptr;
    folder_ = nullptr;
  }

  void SetUp() override {
    if (failure_) FAIL() << *failure_;
    ASSERT_EQ(image().width, kWidth);
    ASSERT_EQ(image().height, kHeight);
  }

  static const Image& image() { return **shot_; }

  // Where the pixels near `colour` lie, within `within`.
  static Box Find(ReportColor colour, int tolerance, const Box& within) {
    Box found;
    for (int y = within.top; y <= within.bottom; ++y)
      for (int x = within.left; x <= within.right; ++x)
        if (Near(image().At(x, y), colour, tolerance)) {
          found.left = std::min(found.left, x);
          found.right = std::max(found.right, x);
          found.top = std::min(found.top, y);
          found.bottom = std::max(found.bottom, y);
        }
    return found;
  }
  static int CountNear(ReportColor colour, int tolerance, const Box& within) {
    int count = 0;
    for (int y = within.top; y <= within.bottom; ++y)
      for (int x = within.left; x <= within.right; ++x)
        count += Near(image().At(x, y), colour, tolerance) ? 1 : 0;
    return count;
  }
  static Box Page() { return {0, 0, kWidth - 1, kHeight - 1}; }
  // The curve's plot area: its shade is found nowhere else.
  static Box Curve() { return Find(kCurvePlotColor, 0, Page()); }

  static inline test::TempFolder* folder_ = nullptr;
  static inline std::optional<Image>* shot_ = nullptr;
  static inline std::string* failure_ = nullptr;
};

TEST_F(ReportRenderTest, TheCurveDrawsEachBotsLineInItsColour) {
  const Box curve = Curve();
  ASSERT_GT(curve.width(), 600) << "no curve's plot area found";
  ASSERT_GT(curve.height(), 200);
  for (size_t sim = 0; sim < 2; ++sim)
    EXPECT_GT(CountNear(BotColor(sim), 10, curve), 500) << "sim " << sim;
  EXPECT_EQ(CountNear(BotColor(2), 10, curve), 0) << "a third colour for two sims";
}

// At each level the line stands at its win rate: the higher bot's above the lower one's.
TEST_F(ReportRenderTest, EachLineStandsAtItsWinRateLevelByLevel) {
  const Box curve = Curve();
  ASSERT_GT(curve.width(), 600);
  std::vector<SimResults> sims(2);
  std::string error;
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "goal", sims[0], error)) << error;
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "random", sims[1], error)) << error;
  const size_t levels = sims[0].levels.size();
  for (size_t index = 0; index < levels; ++index) {
    const int x = curve.left + static_cast<int>((index + 0.5) * curve.width() / levels);
    std::vector<double> heights;
    for (size_t sim = 0; sim < 2; ++sim) {
      const Box line = Find(BotColor(sim), 10, {x - 1, curve.top, x + 1, curve.bottom});
      ASSERT_GE(line.bottom, line.top) << "no line of sim " << sim << " at level " << index + 1;
      const double middle = (line.top + line.bottom) / 2.0;
      const double expected = curve.top + (1 - sims[sim].levels[index].winRate) * curve.height();
      EXPECT_NEAR(middle, expected, 6) << "sim " << sim << " at level " << index + 1;
      heights.push_back(middle);
    }
    EXPECT_LT(heights[0], heights[1]) << "level " << index + 1;
  }
}

TEST_F(ReportRenderTest, TheStarsBarsShowEveryShareBelowTheCurve) {
  const Box curve = Curve();
  ASSERT_GT(curve.width(), 600);
  const Box below{0, curve.bottom + 1, kWidth - 1, kHeight - 1};
  for (size_t stars = 0; stars < kStarColors.size(); ++stars) {
    EXPECT_EQ(CountNear(kStarColors[stars], 0, curve), 0) << stars << " stars";
    EXPECT_GT(CountNear(kStarColors[stars], 0, below), 400) << stars << " stars";
  }
}

}  // namespace
}  // namespace m3
