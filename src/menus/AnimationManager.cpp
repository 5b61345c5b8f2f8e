/*
 * Runs the game's popups with one component that branches on the name of its object. Awake
 * registers the operations by name, OnEnable prepares the popup and starts its show clip, and
 * OnFinished takes the step that follows the clip. CloseMenu moves the level's state on and then
 * either plays the hide clip, which ends in OnHidden, or hides the popup at once; closing_ marks
 * the time between. The buttons steer the game through LevelManager's gameStatus, where the order
 * of setting a state and closing matters.
 */
#include "menus/AnimationManager.h"

#include <fmt/format.h>

#include <string>

#include "ads/AdController.h"
#include "ads/LogText.h"
#include "ads/WebViewScreens.h"
#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr int kMenuStars = 3;
constexpr float kStarSeconds = 0.5f;

std::string StarPath(int star) {
  return fmt::format("{}/{}{}", kChildPath<kPopupPanel, kResultStarAnchor>, kResultStarPrefix,
                     star);
}

// A popup without such a child is left as it is, so callers need not know which parts it has.
void ShowChild(GameObject& popup, const std::string& path, bool shown) {
  if (GameObject* child = popup.FindChild(path)) child->SetActive(shown);
}

// The banner text may stand anywhere in the name, while the other two names must match exactly.
bool HidesItselfWhenShown(const std::string& name) {
  return name.find(kPraiseBannerPrefix) != std::string::npos || name == kNoMoreMatches ||
         name == kCompleteLabel;
}

}  // namespace

// The strings are the names the operations are called by, so a method can be renamed freely but
// its string has to stay in step with the callers.
void AnimationManager::Awake() {
  RegisterOperation("OnFinished", [this] { OnFinished(); });
  RegisterOperation(kCloseMenuOperation, [this] { CloseMenu(); });
  RegisterOperation("OnHidden", [this] { OnHidden(); });
  RegisterOperation("Play", [this] { Play(); });
  RegisterOperation("Next", [this] { Next(); });
  RegisterOperation("PlaySoundButton", [this] { PlaySoundButton(); });
  RegisterOperation("SwishSound", [this] { SwishSound(); });
  RegisterOperation("GiveUp", [this] { GiveUp(); });
  RegisterOperation("PlayTutorial", [this] { PlayTutorial(); });
  RegisterOperation("BackToMap", [this] { BackToMap(); });
  RegisterOperation("Info", [this] { Info(); });
  RegisterOperation("ShowInfo", [this] { ShowInfo(); });
  RegisterOperation("GoRate", [this] { GoRate(); });
  // shops and the offer to continue
  RegisterOperation("BuyGems", [this] { BuyGems(); });
  RegisterOperation("BuyLifeShop", [this] { BuyLifeShop(); });
  RegisterOperation("BuyCoins", [this] { BuyCoins(); });
  RegisterOperation("GoOnFailed", [this] { GoOnFailed(); });
  RegisterOperation("WaitForGiveUp", [this] { WaitForGiveUp(); });
  RegisterOperation("ShowGameOver", [this] { ShowGameOver(); });
  RegisterOperation("ShowAds", [this] { ShowAds(); });
}

void AnimationManager::OnEnable() {
  if (PlayOnEnable) SoundBase::PlayEntry(&SoundBase::swish, 0);
  const std::string& name = gameObject().name();
  // web-view screens: the level-start and level-complete menus carry the level popup's page
  ShowLevelPopupPage(true);
  if (name == kSettingsMenu || name == kMenuPause) {
    // Switch stores 0 for off and 1 for on, so the marker shows exactly at 0.
    const Store& store = world().store();
    ShowChild(gameObject(), kChildPath<kPopupPanel, kSoundSwitch, kSoundOffMarker>,
              store.GetInt("Sound") == 0);
    ShowChild(gameObject(), kChildPath<kPopupPanel, kMusicSwitch, kMusicOffMarker>,
              store.GetInt("Music") == 0);
  }
  // The stars start hidden at each showing, as ShowStars only ever reveals them; otherwise those
  // of an earlier result would remain.
  if (name == kMenuComplete)
    for (int star = 1; star <= kMenuStars; ++star)
      ShowChild(gameObject(), StarPath(star), false);
  if (name == kPreFailed) ShowPreFailed();
  if (auto* player = gameObject().GetComponent<Animation>(); player && player->HasClip(kShowClip))
    player->Play(kShowClip);
}

