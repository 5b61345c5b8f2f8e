/*
 * Writes two lower-case hex digits per channel, so {192, 83, 47} becomes "#c0532f".
 */
#include "report/ReportStyle.h"

#include <fmt/format.h>

namespace m3 {

std::string ReportColor::Hex() const {
  return fmt::format("#{:02x}{:02x}{:02x}", r, g, b);
}

}  // namespace m3
