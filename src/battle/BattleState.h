#pragma once

#include <string>
#include <vector>

#include "battle/BattleListener.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace m3 {

struct AnimationEvent;
class BossIdentity;
class BossPower;
class BubblePlayer;
class GameObject;
class Item;
class Label;
class NormalPlayerProperties;
class RectTransform;
class SkeletonAnimation;
class Slider;
struct TrackEntry;
class UiImage;

// The battle layer above the board: the two characters of an ordinary level, the boss of a boss
// level and the effect pools they draw from. The level controller is made of it and answers what
// the battle asks of its level (BattleListener); the battle answers where the match engine's
// destroyed pieces and stars go.
struct BattleState : BattleListener {
  // The delayed calls the battle makes, on its host.
  void RegisterBattleOperations();

  // ---- Characters ----

  // The roster stands under NormalPlayersParent; each level shows two of them at the anchors.
  Ref<GameObject> NormalPlayersParent;
  std::vector<Ref<SkeletonAnimation>> NormalPlayers;
  Ref<GameObject> position1;
  Ref<GameObject> position2;
  Ref<SkeletonAnimation> player1Skeleton;
  Ref<SkeletonAnimation> player2Skeleton;
  // The chosen pair; goal pieces fly to their mouths.
  Ref<NormalPlayerProperties> p1Properties;
  Ref<NormalPlayerProperties> p2Properties;
  Ref<GameObject> TopNormal1;  // top backgrounds of ordinary levels
  Ref<GameObject> TopNormal2;
  std::vector<Ref<GameObject>> TopBossBg;
  Ref<GameObject> others;  // where destroyed non-goal pieces fly
  std::vector<int> uniquNumbers;
  // Chooses, places and shows two characters: every ordinary level's preparation.
  void SetUpCharacters();
  void HideAllNormalPlayers();
  // Two distinct integers in [min, max), appended to uniquNumbers, which is returned; the caller
  // clears it.
  std::vector<int>& UniqueRandomInt(int min, int max);
  void CharacterMovement1();
  void CharacterMovement2();
  void BothPlayerMovement();
  void Player1Idle();
  void Player2Idle();
  void PlayIdleBoth();
  void FlyTheCandy(GameObject& piece, bool isSpecial) override;
  Routine StartAnimateOthers(Ref<GameObject> flyer);
  void ResetNormalValue();

  // ---- Boss ----

  Ref<Slider> bossHealthBar;  // fills with damage
  int bossTotalHealth = 100;
  int healthInText = 0;  // health left
  bool bossWin = false;  // all its health taken: the level may be won
  Ref<Label> healthBarTextview;
  Ref<BossPower> bossPowerScript;
  Ref<GameObject> BossPlayersParent;
  std::vector<Ref<SkeletonAnimation>> BossPlayers;
  Ref<BossIdentity> currentBossIdentity;
  Ref<SkeletonAnimation> currentBossSkel;
  // Draws a boss, gives it the level's health and shows it: every boss level's preparation.
  void SetUpBoss();
  void HideAllBossPlayer();
  void SetBossLevelParams(int level);
  // One arriving piece.
  void BossMovement();
  void ReduceHealth(int health);
  void BossIdle();
  void BossAttack();
  void StartAnimation(const TrackEntry& entry);
  void HandleEvent(const TrackEntry& entry, const AnimationEvent& event);
  void EndAnimation(const TrackEntry& entry);
  void shakePlatform();
  void HideCrackScreen();
  void BossEntry();
  void BossLoseAnimation();
  void ResetBossValue();

  // ---- Energy and throws ----

  // Every non-goal piece that lands on the characters or the boss fills the bar a step; full, it
  // shows the flash, whose tap throws three objects at plain pieces.
  Ref<UiImage> Energy;    // filled from 0 to 1
  float EnergyStack = 0;  // received, not yet on the bar
  bool isEnergyInc = false;
  Ref<GameObject> RedFlash;
  Ref<GameObject> ThrowEffectPosition;  // where the throws start
  std::string ThrowEffectObject;        // the template of one throw
  int unblockCount = 0;                 // throws landed since input was last released
  int throwsLanded = 0;                 // on this level
  Ref<BubblePlayer> bubblePlayer;       // throws when the energy is fired
  Ref<RectTransform> BubbleObject;      // its frame on the level's canvas
  void BonusEffect();
  void EnergyInc();
  Routine IEEnergyInc();
  void ResetEnery();
  void unblockTouch();
  void StartTouch();
  // Puts the bubble character in the layout of the screen: every level's preparation.
  void PlaceBubblePlayer();

  // ---- Effect pools ----

  // Members are made once, 3 s after the controller starts, and reused; until then every handle
  // is empty and no lookup finds a free member. A flower is busy while its sprite renderer is
  // enabled, a star or a hit effect while it is shown.
  std::vector<Ref<GameObject>> flowersPool = std::vector<Ref<GameObject>>(20);
  std::vector<Ref<GameObject>> StarParticles = std::vector<Ref<GameObject>>(20);
  std::vector<Ref<GameObject>> hitEffectPool = std::vector<Ref<GameObject>>(15);
  std::string flower;  // the members' templates
  std::string starPart;
  std::string FeedCandy;
  RoutineHandle FlowerGenerator;
  Routine InstantiateFlower();
  // The first free flower, left as it is; none while all fly.
  GameObject* GetFlowerFromPool() const;
  bool CheckFlowerStillFly() const;
  // The first free effect, shown and hidden again 1 s later; none while all are in use. The
  // caller places it.
  GameObject* GetHitEffectFromPool();
  Routine HideHitEffectParticles(Ref<GameObject> obj);
  GameObject* GetStarFromPool() override;
  Routine HideStarParticles(Ref<GameObject> obj);

  // ---- Rocket ----

  // Climbs column x from the bottom row, destroying its pieces one by one from the bottom, then
  // clears the top piece's row; a cascade follows. The caller blocks input first; y and item
  // are not used.
  std::string RocketEffectPrefab;  // the rocket's template
  RoutineHandle RocketCoroutine;   // the last rocket's flight
  int rocketsFired = 0;            // on this level
  void EnableRocket(int x, int y, Item* item);
  Routine RocketMoving(Vector3 end, float time, int x, int y, Ref<GameObject> rocket);

 private:
  // Bosses whose animation handlers are attached, so a boss drawn again gets them once.
  std::vector<Ref<SkeletonAnimation>> bossesListenedTo_;
};

}  // namespace m3
