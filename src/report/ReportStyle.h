#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace m3 {

// A colour of the report's page.
struct ReportColor {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  std::string Hex() const;
};

// One colour per sim, in the order the folders are given; warm, and far enough apart to tell
// lines that cross. A seventh sim takes the first colour again.
inline constexpr std::array<ReportColor, 6> kBotColors = {{
    {192, 83, 47},   // terracotta
    {46, 110, 142},  // slate blue
    {122, 154, 58},  // olive
    {140, 79, 134},  // plum
    {201, 137, 30},  // amber
    {90, 70, 52},    // cocoa
}};

// The shares of games that ended with 0, 1, 2 and 3 stars.
inline constexpr std::array<ReportColor, 4> kStarColors = {{
    {216, 205, 192},  // none: sand
    {246, 220, 150},  // pale gold
    {236, 184, 70},   // gold
    {214, 128, 24},   // deep gold
}};

// Behind the difficulty curve, a shade used nowhere else on the page, so the curve's area can
// be found in a picture of it.
inline constexpr ReportColor kCurvePlotColor = {255, 252, 244};
// Behind the other charts.
inline constexpr ReportColor kPlotColor = {255, 250, 240};

inline ReportColor BotColor(size_t sim) {
  return kBotColors[sim % kBotColors.size()];
}

}  // namespace m3
