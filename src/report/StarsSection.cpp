/*
 * Draws the stars section: one legend, then for each sim a heading and a chart with a stacked bar
 * per level. Star counts index the names, the colours and each level's figures alike, so those
 * arrays must keep the same order. The bars fill their full height because the reader accepts only
 * levels whose star counts add up to their runs.
 */
#include <fmt/format.h>

#include <algorithm>

#include "report/HtmlText.h"
#include "report/LevelChart.h"
#include "report/ReportSections.h"

namespace m3 {

namespace {

constexpr const char* kStarNames[] = {"no star", "1 star", "2 stars", "3 stars"};

std::string StarsChart(const ReportData& data, size_t sim) {
  const LevelChart chart(220, data.levels, 1, 0.25);
  std::string svg = chart.Open(fmt::format("stars-{}", sim), "share of games", kPlotColor);
  // Bars take 70 % of a slot up to a cap: a slot 40 wide gives 28, one 60 wide gives 36 instead of
  // 42.
  const double width = std::min(chart.SlotWidth() * 0.7, 36.0);
  const std::string label = EscapeHtml(data.labels[sim]);
  for (size_t index = 0; index < data.levels.size(); ++index) {
    const SimLevel* level = data.Find(sim, data.levels[index]);
    // A sim without this level leaves its slot empty; zero runs would make the division below
    // meaningless.
    if (!level || level->runs == 0) continue;
    svg += fmt::format("<g class=\"bar\" data-level=\"{}\">", level->level);
    // From 3 stars at the bottom up, so the 0-star share hangs from the top like the losses.
    double below = 0;
    for (int stars = 3; stars >= 0; --stars) {
      const double share = static_cast<double>(level->stars[stars]) / level->runs;
      if (share <= 0) continue;
      // `below` is the share already stacked. Stars {40, 60, 60, 40} over 200 runs put 3 stars at
      // 0 to 0.2, 2 stars at 0.2 to 0.5, 1 star at 0.5 to 0.8 and none at 0.8 to 1. SVG's y grows
      // downwards, so the top edge has the smaller y and the height is Y(below) - top.
      const double top = chart.Y(below + share);
      svg += fmt::format(
          "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\">"
          "<title>{}, level {}: {} {:.1f} %</title></rect>",
          chart.X(index) - width / 2, top, width, chart.Y(below) - top, kStarColors[stars].Hex(),
          label, level->level, kStarNames[stars], share * 100);
      below += share;
    }
    svg += "</g>\n";
  }
  return svg + LevelChart::Close();
}

}  // namespace

std::string StarsSection(const ReportData& data) {
  std::string html =
      "<section><h2>Stars</h2>\n"
      "<p class=\"note\">How many stars the games of each level ended with; a lost game has "
      "none.</p>\n<div class=\"legend\">";
  for (int stars = 3; stars >= 0; --stars)
    html += fmt::format(
        "<span class=\"key\"><span class=\"swatch\" style=\"background:{}\"></span>{}</span>",
        kStarColors[stars].Hex(), kStarNames[stars]);
  html += "</div>\n";
  for (size_t sim = 0; sim < data.sims.size(); ++sim)
    html += fmt::format("<h3><span class=\"swatch\" style=\"background:{}\"></span>{}</h3>\n",
                        BotColor(sim).Hex(), EscapeHtml(data.labels[sim])) +
            StarsChart(data, sim);
  return html + "</section>\n";
}

}  // namespace m3
