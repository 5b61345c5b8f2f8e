/*
 * Does the geometry of a chart over levels and writes its frame as SVG. X and Y map a slot and a
 * value to coordinates, and Open uses the same two for grid and labels, so whatever a caller
 * places with them lines up with the axes. Open leaves the svg element open for the caller's
 * marks, and Close ends it. RoundAxis picks a maximum and a step to build the chart with.
 */
#include "report/LevelChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace m3 {

LevelChart::LevelChart(int height, std::vector<int> levels, double valueMax, double valueStep)
    : height_(height), levels_(std::move(levels)), valueMax_(valueMax), valueStep_(valueStep) {}

double LevelChart::SlotWidth() const {
  // Counting at least one slot avoids a division by zero when there are no levels.
  return (kWidth - kLeft - kRight) / static_cast<double>(std::max<size_t>(levels_.size(), 1));
}

double LevelChart::X(size_t index) const {
  // With 20 levels a slot is 44 wide, so the first middle is at 64 + 22 = 86.
  return kLeft + (index + 0.5) * SlotWidth();
}

double LevelChart::Y(double value) const {
  const double share = std::clamp(value / valueMax_, 0.0, 1.0);
  // Measured up from the bottom margin, as SVG's y grows downwards. At height 360, share 0 gives
  // 314, 0.5 gives 164 and 1 gives 14.
  return height_ - kBottom - share * (height_ - kTop - kBottom);
}

std::string LevelChart::Open(std::string_view id, std::string_view valueTitle,
                             ReportColor plot) const {
  const double right = kWidth - kRight;
  const double bottom = height_ - kBottom;
  std::string svg = fmt::format(
      "<svg id=\"{}\" class=\"chart\" width=\"{}\" "
      "height=\"{}\" viewBox=\"0 0 {} {}\">\n"
      "<rect class=\"plot\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n",
      id, kWidth, height_, kWidth, height_, kLeft, kTop, right - kLeft, bottom - kTop, plot.Hex());
  // The value axis: a grid line and a label at every step.
  const int steps = static_cast<int>(std::lround(valueMax_ / valueStep_));
  for (int step = 0; step <= steps; ++step) {
    const double value = step * valueStep_;
    const double y = Y(value);
    svg += fmt::format(
        "<line class=\"grid\" x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\"/>"
        "<text class=\"tick\" x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{:g}</text>\n",
        kLeft, y, right, y, kLeft - 8, y + 4, value);
  }
  // The level axis: every level labelled while they fit, else every fifth and the ends.
  const bool every = levels_.size() <= 40;
  for (size_t index = 0; index < levels_.size(); ++index) {
    const bool labelled =
        every || index == 0 || index + 1 == levels_.size() || levels_[index] % 5 == 0;
    if (!labelled) continue;
    const double x = X(index);
    svg += fmt::format(
        "<line class=\"axis\" x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\"/>"
        "<text class=\"tick\" x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n",
        x, bottom, bottom + 5, bottom + 19, levels_[index]);
  }
  svg += fmt::format(
      "<line class=\"axis\" x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\"/>"
      "<line class=\"axis\" x1=\"{0}\" y1=\"{3}\" x2=\"{0}\" y2=\"{1}\"/>\n"
      "<text class=\"title\" x=\"{4}\" y=\"{5}\" text-anchor=\"middle\">level</text>\n"
      "<text class=\"title\" transform=\"translate(16 {6}) rotate(-90)\" "
      "text-anchor=\"middle\">{7}</text>\n",
      kLeft, bottom, right, kTop, (kLeft + right) / 2, height_ - 8, (kTop + bottom) / 2,
      valueTitle);
  return svg;
}

AxisScale RoundAxis(double max) {
  // Written as a negation so that NaN takes this way too, as zero and negative values do.
  if (!(max > 0)) return {};
  // For max 23, rough is 4.6 and power 1; the factors 1 and 2 fall short, so the step is 5 and the
  // axis ends at 25.
  const double rough = max / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  // The small subtraction keeps a quotient that rounding pushed just over a whole number from
  // adding an empty step.
  return {step, std::ceil(max / step - 1e-9) * step};
}

}  // namespace m3
