#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace m3 {

// Which network an ad came from.
enum class AdSource { admob, fb };
// What a shown ad was.
enum class ShownAdKind { interstitial, rewarded, banner, native };
// What a rewarded ad paid.
enum class RewardKind { lives, gems, goOn, coins };

std::string_view AdSourceName(AdSource source);
std::string_view ShownAdKindName(ShownAdKind kind);
std::string_view RewardKindName(RewardKind kind);

// What the ads of one run showed and paid, by kind and network: what a run's report reads.
class AdTally {
 public:
  static constexpr size_t kSources = 2;
  static constexpr size_t kShownKinds = 4;
  static constexpr size_t kRewardKinds = 4;

  void CountShown(ShownAdKind kind, AdSource source) { ++shown_[Index(kind)][Index(source)]; }
  void CountGranted(RewardKind kind, AdSource source) { ++granted_[Index(kind)][Index(source)]; }
  int shown(ShownAdKind kind, AdSource source) const { return shown_[Index(kind)][Index(source)]; }
  int granted(RewardKind kind, AdSource source) const {
    return granted_[Index(kind)][Index(source)];
  }
  int totalGranted() const;

 private:
  template <class E>
  static constexpr size_t Index(E value) {
    return static_cast<size_t>(value);
  }
  std::array<std::array<int, kSources>, kShownKinds> shown_{};
  std::array<std::array<int, kSources>, kRewardKinds> granted_{};
};

}  // namespace m3
