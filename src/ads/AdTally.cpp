#include "ads/AdTally.h"

namespace m3 {

std::string_view AdSourceName(AdSource source) {
  return source == AdSource::admob ? "admob" : "fb";
}

std::string_view ShownAdKindName(ShownAdKind kind) {
  switch (kind) {
    case ShownAdKind::interstitial:
      return "interstitial";
    case ShownAdKind::rewarded:
      return "rewarded";
    case ShownAdKind::banner:
      return "banner";
    case ShownAdKind::native:
      return "native";
  }
  return "";
}

std::string_view RewardKindName(RewardKind kind) {
  switch (kind) {
    case RewardKind::lives:
      return "lives";
    case RewardKind::gems:
      return "gems";
    case RewardKind::goOn:
      return "go-on";
    case RewardKind::coins:
      return "coins";
  }
  return "";
}

int AdTally::totalGranted() const {
  int total = 0;
  for (const auto& bySource : granted_)
    for (const int count : bySource)
      total += count;
  return total;
}

}  // namespace m3
