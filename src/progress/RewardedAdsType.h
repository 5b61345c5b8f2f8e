#pragma once

#include <cstdint>
#include <string_view>

namespace m3 {

// What the rewarded video being shown is for.
enum class RewardedAdsType : int32_t {
  GetLifes = 0,
  GetGems = 1,
  GetGoOn = 2,
};

// The value's name as written in the code ("GetGoOn").
std::string_view RewardedAdsTypeName(RewardedAdsType type);

}  // namespace m3
