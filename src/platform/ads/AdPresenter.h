#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/Ad.h"

namespace m3 {

// One ad put on the screen by a network of our own.
struct AdShowing {
  uint64_t id = 0;      // one per ad object: a strip shown again replaces itself
  std::string network;  // the network's name, as the reports give it ("admob", "fb")
  AdKind kind = AdKind::Interstitial;
  AdSize size{};
  AdPosition position = AdPosition::Bottom;
  std::optional<float>
      verticalPosition{};  // a banner placed by the network, in points from the top
};

// Draws the ads of the networks of our own; everything here runs on the main thread. The look is
// the scene's: the networks stay in the engine.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;

  // An interstitial or a rewarded video over everything. The presenter calls `closed` once when the
  // player closes it, with whether a rewarded video ran to its end (false for an interstitial).
  virtual void PresentFullScreen(const AdShowing& showing,
                                 std::function<void(bool completed)> closed) = 0;
  // A banner or a native ad, until withdrawn.
  virtual void PresentStrip(const AdShowing& showing) = 0;
  virtual void Withdraw(uint64_t id) = 0;
};

}  // namespace m3
