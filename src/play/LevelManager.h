#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleState.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "play/GameState.h"
#include "play/GoalState.h"
#include "progress/BoostType.h"

namespace m3 {

class AI;
class BoostIcon;
class GameObject;
class Item;
class WebViewPopupExit;

// The level controller: the board, the level description, the level state and the battle layer's
// references. Its fields are grouped by the subsystem that owns them, and each group's operations
// are defined in that subsystem's folder. The match engine is MatchState, which holds the board and
// the level file it is built from (BoardState); the characters, boss and effect pools are
// BattleState, the score and goal panels GoalState. The level answers the match engine and the
// battle layer as their BattleListener.
class LevelManager : public Component, public MatchState, public BattleState, public GoalState {
 public:
  LevelManager() {
    listener = this;
    matchListener = this;
    host = this;
  }

  static inline Ref<LevelManager> THIS;
  static inline Ref<LevelManager> Instance;

  // ---- Level data and board (board/, BoardState) ----

  // The level file: LoadLevel opens the store's "OpenLevel" (1 when absent). A file that is
  // missing, too large, malformed or outside what the game plays (ReadLevelFile) is refused with a
  // log line per problem (at most kMostProblemsShown and a count of the rest) and leaves the
  // fields as they were: false.
  bool LoadLevel();
  bool LoadDataFromLocal(int level);
  bool ProcessGameDataFromString(std::string_view mapText, std::string_view resource = "level");

  // Fills the board for a level start or a reshuffle: old pieces go (quietly while reshuffling),
  // then RegenMatches fills every open cell and recolours until no line is left.
  void ReGenLevel() override;

  // ---- Match engine (match/, MatchState) ----

  // What the engine asks of the level, from the level's state.
  bool SwapsCount() const override;
  void CountMove() override;
  bool Reshuffling() const override { return GameStatus == GameState::RegenLevel; }
  void Reshuffling(bool value) override;
  void RemoveCoveredPiece(Item& piece) override;

  // ---- Goals, score and stars (play/, GoalState) ----

  // Adds the points, updates the stars and floats a label (colour -1: the label's own).
  void PopupScore(int value, Vector3 pos, int color) override;
  void CheckStars();
  void InitTargets();
  // Starts the goal flights of a destroyed piece or of a cell's block layer.
  void CheckCollectedTarget(GameObject& obj) override;
  Routine StartAnimateIngredient(Ref<GameObject> flying, int i);
  // What the win/lose check asks of the goal counters.
  bool IsGoalComplete() const;
  bool IsGoalUnmet() const;

  // ---- Characters, boss and effect pools (battle/, BattleState) ----

  // What the battle asks of its level.
  Component& BattleHost() override { return *this; }
  LevelFileFields& LevelFields() override { return *this; }
  int& FlightsUnderWay() override { return flightsUnderWay; }
  int LevelNumber() const override { return currentLevel; }
  bool LargeScreen() const override { return isLargescreen; }
  // rocket
  MatchState& Match() override { return *this; }

  // ---- The automatic opponent (battle/AI) ----

  // Stands on this object in the game; none in a level built without it.
  Ref<AI> opponent;
  int32_t AcceptedMoves() const override { return moveID; }
  void CascadeStarted() override;
  void CascadeSettledInPlay() override;
  // A search pass: on entering Playing and once a cascade has settled in play.
  void StartOpponentSearch();

  // ---- Boosts (play/) ----

  // The armed in-level boost; read through ActivatedBoost, which answers emptyBoostIcon (of type
  // None) when nothing is armed.
  Ref<BoostIcon> activatedBoost;
  Ref<BoostIcon> emptyBoostIcon;
  // The boost bar: entry 0 carries ExtraMoves, entry 1 ExtraTime.
  std::vector<Ref<BoostIcon>> InGameBoosts;
  // Picked on the level-start menu: pieces the next generated board turns into these kinds.
  int BoostPackage = 0;
  int BoostStriped = 0;
  int BoostColorfullBomb = 0;
  BoostIcon* ActivatedBoost() const;
  // None releases the armed boost, spending it during play; ExtraMoves and ExtraTime add to the
  // limit at once and are released.
  void ActivatedBoost(BoostIcon* value);
  BoostType ActivatedBoostType() const;
  void LockBoosts();
  void UnLockBoosts();
  // The picked pre-level boosts turn random plain pieces into special ones, each spent once.
  void SetPreBoosts() override;
  bool HandArmed() const override { return ActivatedBoostType() == BoostType::Hand; }
  void ReleaseHand() override { ActivatedBoost(nullptr); }

  // ---- Analytics (play/) ----

  // Boosts spent in the attempt under way, pre-level ones included.
  int boostsUsed = 0;
  // The attempt's start and its result, to the analytics sender.
  void ReportLevelStart();
  void ReportLevelResult(bool won);

  // ---- Level state (play/) ----

  // Screen fitting: the map and level roots, the map background, the parent of the animated
  // result screens; a tall screen (ratio 2.0 or more) selects the tall layouts.
  Ref<GameObject> LevelsMap;
  Ref<GameObject> Level;
  Ref<GameObject> MapBG;
  Ref<GameObject> ParentObjectAnimatedScreen;
  bool isLargescreen = false;
  // Shows the map (true) or the level and fits the camera to the screen's ratio.
  void EnableMap(bool enable);

