/*
 * Puts the whole report into one HTML string: the style sheet, a header with a summary of every
 * sim, then the sections for win rates, stars, what was left on a win, and the table. All parts
 * read the same ReportData and refer to a sim by its index, so it keeps its colour and label
 * throughout the page. The style sheet is embedded, and its selectors must match the class names
 * the sections write.
 */
#include "report/ReportPage.h"

#include <fmt/format.h>

#include "report/HtmlText.h"
#include "report/ReportSections.h"
#include "report/ReportStyle.h"

namespace m3 {

namespace {

// The game's warm paper: cream cards on a sand page, brown ink.
constexpr const char* kStyle = R"(
body { margin: 0; padding: 24px 32px 48px; background: #f4eadb; color: #4a3526;
  font: 14px/1.45 "DejaVu Sans", "Noto Sans", sans-serif; }
h1 { margin: 0 0 4px; font-size: 26px; color: #7a3b1e; }
h2 { margin: 0 0 2px; font-size: 18px; color: #7a3b1e; }
h3 { margin: 14px 0 0; font-size: 14px; font-weight: bold; }
section, header { background: #fffaf1; border: 1px solid #e6d3b8; border-radius: 14px;
  padding: 16px 20px; margin: 0 auto 18px; max-width: 980px;
  box-shadow: 0 2px 6px rgba(122, 59, 30, 0.08); }
.note { margin: 0 0 8px; color: #8a6d55; }
.legend { display: flex; flex-wrap: wrap; gap: 6px 18px; margin: 4px 0 6px; }
.key { display: inline-flex; align-items: center; }
.swatch { display: inline-block; width: 14px; height: 14px; border-radius: 4px;
  margin-right: 6px; vertical-align: -2px; }
svg.chart { display: block; max-width: 100%; height: auto; }
svg .grid { stroke: #efe2cf; stroke-width: 1; }
svg .axis { stroke: #b89c80; stroke-width: 1; }
svg .tick { fill: #8a6d55; font-size: 12px; }
svg .title { fill: #6b4f3a; font-size: 13px; }
svg .band { opacity: 0.2; }
svg .line { fill: none; stroke-width: 2.5; stroke-linejoin: round; }
svg .whisker { stroke-width: 2.5; stroke-linecap: round; }
svg .point circle, svg circle.point { stroke: #fffaf1; stroke-width: 1.5; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; font-size: 12px; }
th, td { padding: 3px 6px; text-align: right; white-space: nowrap; }
thead th { color: #7a3b1e; border-bottom: 2px solid #e6d3b8; vertical-align: bottom;
  white-space: normal; }
tbody th { color: #7a3b1e; vertical-align: top; }
tr.first > * { border-top: 1px solid #efe2cf; }
td.bot { text-align: left; }
small { color: #9a8069; }
.summary { margin: 6px 0 0; padding: 0; list-style: none; }
)";

// One list item for each sim. The swatch takes the same BotColor index as the charts, so the
// summary also serves as a key to them.
std::string Summary(const ReportData& data) {
  std::string html = "<ul class=\"summary\">";
  for (size_t sim = 0; sim < data.sims.size(); ++sim) {
    const SimResults& results = data.sims[sim];
    // The label is escaped because it can hold a bot's or a folder's name; the numbers need no
    // escaping.
    std::string line = fmt::format(
        "<li><span class=\"swatch\" style=\"background:{}\"></span><b>{}</b>: {} games a level "
        "over {} levels, seed {}, boosts {}",
        BotColor(sim).Hex(), EscapeHtml(data.labels[sim]), results.runsPerLevel,
        results.levels.size(), results.seed, results.boosts ? "used" : "not used");
    // Time and threads are added only when the results have both, since the phrase needs the two
    // together.
    if (results.threads && results.wallSeconds)
      line +=
          fmt::format(", played in {:.1f} s on {} threads", *results.wallSeconds, *results.threads);
    html += line + "</li>";
  }
  return html + "</ul>\n";
}

}  // namespace

std::string ReportHtml(const ReportData& data) {
  // The style sheet goes in as an argument, not as part of the format string: there its braces
  // would be read as placeholders. The same holds for the finished sections, which fmt copies
  // without reading them again. The four placeholders after the header are filled in argument
  // order, so the order of the calls below is the order on the page.
  return fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Level report</title>\n<style>{}</style>\n</head>\n<body>\n"
      "<header><h1>Level report</h1>\n{}</header>\n{}{}{}{}</body>\n</html>\n",
      kStyle, Summary(data), CurveSection(data), StarsSection(data), LeftOnWinSection(data),
      TableSection(data));
}

}  // namespace m3
