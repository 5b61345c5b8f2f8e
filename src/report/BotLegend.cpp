/*
 * Builds the parts the charts by sim share: a legend of colour swatches, and the section that sets
 * title, note and legend above the drawing.
 */
#include <fmt/format.h>

#include "report/HtmlText.h"
#include "report/ReportSections.h"
#include "report/ReportStyle.h"

namespace m3 {

std::string BotLegend(const ReportData& data) {
  std::string legend = "<div class=\"legend\">";
  for (size_t sim = 0; sim < data.sims.size(); ++sim)
    legend += fmt::format(
        "<span class=\"key\"><span class=\"swatch\" style=\"background:{}\"></span>{}</span>",
        BotColor(sim).Hex(), EscapeHtml(data.labels[sim]));
  return legend + "</div>\n";
}

std::string SimChartSection(std::string_view title, std::string_view note, const ReportData& data,
                            std::string_view svg) {
  // Title, note and svg go in unescaped, so they must already be valid markup.
  return fmt::format("<section><h2>{}</h2>\n<p class=\"note\">{}</p>\n{}{}</section>\n", title,
                     note, BotLegend(data), svg);
}

}  // namespace m3
