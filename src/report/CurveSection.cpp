/*
 * Draws each sim's win rate over the levels as an SVG chart with a shaded interval. Stretches cuts
 * a sim's levels wherever it skipped one, and bands and lines are drawn stretch by stretch.
 * LevelChart turns slots and rates into coordinates, and SimChartSection wraps the result with the
 * legend.
 */
#include <fmt/format.h>

#include "report/HtmlText.h"
#include "report/LevelChart.h"
#include "report/ReportSections.h"

namespace m3 {

namespace {

// A sim's levels in runs of neighbouring slots: a line does not bridge a level it did not play.
std::vector<std::vector<size_t>> Stretches(const ReportData& data, size_t sim) {
  // Holds indexes into data.levels, not level numbers. For levels 1, 2, 3 and 5, a sim that did
  // not play 3 gives {0, 1} and {3}.
  std::vector<std::vector<size_t>> stretches;
  bool open = false;
  for (size_t index = 0; index < data.levels.size(); ++index) {
    const bool played = data.Find(sim, data.levels[index]) != nullptr;
    if (played && !open) stretches.emplace_back();
    if (played) stretches.back().push_back(index);
    open = played;
  }
  return stretches;
}

}  // namespace

std::string CurveSection(const ReportData& data) {
  // Rates are shares from 0 to 1, so the axis is fixed, with a grid line at every 0.2.
  const LevelChart chart(360, data.levels, 1, 0.2);
  std::string svg = chart.Open("curve", "win rate", kCurvePlotColor);
  const auto level = [&](size_t sim, size_t index) -> const SimLevel& {
    // Find gives null for a level the sim did not play, so this may be called only with indexes
    // from that sim's Stretches.
    return *data.Find(sim, data.levels[index]);
  };
  // The bands first, so that no band lies over a line.
  for (size_t sim = 0; sim < data.sims.size(); ++sim) {
    for (const std::vector<size_t>& stretch : Stretches(data, sim)) {
      // The outline runs along the upper bounds from left to right and back along the lower ones,
      // so the polygon closes without crossing itself.
      std::string points;
      for (const size_t index : stretch)
        points +=
            fmt::format("{:.1f},{:.1f} ", chart.X(index), chart.Y(level(sim, index).winRateHigh));
      for (auto index = stretch.rbegin(); index != stretch.rend(); ++index)
        points +=
            fmt::format("{:.1f},{:.1f} ", chart.X(*index), chart.Y(level(sim, *index).winRateLow));
      // One level alone gets a bar for its interval.
      if (stretch.size() == 1) {
        const SimLevel& alone = level(sim, stretch[0]);
        // SVG's y grows downwards: the higher rate has the smaller y, which makes it the top and
        // keeps the height from being negative.
        const double top = chart.Y(alone.winRateHigh);
        svg += fmt::format(
            "<rect class=\"band\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"8\" height=\"{:.1f}\" "
            "fill=\"{}\"/>\n",
            chart.X(stretch[0]) - 4, top, chart.Y(alone.winRateLow) - top, BotColor(sim).Hex());
      } else {
        svg += fmt::format("<polygon class=\"band\" points=\"{}\" fill=\"{}\"/>\n", points,
                           BotColor(sim).Hex());
      }
    }
  }
  for (size_t sim = 0; sim < data.sims.size(); ++sim) {
    const std::string colour = BotColor(sim).Hex();
    const std::string label = EscapeHtml(data.labels[sim]);
    // A group for each sim, marked with its index, holds its lines and points; the bands stay
    // outside it.
    svg += fmt::format("<g class=\"sim\" data-sim=\"{}\">\n", sim);
    // A stretch of one level gives a line of one point, which shows nothing; the circle below
    // marks it.
    for (const std::vector<size_t>& stretch : Stretches(data, sim)) {
      std::string points;
      for (const size_t index : stretch)
        points += fmt::format("{:.1f},{:.1f} ", chart.X(index), chart.Y(level(sim, index).winRate));
      svg +=
          fmt::format("<polyline class=\"line\" points=\"{}\" stroke=\"{}\"/>\n", points, colour);
    }
    for (size_t index = 0; index < data.levels.size(); ++index) {
      const SimLevel* played = data.Find(sim, data.levels[index]);
      if (!played) continue;
      // The rates are multiplied by 100 only for the tooltip; the coordinates use the shares.
      svg += fmt::format(
          "<circle class=\"point\" data-level=\"{}\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" "
          "fill=\"{}\"><title>{}, level {}: {:.1f} % won ({:.1f}–{:.1f} %)</title></circle>\n",
          played->level, chart.X(index), chart.Y(played->winRate), colour, label, played->level,
          played->winRate * 100, played->winRateLow * 100, played->winRateHigh * 100);
    }
    svg += "</g>\n";
  }
  svg += LevelChart::Close();
  return SimChartSection("Difficulty curve",
                         "The share of games won on each level, with its 95 % interval shaded.",
                         data, svg);
}

}  // namespace m3
