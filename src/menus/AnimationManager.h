#pragma once

#include <string_view>

#include "platform/Component.h"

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
  // The continue offer declined.
  void GiveUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A switch: the marker shown means the channel is off; the new volume is stored under `key` and
  // the channel's flag `on` follows.
  void Switch(GameObject& marker, class AudioSource* player, std::string_view key, bool& on);
  // The level-complete menu's stars, one every half second.
  Routine ShowStars(int stars);

  bool closing_ = false;
};

}  // namespace m3
