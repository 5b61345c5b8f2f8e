#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/BoostType.h"
#include "progress/RewardedAdsType.h"

namespace m3 {

class GameObject;

// The progress and economy controller: lives, gems, coins, boosts, stars, the level chosen on
// the map, rewarded videos, the daily prize, the rate popup and the share sheet. The balances are
// shared; the progress store holds their durable copy, and every change is saved at once.
class InitScript : public Component {
 public:
  static inline Ref<InitScript> Instance;

  // ---- Shared state ----
  static int lifes() { return Lifes; }
  static void lifes(int value) { Lifes = value; }
  static inline int Gems = 0;
  static inline int Coins = 0;
  static inline float RestLifeTimer = 0;  // seconds until the next life
  static inline std::string DateOfExit;   // when the app was last left, local time
  static inline int waitedPurchaseGems = 0;
  // The sound and music switches.
  static inline bool sound = false;
  static inline bool music = false;

  // ---- Settings ----
  int CapOfLife = 5;
  float TotalTimeForRestLifeHours = 0;
  float TotalTimeForRestLifeMin = 15;
  float TotalTimeForRestLifeSec = 60;
  int FirstGems = 1;
  int rewardedGems = 1;
  int ShowRateEvery = 0;   // passed levels between rate offers; 0 = never
  int ShowWatchVideo = 0;  // passed levels between lucky-video offers; 0 = never
  bool losingLifeEveryGame = false;
  // The developer shortcut (Left Control, U) acts only with it; players never get it.
  bool developerKeys = false;
  std::string moreGamesUrl;
  Ref<GameObject> CanvasUI;  // the reward screen
  std::string productName = "Vornik match3";
  std::string applicationId = "org.vornik.match3";
  // Store page links; the application id completes them.
  std::string storeWebLink = "https://play.google.com/store/apps/details?id=";
  std::string storeMarketLink = "market://details?id=";
  // Opens the level the store's "OpenLevel" names, false when it cannot: the level controller's
  // LoadLevel, which the scene gives. Without it no level opens.
  std::function<bool()> openLevel;
  // The local clock of "DateOfExit"; tests set a fixed one.
  std::function<std::chrono::system_clock::time_point()> localClock =
      std::chrono::system_clock::now;
  // ads: the ad controller's flags, kept by a room above; the scene gives these, and without an
  // ad controller they stay unset.
  std::function<void()> clearNoAdResume;
  std::function<void()> markShareTouch;

  // ---- Derived at start ----
  std::string subject = "Vornik match3!";
  std::string shareText = "Play with me with new free game Vornik match3! ";
  std::string gameLink = "Download the game on play store at";
  std::string playstoreURL = storeWebLink + applicationId;
  std::string RateURL;
  Ref<GameObject> rate;  // the rate popup

  RewardedAdsType currentReward = RewardedAdsType::GetLifes;
  // A watch-video button was pressed and its reward not granted yet: the house reward page
  // shown under the network's video pays only then, so one press never pays twice.
  bool rewardPending = false;
  bool leftControlHeld = false;  // developer shortcut

  // ---- Balances ----
  void AddGems(int count);
  // No balance check: the shops check first.
  void SpendGems(int count);
  void AddCoins(int amount);
  void SpendCoins(int amount);
  // Clamped to CapOfLife.
  void AddLife(int count);
  // Clamps a count above the cap, storing the clamped one.
  int GetLife();
  // Nothing at 0 lives or fewer.
  void SpendLife(int count);
  void RestoreLifes();
  // `count` is the new total; the caller pays.
  void BuyBoost(BoostType boostType, int price, int count);
  void AddBoost(BoostType type, int boostCount);
  // No lower bound.
  void SpendBoost(BoostType boostType);
  // Overwrites, and leaves the save to the next write that saves.
  void SaveLevelStarsCount(int level, int starsCount);
  static std::string GetLevelKey(int number);
  static std::string GetScoreKey(int number);
  // A completed gem-pack purchase.
  void PurchaseSucceded();

  // ---- Screens and events ----
  void ShowRate();
  // Grants the reward of a completed rewarded video.
  void CheckRewardedAds();
  // The level map's level-selected event.
  void OnLevelClicked(int level);
  // The daily-rewards component's prize-claimed event, day 1 to 7.
  void OnClaimPrizeDailyRewards(int day);
  void onShareTouched();
  void ShowRewardScreen();
  void HideRewardScreen();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Update() override;

  // Start steps.
  void LoadBalances();
  void GrantFirstLaunch();
  void CreateRatePopup();
  void SetVolumes();
  void BuildTexts();

  void SaveInt(std::string_view key, int value);
  // "RestLifeTimer" (when asked or when a countdown runs), "Lifes" and "DateOfExit", saved.
  void SaveLeaving(bool withTimer);
  // A popup under "CanvasGlobal" closed through its own CloseMenu.
  void ClosePopup(std::string_view name);

  static inline int Lifes = 0;
};

}  // namespace m3
