#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/ReportStyle.h"

namespace m3 {

// The frame of a chart over levels, as SVG: a plot area with a slot per level along the bottom
// and a value axis from 0 on the left, with ticks, grid lines and both axes' titles.
class LevelChart {
 public:
  static constexpr int kWidth = 960;

  LevelChart(int height, std::vector<int> levels, double valueMax, double valueStep);

  // The middle of the slot of the index-th level given, and a slot's width.
  double X(size_t index) const;
  double SlotWidth() const;
  // Where a value stands, clamped to the axis.
  double Y(double value) const;

  // The opening <svg> with the frame drawn; `id` names the chart's element.
  std::string Open(std::string_view id, std::string_view valueTitle, ReportColor plot) const;
  static std::string Close() { return "</svg>\n"; }

 private:
  static constexpr double kLeft = 64;
  static constexpr double kRight = 16;
  static constexpr double kTop = 14;
  static constexpr double kBottom = 46;

  int height_;
  std::vector<int> levels_;
  double valueMax_;
  double valueStep_;
};

// A round step for an axis up to `max` in about five ticks (1, 2 or 5 times a power of ten),
// and the axis's end: `max` rounded up to it.
struct AxisScale {
  double step = 1;
  double max = 1;
};
AxisScale RoundAxis(double max);

}  // namespace m3
