#include <fmt/format.h>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

void InitScript::Start() {
  LoadBalances();
  if (world().store().GetInt("Lauched") == 0) GrantFirstLaunch();
  CreateRatePopup();
  SetVolumes();
  // Every popup starts hidden.
  if (GameObject* canvas = world().Find(kGlobalCanvas))
    for (GameObject* popup : canvas->children())
      popup->SetActive(false);
  BuildTexts();
}

void InitScript::LoadBalances() {
  const Store& store = world().store();
  RestLifeTimer = store.GetFloat("RestLifeTimer");
  DateOfExit = store.GetString("DateOfExit");
  Gems = store.GetInt("Gems");
  Coins = store.GetInt("Coins");
  Lifes = store.GetInt("Lifes");
}

void InitScript::GrantFirstLaunch() {
  Store& store = world().store();
  Lifes = CapOfLife;
  store.SetInt("Lifes", Lifes);
  Gems = FirstGems;
  store.SetInt("Gems", Gems);
  // The coins are shown from now on, so they are stored too: kept in memory only, they would
  // vanish at the next start.
  Coins = FirstGems;
  store.SetInt("Coins", Coins);
  store.SetInt("Music", 1);
  store.SetInt("Sound", 1);
  store.SetInt("Lauched", 1);
  store.Save();
}

void InitScript::CreateRatePopup() {
  // Without the template the engine logs it, and the game goes on without a rate prompt.
  GameObject* copy = world().Instantiate(kRateTemplate);
  if (!copy) return;
  rate = copy;
  copy->SetActive(false);
  auto* rect = copy->GetComponent<RectTransform>();
  const Vector2 anchored = rect ? rect->anchoredPosition() : Vector2{};
  copy->SetParent(world().Find(kGlobalCanvas), false);
  copy->transform().SetLocalPosition({});
  if (rect) rect->SetAnchoredPosition(anchored);
  copy->transform().SetLocalScale({1, 1, 1});
}

void InitScript::SetVolumes() {
  const Store& store = world().store();
  music = store.GetInt("Music") == 1;
  sound = store.GetInt("Sound") == 1;
  if (GameObject* player = world().Find(kMusicPlayer))
    if (auto* source = player->GetComponent<AudioSource>())
      source->SetVolume(static_cast<float>(store.GetInt("Music")));
  if (SoundBase::Instance && SoundBase::Instance->audioSource)
    SoundBase::Instance->audioSource->SetVolume(static_cast<float>(store.GetInt("Sound")));
}

void InitScript::BuildTexts() {
  subject = productName;
  RateURL = storeMarketLink + applicationId;
  // The share text runs straight into the link line, hence its closing "! ".
  shareText = fmt::format("Play with me with new free game {}! ", productName);
  playstoreURL = storeWebLink + applicationId;
  gameLink = fmt::format("Download the game on play store at {}", playstoreURL);
}

}  // namespace m3
