#pragma once

#include <string_view>

#include "platform/Component.h"
#include "progress/BoostType.h"

namespace m3 {

// The behaviour of every popup, chosen by the popup object's name: what happens when it is
// shown, when its show animation ends and when it is closed.
class GameObject;

class AnimationManager : public Component {
 public:
  // The clip the popup's animation player plays each time the popup is shown; an event at its
  // end calls OnFinished.
  static constexpr const char* kShowClip = "show";
  // The clip CloseMenu plays when the popup has one; an event at its end hides the popup.
  static constexpr const char* kHideClip = "hide";

  bool PlayOnEnable = true;  // the opening swish

  // End of the show animation.
  void OnFinished();
  void CloseMenu();
  // End of the hide animation.
  void OnHidden();
  // From a close that plays the hide clip until the popup is hidden: the close has happened, so
  // the popup's buttons take no presses.
  bool closing() const { return closing_; }
  // The main button; the "next" button of the level-complete menu.
  void Play();
  void Next();
  void PlayTutorial();
  // Leaves the level from the pause menu.
  void BackToMap();
  void Info();
  void ShowInfo();
  // The rate popup's button: the store page, and the player is not asked again.
  void GoRate();
  // The sound and music switches; the marker is the "off" sign over the switch.
  void SoundOff(GameObject& marker);
  void MusicOff(GameObject& marker);
  void PlaySoundButton();
  void SwishSound();
  // The continue offer declined: its countdown runs to its end.
  void GiveUp();

  // shops and the offer to continue
  void BuyGems();
  // A gem pack's button: its gems wait for the purchase to complete.
  void Buy(GameObject& pack);
  void BuyLifeShop();
  // One life for the gems on the button's price.
  void BuyLife(GameObject& button);
  void BuyCoins();
  // Pays coins; `count` is the boost's new stock.
  void BuyBoost(BoostType boostType, int price, int count);
  // The continue for the gems on the button's price, once the countdown holds.
  void BuyFailed(GameObject& button);
  // Extra moves or seconds, and play goes on.
  void GoOnFailed();
  // The countdown's holding point.
  void WaitForGiveUp();
  void ShowGameOver();
  // A watch-video button: what the video is for.
  void ShowAds();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // web-view screens: the level popup's page with "MenuPlay" and "MenuComplete", when HTML ads
  // are on.
  void ShowLevelPopupPage(bool shown);
  // A switch: the marker shown means the channel is off; the new volume is stored under `key` and
  // the channel's flag `on` follows.
  void Switch(GameObject& marker, class AudioSource* player, std::string_view key, bool& on);
  // The level-complete menu's stars, one every half second.
  Routine ShowStars(int stars);

  bool closing_ = false;
  // The offer to continue was answered before its countdown reached the holding point.
  bool offerAnswered_ = false;
  void ShowPreFailed();
  void RunCountdown();
  void PlayPreGameOver();
  // The price on the button's label, in gems, spent; with too few, the gem shop instead.
  bool PayGems(GameObject& button);
};

}  // namespace m3