  GameState GameStatus = GameState::Map;
  GameState gameStatus() const { return GameStatus; }
  // Stores the state, then runs its entry action (again when it is the state already).
  void gameStatus(GameState value);

  // The back key during play opens the pause menu (GUIEvents::Pause), which the scene gives.
  std::function<void()> openPauseMenu;
  // Called as a level starts, before anything of it is prepared: where its replay begins.
  std::function<void()> levelStarting;
  bool isFromPause = false;  // with isFromNoMatch: the boss stays put when play resumes
  bool enableInApps = true;  // scene setting: without it the scene object "Gems" is hidden
  // Scene setting: the development keys (Space, W, L, M) act only with it; players never get it.
  bool developerKeys = false;
  // Preparing a level: the level state reset, the level file read, the pre-play popup shown.
  void PrepareGame();
  // After the pre-play popup: the board built and filled, the limit and goals started.
  void InitLevel();

  // The offer to watch a video, shown on the map every so many wins.
  Ref<GameObject> LuckyScreen;
  void ShowLuckyScreen();
  void HideLuckyScreen();

  // The exit alert on the map, and the first-time instruction screens of levels 1, 2 and 26.
  Ref<GameObject> AlertPopup;
  Ref<GameObject> HelpCanParent;
  std::string Level1DemoSmall;  // templates of the demo screens
  std::string Level1DemoLarge;
  std::string Level2DemoSmall;
  std::string Level2DemoLarge;
  Ref<GameObject> CurrentHelpScreen;
  Ref<GameObject> InstructionPanel;
  void ShowPopup();
  void ClosePopup();
  // ads: the exit alert's link to the studio's other games.
  void MoreGames();
  // On every entry into Playing.
  void showHintInstruction();
  void HideDemoInstruction();
  void HideBombInstruction();
  void HideHintArrow();
  // Level 26's hint: the arrow swings for a while.
  Ref<GameObject> hintArrow;
  void ShowHint();

  // Limits, win and failure.
  int32_t passLevelCounter = 0;  // wins since the controller started
  RoutineHandle LevelRoutine;    // the pending result follow-up
  Ref<GameObject> AnimationScreen;
  Ref<GameObject> LevelCompleteScreen;
  Ref<GameObject> NextButton;
  Ref<GameObject> winShare;
  Ref<GameObject> LevelFailedScreen;
  Ref<GameObject> LevelFailedAnimation;
  Ref<GameObject> TryAgainButton;
  Ref<GameObject> loseShare;
  // Once a second on timed levels: a second off while playing, then the win/lose check.
  Routine TimeTick();
  void CheckWinLose() override;
  // With the limit spent, the result waits for a running cascade and for the pieces in the air.
  bool ResultPending() const { return itemIsfalling || ingredientFly(); }
  // The end-of-level bonus: left-over moves become striped pieces, every special piece goes off,
  // the stars and best score are stored, then the level is won.
  Routine PreWinAnimationsCor();
  // The result screens of a win and a failure, with their follow-up 5 s later.
  void ShowWinScreen();
  void ShowFailScreen();
  Routine WaitAndShow(float waitTime, GameState state);
  void HideWinFailAnimation(GameState state);
  // The ad step after a result: the characters or the boss are put back first.
  RoutineHandle ShowAdRoutine;
  Routine ShowingAd(float waitTime);
  void showAds();
  // web-view screens: set by the end-of-level ad, so the page closed after it brings the next
  bool levelComplete = false;
  Ref<WebViewPopupExit> popUp;  // the exit alert's page, when the scene gives one

  // The offer to continue: its gem price (a scene setting) and what a continue gives.
  int FailedCost = 0;
  int ExtraFailedMoves = 5;
  int ExtraFailedSecs = 30;

  int currentLevel = 1;
  int32_t moveID = 0;  // accepted moves on this level

  // The touch lock: while set no drag starts. A running cascade re-asserts it every frame.
  bool dragBlocked = false;
  bool DragBlocked() const override { return dragBlocked; }
  void DragBlocked(bool value) override { dragBlocked = value; }
  bool PlayIsOn() const override { return GameStatus == GameState::Playing; }
  bool BonusIsRunning() const override { return GameStatus == GameState::PreWinAnimations; }
  bool TimedLevel() const override { return limitType == LIMIT::TIME; }
  void AddTime(int32_t seconds) override { Limit += seconds; }

 protected:
  void Awake() override;
  // Makes itself THIS, opens on the map and starts filling the effect pools.
  void Start() override;
  void Update() override;

 private:
  // On entering the map: the rate prompt and the lucky screen, every so many wins.
  void ShowMapPrompts();
  // Space reshuffles, W wins, L leaves one move, M fails: in any state.
  void DevelopmentKeys();
  // The back key; true when the rest of the frame's update is skipped.
  bool BackKey();
  // A press on a piece starts its drag unless the board is locked; a release ends it.
  void TouchStep();
  // An armed bomb or random colour placed on the tapped piece; false when it does not apply.
  bool BoostTap(Item& piece);
  // An armed hand fires a rocket up the tapped piece's column, even while input is blocked.
  void HandTap(Item& piece);
};

}  // namespace m3
