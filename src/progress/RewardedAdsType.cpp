/*
 * Gives each reward kind its name as text; a value outside the enum gives "UNKNOWN".
 */
#include "progress/RewardedAdsType.h"

namespace m3 {

std::string_view RewardedAdsTypeName(RewardedAdsType type) {
  switch (type) {
    case RewardedAdsType::GetLifes:
      return "GetLifes";
    case RewardedAdsType::GetGems:
      return "GetGems";
    case RewardedAdsType::GetGoOn:
      return "GetGoOn";
  }
  return "UNKNOWN";
}

}  // namespace m3
