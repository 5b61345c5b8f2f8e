#pragma once

#include <string_view>

namespace m3 {

// A flag as the ad log lines write it.
constexpr std::string_view LogBool(bool value) {
  return value ? "True" : "False";
}

}  // namespace m3
