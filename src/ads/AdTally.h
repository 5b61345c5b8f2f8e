#pragma once

#include <array>
#include <cstddef>

#include "analytics/AnalyticsIntegration.h"

namespace m3 {

// What the ads of one run showed and paid, by kind and network: what a run's report reads.
class AdTally {
 public:
  static constexpr size_t kNetworks = 2;
  static constexpr size_t kShownKinds = 4;
  static constexpr size_t kRewardKinds = 4;

  void CountShown(AnalyticsAd kind, AnalyticsNetwork network) {
    ++shown_[Index(kind)][Index(network)];
  }
  void CountGranted(AnalyticsReward what, AnalyticsNetwork network) {
    ++granted_[Index(what)][Index(network)];
  }
  int shown(AnalyticsAd kind, AnalyticsNetwork network) const {
    return shown_[Index(kind)][Index(network)];
  }
  int granted(AnalyticsReward what, AnalyticsNetwork network) const {
    return granted_[Index(what)][Index(network)];
  }
  int totalGranted() const;

 private:
  template <class E>
  static constexpr size_t Index(E value) {
    return static_cast<size_t>(value);
  }
  std::array<std::array<int, kNetworks>, kShownKinds> shown_{};
  std::array<std::array<int, kNetworks>, kRewardKinds> granted_{};
};

}  // namespace m3
