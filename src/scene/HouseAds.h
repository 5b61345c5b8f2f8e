#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/AdPresenter.h"
#include "platform/render/Sprite.h"

namespace m3 {

class Button;
class Label;
class UiImage;

// The ads of our own networks as the player sees them: a cross-promotion of this game. An
// interstitial is a full-screen panel whose close button shows after kInterstitialCloseDelay
// seconds; a rewarded video counts kRewardedVideoLength seconds down, and its close button ends
// it early (no reward) or, once it has run out, with the reward. A banner is a strip at the bottom
// of the game area and a native ad a card at the centre. They draw above everything and take the
// pointer while shown. Their clocks run on real time: a paused game still shows its ad.
class HouseAds : public Component, public AdPresenter {
 public:
  static constexpr const char* kName = "HouseAds";
  static constexpr int kSortingOrder = 1000;
  static constexpr double kInterstitialCloseDelay = 2;
  static constexpr double kRewardedVideoLength = 5;

  explicit HouseAds(const SpriteLibrary& sprites) : sprites_(sprites) {}

  void PresentFullScreen(const AdShowing& showing,
                         std::function<void(bool completed)> closed) override;
  void PresentStrip(const AdShowing& showing) override;
  void Withdraw(uint64_t id) override;

  // The full-screen ad on top, if any: whether its close button shows and, for a video, whether
  // it has run to its end.
  struct OnTop {
    AdKind kind;
    bool closable;
    bool ended;
  };
  std::optional<OnTop> onTop() const;
  // What the close button of the ad on top does.
  void CloseTop();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Panel {
    Ref<GameObject> object;
    AdKind kind = AdKind::Interstitial;
    double elapsed = 0;
    bool ended = false;
    std::function<void(bool completed)> closed;
    Ref<Label> countdown;
    Ref<UiImage> progress;
    Ref<GameObject> close;
  };
  struct Strip {
    uint64_t id;
    Ref<GameObject> object;
    bool holdsTheBottom = false;  // a banner along the bottom, which the world's inset keeps
  };

  void Close(Panel& panel);
  GameObject& Canvas();

  const SpriteLibrary& sprites_;
  Ref<GameObject> canvas_;
  std::vector<Panel> panels_;
  std::vector<Strip> strips_;
};

}  // namespace m3
