#include "progress/LocalDateTime.h"

#include <fmt/chrono.h>

#include <ctime>

namespace m3 {

std::string LocalDateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

}  // namespace m3