void AnimationManager::OnDisable() {
  ShowLevelPopupPage(false);
  // Hidden with its parent while closing: the close ends here, or the popup would be back with
  // the parent.
  if (closing_) {
    // The ordinary close passes here too when OnHidden deactivates the popup, which leaves the
    // flag clear for the next showing.
    closing_ = false;
    gameObject().SetActive(false);
  }
}

void AnimationManager::ShowLevelPopupPage(bool shown) {
  const std::string& name = gameObject().name();
  const AdController* ads = AdController::controller.get();
  // The page belongs to two menus only, and nothing happens without an ad controller or with HTML
  // ads off.
  if ((name != kMenuPlay && name != kMenuComplete) || !ads || !ads->showHtmlAd) return;
  if (auto* popup = FindHtmlScreen<WebViewPopup>(world(), kLevelPopup))
    shown ? popup->showPopupHtml() : popup->HidePopupHtml();
}

void AnimationManager::OnFinished() {
  const std::string& name = gameObject().name();
  LevelManager* level = LevelManager::THIS.get();
  if (name == kMenuComplete) {
    if (level) StartRoutine(ShowStars(level->stars));
  } else if (name == kMenuPause) {
    // The pause begins once the menu has fully opened, and only out of play, so a state set in the
    // meantime is not overwritten.
    if (level && level->gameStatus() == GameState::Playing) level->gameStatus(GameState::Pause);
  } else if (name == kMenuPlay) {
    // boosts: the picks of the last visit are cleared
    for (const char* path : kPreLevelBoostButtons)
      if (GameObject* button = gameObject().FindChild(path))
        if (auto* boost = button->GetComponent<BoostIcon>()) boost->InitBoost();
  } else if (name == kPrePlay) {
    CloseMenu();
    if (level) level->gameStatus(GameState::WaitForPopup);
  } else if (name == kPreFailed) {
    // A Limit above zero leaves the level's state alone; at zero or below the game is over when
    // this popup has been shown.
    if (level && level->Limit <= 0) level->gameStatus(GameState::GameOver);
    if (GameObject* video = gameObject().FindChild(kVideoButton)) video->SetActive(false);
    CloseMenu();
  } else if (HidesItselfWhenShown(name)) {
    gameObject().SetActive(false);
  }
}

// Works in a fixed order: the popup's own steps, the level's state, the sound, then the hiding.
// Callers that set a state of their own must mind whether they do it before or after this call.
void AnimationManager::CloseMenu() {
  // Closing again would click again and re-enter the level state.
  if (closing_) return;
  SoundBase::Play(&SoundBase::click);
  const std::string& name = gameObject().name();
  LevelManager* level = LevelManager::THIS.get();
  // The other menus' own steps on closing come with those menus.
  if (name == kMenuPreGameOver) ShowGameOver();
  if (name == kMenuComplete || name == kMenuFailed) {
    ShowChild(gameObject(),
              name == kMenuComplete ? kChildPath<kPopupPanel, kNextButton>
                                    : kChildPath<kPopupPanel, kAgainButton>,
              false);
    if (level) level->gameStatus(GameState::Map);
  }
  // Applies to any popup closed in the game scene while the level is paused, not just the pause
  // menu.
  if (level && world().sceneName() == kGameSceneName && level->gameStatus() == GameState::Pause)
    level->gameStatus(GameState::WaitAfterClose);
  SwishSound();
  if (name == kRewardPopup)
    if (AdController* ads = AdController::controller.get()) {
      Log::Write(fmt::format("Close RewardMenu {}", LogBool(ads->noAdResume)));
      ads->noAdResume = false;
    }
  auto* player = gameObject().GetComponent<Animation>();
  // Without a hide clip, or when the popup is not shown, no end event would come to finish the
  // close, so the popup is switched off directly.
  if (player && player->HasClip(kHideClip) && shown()) {
    closing_ = true;
    player->Play(kHideClip);
  } else {
    gameObject().SetActive(false);
  }
}

void AnimationManager::OnHidden() {
  gameObject().SetActive(false);
}

