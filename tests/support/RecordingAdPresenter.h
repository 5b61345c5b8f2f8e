#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ads/AdPresenter.h"

namespace m3::test {

// A presenter that keeps what it is asked to show; a test closes the full-screen ads by hand.
class RecordingAdPresenter : public AdPresenter {
 public:
  struct FullScreen {
    AdShowing showing;
    std::function<void(bool completed)> closed;
  };

  void PresentFullScreen(const AdShowing& showing,
                         std::function<void(bool completed)> closed) override {
    fullScreen.push_back({showing, std::move(closed)});
  }
  void PresentStrip(const AdShowing& showing) override { strips.push_back(showing); }
  void Withdraw(uint64_t id) override { withdrawn.push_back(id); }

  std::vector<FullScreen> fullScreen;
  std::vector<AdShowing> strips;
  std::vector<uint64_t> withdrawn;
};

}  // namespace m3::test
