#pragma once

#include <string>
#include <string_view>

#include "report/ReportData.h"

namespace m3 {

// The page's sections, each an HTML fragment: a legend and its chart, or the table.

// The difficulty curve: each sim's win rate per level, its 95 % interval shaded around it.
std::string CurveSection(const ReportData& data);
// Per sim, a bar per level stacked from its 3-star share down to its 0-star share.
std::string StarsSection(const ReportData& data);
// What was left on a win (moves, or seconds on a timed level): the mean, p10 to p90.
std::string LeftOnWinSection(const ReportData& data);
// Every level's figures, a row per sim.
std::string TableSection(const ReportData& data);

// The legend of the sims' colours.
std::string BotLegend(const ReportData& data);
// A chart of the sims as a section: its title, a note under it, the legend and the chart.
std::string SimChartSection(std::string_view title, std::string_view note, const ReportData& data,
                            std::string_view svg);

}  // namespace m3