void AnimationManager::Play() {
  SoundBase::Play(&SoundBase::click);
  const std::string& name = gameObject().name();
  LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  if (name == kMenuPlay) {
    // Without a life the shop opens instead; this menu stays open and the level is not prepared.
    if (InitScript::lifes() < 1) {
      BuyLifeShop();
      return;
    }
    level->gameStatus(GameState::PrepareGame);
    CloseMenu();
  } else if (name == kMenuFailed) {
    level->gameStatus(GameState::Map);
  } else if (name == kMenuPause) {
    // CloseMenu turns a paused level to WaitAfterClose, so Playing is set after it and is the
    // state that remains. isFromPause is set ahead of Playing so that it already holds when the
    // state changes.
    CloseMenu();
    level->isFromPause = true;
    level->gameStatus(GameState::Playing);
    if (AdController::controller) AdController::controller->HideNativeAdmob();
  } else if (name == kMenuPreGameOver) {
    PlayPreGameOver();
  }
}

void AnimationManager::PlayTutorial() {
  SoundBase::Play(&SoundBase::click);
  if (LevelManager* level = LevelManager::THIS.get()) level->gameStatus(GameState::Playing);
}

void AnimationManager::BackToMap() {
  // Time goes back to normal speed first, so that a scale left by the pause does not carry over to
  // what follows.
  world().SetTimeScale(1);
  if (AdController::controller) AdController::controller->HideNativeAdmob();
  // Set before CloseMenu, which would otherwise find the level in Pause and send it to
  // WaitAfterClose.
  if (LevelManager* level = LevelManager::THIS.get()) level->gameStatus(GameState::GameOver);
  CloseMenu();
}

void AnimationManager::Info() {
  if (GameObject* tutorial = FindChildOf(world(), kGlobalCanvas, kTutorialPopup))
    tutorial->SetActive(true);
  CloseMenu();
}

// Unlike Info, this leaves the present popup open.
void AnimationManager::ShowInfo() {
  if (GameObject* info = FindChildOf(world(), kGlobalCanvas, kBoostInfo)) info->SetActive(true);
}

void AnimationManager::GoRate() {
  if (InitScript::Instance) world().device().OpenURL(InitScript::Instance->RateURL);
  Store& store = world().store();
  store.SetInt("Rated", 1);
  // Saved at once, because opening the store page may take the player out of the game.
  store.Save();
}

// Without a sound player the stored setting, the flag and the marker still change; only the volume
// is skipped.
void AnimationManager::SoundOff(GameObject& marker) {
  Switch(marker, SoundBase::Instance ? SoundBase::Instance->audioSource : nullptr, "Sound",
         InitScript::sound);
}

void AnimationManager::MusicOff(GameObject& marker) {
  GameObject* music = world().Find(kMusicPlayer);
  Switch(marker, music ? music->GetComponent<AudioSource>() : nullptr, "Music", InitScript::music);
}

void AnimationManager::Switch(GameObject& marker, AudioSource* player, std::string_view key,
                              bool& on) {
  // The marker's present state decides the direction. Hidden means the channel is on, so a press
  // gives volume 0, a false flag, a visible marker and a stored 0; the next press gives volume 1,
  // a true flag, a hidden marker and a stored 1.
  const bool turnOff = !marker.activeSelf();
  const float volume = turnOff ? 0.0f : 1.0f;
  if (player) player->SetVolume(volume);
  on = !turnOff;
  marker.SetActive(turnOff);
  Store& store = world().store();
  store.SetInt(key, static_cast<int>(volume));
  store.Save();
}

void AnimationManager::Next() {
  SoundBase::Play(&SoundBase::click);
  if (AdController::controller) AdController::controller->HideNativeAdmob();
  // Closing the level-complete menu sends the level to Map inside CloseMenu, so no state is set
  // here.
  CloseMenu();
}

// Each star's sound follows its appearance by half a second: with three stars they appear at 0,
// 0.5 and 1 second and sound at 0.5, 1 and 1.5. The sound entries count from 0, hence star - 1.
// With no stars nothing is shown or played.
Routine AnimationManager::ShowStars(int stars) {
  for (int star = 1; star <= stars; ++star) {
    ShowChild(gameObject(), StarPath(star), true);
    co_await WaitForSeconds(kStarSeconds);
    SoundBase::PlayEntry(&SoundBase::star, static_cast<size_t>(star - 1));
  }
}

void AnimationManager::PlaySoundButton() {
  SoundBase::Play(&SoundBase::click);
}

// Entry 1 is the swish CloseMenu plays; entry 0 is the opening one in OnEnable.
void AnimationManager::SwishSound() {
  SoundBase::PlayEntry(&SoundBase::swish, 1);
}

}  // namespace m3
