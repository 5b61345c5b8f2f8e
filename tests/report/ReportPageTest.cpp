/*
 * Builds report pages from made-up simulation results and checks the HTML as plain text, with no
 * browser or parser. Element cuts one chart, group or table out of the page, and Count tells how
 * often a piece of markup occurs in it. The checks therefore depend on the exact spelling and
 * order of attributes that ReportHtml writes, and a change of markup there has to be followed
 * here.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "report/HtmlText.h"
#include "report/ReportFixtures.h"
#include "report/ReportPage.h"
#include "report/ReportStyle.h"

namespace m3 {
namespace {

using testing::HasSubstr;
using testing::Not;

size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is in
  // "aaa" twice.
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The element that starts with `start`, to its closing tag `end`.
std::string_view Element(std::string_view page, std::string_view start, std::string_view end) {
  const size_t from = page.find(start);
  if (from == std::string_view::npos) return {};
  // Stops at the first closing tag, so an element that nests another of its kind is cut short. The
  // view points into the page, which has to outlive it.
  return page.substr(from, page.find(end, from) + end.size() - from);
}

TEST(HtmlTextTest, EscapesEveryCharacterThatCouldOpenMarkup) {
  EXPECT_EQ(EscapeHtml(R"(<b class="x">Tom & 'Jerry'</b>)"),
            "&lt;b class=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/b&gt;");
  // The bytes of a UTF-8 character outside ASCII pass through unchanged.
  EXPECT_EQ(EscapeHtml("goal \xE2\x98\x85"), "goal \xE2\x98\x85");
}

TEST(ReportPageTest, ABotsNameFromTheFileIsEscapedWhereverItShows) {
  const std::string page =
      ReportHtml(ReportData({test::MadeSim("<script>alert('x')</script>&", {0.5, 0.6})}));
  EXPECT_THAT(page, Not(HasSubstr("<script")));
  // The legends, the stars' heading, the summary, every point's title and the table's rows.
  EXPECT_GE(Count(page, "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"), 10u);
}

TEST(ReportPageTest, NeedsNothingBesideIt) {
  const std::string page = ReportHtml(ReportData({test::MadeSim("goal", {0.9, 0.7, 0.4})}));
  // Inline SVG in HTML needs no xmlns attribute, whose address would trip the "http" check.
  for (const char* fetches : {"http", "src=", "href=", "<script", "url(", "@import", "<link"})
    EXPECT_THAT(page, Not(HasSubstr(fetches))) << fetches;
  EXPECT_THAT(page, HasSubstr("<style>"));
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
}

TEST(ReportPageTest, HasAChartOfEachKindAndAStarsChartPerSim) {
  const std::string page = ReportHtml(ReportData(
      {test::MadeSim("goal", {0.9, 0.7, 0.4}), test::MadeSim("random", {0.5, 0.2, 0.1})}));
  // The curve, the moves left, and one stars chart for each of the two sims.
  EXPECT_EQ(Count(page, "<svg "), 4u);
  for (const char* id : {"curve", "stars-0", "stars-1", "left"})
    EXPECT_EQ(Count(page, fmt::format("<svg id=\"{}\"", id)), 1u) << id;
  EXPECT_EQ(Count(page, "</svg>"), 4u);
  // Each sim's line in its own colour, and a key for it.
  const std::string_view curve = Element(page, "<svg id=\"curve\"", "</svg>");
  for (size_t sim = 0; sim < 2; ++sim) {
    EXPECT_EQ(Count(curve, fmt::format("stroke=\"{}\"", BotColor(sim).Hex())), 1u) << sim;
    EXPECT_THAT(page, HasSubstr(fmt::format("style=\"background:{}\"></span>{}",
                                            BotColor(sim).Hex(), sim == 0 ? "goal" : "random")));
  }
  // The table: a row per sim and level.
  EXPECT_EQ(Count(Element(page, "<table>", "</table>"), "<td class=\"bot\">"), 6u);
}

TEST(ReportPageTest, APointPerLevelPlayedAndALineBrokenWhereALevelWasNot) {
  SimResults gapped = test::MadeSim("random", {0.5, 0.4, 0.3, 0.2});
  // Levels 1, 3 and 4 remain, so the line falls into two pieces, level 1 alone and 3 to 4, with
  // three points between them.
  gapped.levels.erase(gapped.levels.begin() + 1);  // no level 2
  const std::string page =
      ReportHtml(ReportData({test::MadeSim("goal", {0.9, 0.8, 0.7, 0.6}), gapped}));
  const std::string_view curve = Element(page, "<svg id=\"curve\"", "</svg>");
  // The sim's group must hold no group of its own, or Element would end at the inner closing tag
  // and the counts would come out short.
  const std::string_view first = Element(curve, "<g class=\"sim\" data-sim=\"0\">", "</g>");
  const std::string_view second = Element(curve, "<g class=\"sim\" data-sim=\"1\">", "</g>");
  EXPECT_EQ(Count(first, "<circle class=\"point\""), 4u);
  EXPECT_EQ(Count(first, "<polyline"), 1u);
  EXPECT_EQ(Count(second, "<circle class=\"point\""), 3u);
  EXPECT_THAT(second, Not(HasSubstr("data-level=\"2\"")));
  EXPECT_EQ(Count(second, "<polyline"), 2u);
  // Level 1 alone: its interval as a bar, not a band of one point.
  EXPECT_EQ(Count(curve, "<rect class=\"band\""), 1u);
  // Every level on the axis, and a bar of stars for each played.
  for (const char* tick : {">1</text>", ">2</text>", ">3</text>", ">4</text>"})
    EXPECT_THAT(curve, HasSubstr(tick));
  EXPECT_EQ(Count(Element(page, "<svg id=\"stars-1\"", "</svg>"), "<g class=\"bar\""), 3u);
}

TEST(ReportPageTest, AHigherWinRateStandsHigherOnTheCurve) {
  const std::string page =
      ReportHtml(ReportData({test::MadeSim("goal", {0.75}), test::MadeSim("random", {0.25})}));
  const std::string_view curve = Element(page, "<svg id=\"curve\"", "</svg>");
  // Reads the cy of the group's first circle, the only one as each sim has a single level. The 4
  // skips the characters of cy=" to reach the number.
  const auto height = [&](std::string_view group) {
    const std::string_view point = Element(Element(curve, group, "</g>"), "<circle", ">");
    const size_t at = point.find("cy=\"") + 4;
    return std::stod(std::string(point.substr(at, point.find('"', at) - at)));
  };
  // SVG counts down from the top.
  EXPECT_LT(height("data-sim=\"0\""), height("data-sim=\"1\""));
}

TEST(ReportPageTest, TwoSimsOfOneBotAreToldApartByTheirSeeds) {
  SimResults first = test::MadeSim("goal", {0.5});
  SimResults second = test::MadeSim("goal", {0.6});
  // MadeSim gives seed 1 to both, so one must change for the labels to differ. The lone "random"
  // keeps its plain name, without a seed.
  second.seed = 9;
  const ReportData data({first, second, test::MadeSim("random", {0.1})});
  EXPECT_EQ(data.labels, (std::vector<std::string>{"goal (seed 1)", "goal (seed 9)", "random"}));
}

TEST(ReportPageTest, TheTableShowsCpuTimeOnlyWhenATimingWasRead) {
  SimResults timed = test::MadeSim("goal", {0.5, 0.6});
  EXPECT_THAT(ReportHtml(ReportData({timed})), Not(HasSubstr("CPU")));
  // One timed level of the two is enough to bring the column in. Times are shown with two
  // decimals, 41.5 as 41.50.
  timed.levels[1].timing = LevelTiming{.cpuMsPerGame = 41.5, .cpuMsPerMove = 2.25};
  const std::string page = ReportHtml(ReportData({timed}));
  EXPECT_THAT(page, HasSubstr("CPU"));
  EXPECT_THAT(page, HasSubstr("41.50 <small>2.25 a move</small>"));
}

}  // namespace
}  // namespace m3
