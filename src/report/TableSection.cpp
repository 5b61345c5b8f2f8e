/*
 * Builds the table of figures, grouped by level with a row for each sim that has it. The header
 * and the rows are written separately, so a column added to one needs its match in the other.
 * Whether the CPU column exists is decided once for the whole table and handed to each row, which
 * keeps their widths equal.
 */
#include <fmt/format.h>

#include <algorithm>

#include "report/HtmlText.h"
#include "report/ReportSections.h"
#include "report/ReportStyle.h"

namespace m3 {

namespace {

// One timed level in one sim is enough to bring in the CPU column.
bool AnyTiming(const ReportData& data) {
  return std::any_of(data.sims.begin(), data.sims.end(), [](const SimResults& sim) {
    return std::any_of(sim.levels.begin(), sim.levels.end(),
                       [](const SimLevel& level) { return level.timing.has_value(); });
  });
}

// Gives the cells after the level number, without the tr tags: the caller opens the row, as only
// it knows whether the level cell belongs there.
std::string Row(const ReportData& data, size_t sim, const SimLevel& level, bool timing) {
  // A percentage of the runs, 0 when there are none. Each is rounded by itself, so one game each
  // with 0, 1 and 2 stars prints 33 / 33 / 33 / 0, which does not reach 100.
  const auto share = [&](int stars) {
    return level.runs ? 100.0 * static_cast<double>(level.stars[stars]) / level.runs : 0.0;
  };
  std::string row = fmt::format(
      "<td class=\"bot\"><span class=\"swatch\" style=\"background:{}\"></span>{}</td>"
      "<td>{}</td><td>{}</td>"
      "<td><b>{:.1f} %</b> <small>{:.1f}–{:.1f}</small></td>"
      "<td>{:.0f} / {:.0f} / {:.0f} / {:.0f}</td>",
      BotColor(sim).Hex(), EscapeHtml(data.labels[sim]), level.runs, level.wins,
      level.winRate * 100, level.winRateLow * 100, level.winRateHigh * 100, share(0), share(1),
      share(2), share(3));
  // Without a win there is nothing left over to average, so a dash stands in place of a misleading
  // 0.
  if (level.wins > 0)
    row += fmt::format("<td>{:.2f} {} <small>{:g}–{:g}</small></td>", level.leftOnWin.mean,
                       level.limit == "seconds" ? "s" : "moves", level.leftOnWin.p10,
                       level.leftOnWin.p90);
  else
    row += "<td>–</td>";
  row += fmt::format(
      "<td>{:.0f}</td><td>{:.2f} <small>max {}</small></td><td>{:.2f} <small>max {}</small></td>"
      "<td>{:.2f}</td>",
      level.score.p50, level.reshufflesMean, level.reshufflesMax, level.cascadeDepthMean,
      level.cascadeDepthMax, level.movesMean);
  // In a table with the column, a level without a timing still needs its cell, here a dash.
  if (timing)
    row += level.timing ? fmt::format("<td>{:.2f} <small>{:.2f} a move</small></td>",
                                      level.timing->cpuMsPerGame, level.timing->cpuMsPerMove)
                        : "<td>–</td>";
  return row;
}

}  // namespace

std::string TableSection(const ReportData& data) {
  const bool timing = AnyTiming(data);
  std::string html =
      "<section><h2>Every level</h2>\n<div "
      "class=\"scroll\"><table>\n<thead><tr><th>level</th><th>bot</th>"
      "<th>runs</th><th>wins</th><th>win rate <small>95 %</small></th>"
      "<th>stars <small>% 0/1/2/3</small></th><th>left on a win <small>p10–p90</small>"
      "</th><th>score <small>p50</small></th><th>reshuffles</th><th>cascade depth</th>"
      "<th>moves</th>";
  if (timing) html += "<th>CPU <small>ms a game</small></th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const int number : data.levels) {
    // Collected before anything is written, because the first row's rowspan must state how many
    // rows follow for this level. With three sims of which two have it, the span is 2.
    std::vector<std::pair<size_t, const SimLevel*>> rows;
    for (size_t sim = 0; sim < data.sims.size(); ++sim)
      if (const SimLevel* level = data.Find(sim, number)) rows.emplace_back(sim, level);
    for (size_t row = 0; row < rows.size(); ++row) {
      // Only the first row carries the level's cell; it reaches down over the others, which
      // therefore start at the bot.
      html += row == 0 ? fmt::format("<tr class=\"first\"><th rowspan=\"{}\">{}</th>", rows.size(),
                                     number)
                       : std::string("<tr>");
      html += Row(data, rows[row].first, *rows[row].second, timing) + "</tr>\n";
    }
  }
  return html + "</tbody>\n</table></div>\n</section>\n";
}

}  // namespace m3
