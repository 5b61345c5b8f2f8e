/*
 * Draws what was left of a level's limit when a sim won it: a dot at the mean and a line from p10
 * to p90. The highest p90 of all sims sets the axis through RoundAxis, so no line is cut off at
 * the top. Sims that share a level are spread around the middle of its slot.
 */
#include <fmt/format.h>

#include <algorithm>

#include "report/HtmlText.h"
#include "report/LevelChart.h"
#include "report/ReportSections.h"

namespace m3 {

namespace {

// What the axis counts: moves, seconds, or both when the levels mix their limits.
std::string AxisTitle(const ReportData& data) {
  // Any limit other than "seconds" counts as moves, and so does a report without levels.
  bool moves = false;
  bool seconds = false;
  for (const SimResults& sim : data.sims)
    for (const SimLevel& level : sim.levels)
      (level.limit == "seconds" ? seconds : moves) = true;
  if (moves && seconds) return "moves or seconds left";
  return seconds ? "seconds left" : "moves left";
}

}  // namespace

std::string LeftOnWinSection(const ReportData& data) {
  double highest = 0;
  for (const SimResults& sim : data.sims)
    for (const SimLevel& level : sim.levels)
      highest = std::max(highest, level.leftOnWin.p90);
  // With nothing above 0, RoundAxis falls back to an axis from 0 to 1.
  const AxisScale axis = RoundAxis(highest);
  const LevelChart chart(300, data.levels, axis.max, axis.step);
  std::string svg = chart.Open("left", AxisTitle(data), kPlotColor);
  // The sims stand side by side in a level's slot.
  const double gap = std::min(chart.SlotWidth() / (data.sims.size() + 1), 12.0);
  for (size_t sim = 0; sim < data.sims.size(); ++sim) {
    const std::string colour = BotColor(sim).Hex();
    const std::string label = EscapeHtml(data.labels[sim]);
    svg += fmt::format("<g class=\"sim\" data-sim=\"{}\">\n", sim);
    for (size_t index = 0; index < data.levels.size(); ++index) {
      const SimLevel* level = data.Find(sim, data.levels[index]);
      // A level without a win has nothing left to show, so it gets no mark, not one at 0.
      if (!level || level->wins == 0) continue;
      // Centred on the slot: three sims stand at -1, 0 and 1 gaps, two at -0.5 and 0.5. Dividing
      // by 2.0 makes the subtraction one of doubles; as size_t it would wrap for the first sims.
      const double x = chart.X(index) + (sim - (data.sims.size() - 1) / 2.0) * gap;
      const double low = chart.Y(level->leftOnWin.p10);
      const double high = chart.Y(level->leftOnWin.p90);
      svg += fmt::format(
          "<g class=\"point\" data-level=\"{}\"><title>{}, level {}: {:.1f} {} left on a win "
          "(p10 {:g}, p90 {:g})</title>"
          "<line class=\"whisker\" x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" "
          "stroke=\"{}\"/>"
          "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"{}\"/></g>\n",
          level->level, label, level->level, level->leftOnWin.mean, level->limit,
          level->leftOnWin.p10, level->leftOnWin.p90, x, low, x, high, colour, x,
          chart.Y(level->leftOnWin.mean), colour);
    }
    svg += "</g>\n";
  }
  svg += LevelChart::Close();
  return SimChartSection("Left on a win",
                         "The moves (seconds on a timed level) left when a game was won: the mean, "
                         "and a line from the 10th to the 90th percentile.",
                         data, svg);
}

}  // namespace m3
