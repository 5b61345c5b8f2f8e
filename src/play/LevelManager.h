#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleState.h"
#include "board/BoardListener.h"
#include "board/BoardState.h"
#include "match/FindSeparating.h"
#include "match/ItemGroup.h"
#include "match/ItemsTypes.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "play/GameState.h"
#include "play/GoalState.h"

namespace m3 {

class GameObject;
class Item;
class Square;

// The level controller: the board, the level description, the level state and the battle layer's
// references. Its fields are grouped by the subsystem that owns them, and each group's operations
// are defined in that subsystem's folder. The board and the level file it is built from are
// BoardState, the match engine's state MatchState, the characters, boss and effect pools
// BattleState, the score and goal panels GoalState.
class LevelManager : public Component,
                     public BoardState,
                     public MatchState,
                     public BattleState,
                     public GoalState {
 public:
  LevelManager() {
    listener = this;
    matchListener = this;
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

  // A new piece in every cell SquaresToFill gives, dropping in from above when falling.
  void GenerateNewItems(bool falling);
  using BoardState::GetPosition;
  Vector2 GetPosition(const Item& item) const;
  // Fills the board for a level start or a reshuffle: old pieces go (quietly while reshuffling),
  // then RegenMatches fills every open cell and recolours until no line is left.
  void ReGenLevel();

  // ---- Match engine (match/, MatchState) ----

  // Row by row from the top, left to right: each existing cell's piece, none where it has none.
  std::vector<Item*> GetItems() const;
  // The ingredients of slot i's kind.
  std::vector<Item*> GetIngredients(int i) const;
  // Every piece of colour p turns into nextType (a striped kind is drawn per piece); with NONE
  // they are also queued in destroyAnyway.
  void SetTypeByColor(int p, ItemsTypes nextType);

  // Line detection.
  // Every line on the board, column by column; also kept in newCombines.
  const std::vector<ItemGroup>& GetMatches(FindSeparating separating, int matches);
  // Whether a horizontal group crosses a vertical line; the crossing piece becomes
  // lastDraggedItem when none is set yet.
  bool CheckExtraPackage(const std::vector<ItemGroup>& rowItems);
  // The line counts of a swap with the bonus its special kinds bring: 0 for two ingredients.
  static int MatchesHere(const Item& moved, const Item& other, int matchesInThisItem,
                         int matchesInNeithborItem);
  // The special piece of an accepted swap, from the line lengths each piece makes where it lands.
  void ChooseSwapSpecialPiece(Item& moved, Item& other, int matchesInThisItem,
                              int matchesInNeithborItem, bool horizontalSwap);
  // The crossing rule: a horizontal line crossed by a vertical one makes lastDraggedItem a
  // package.
  void GiveCrossingPackage();
  // The cascade's rule for one group while no piece of the step carries a special kind: four
  // give a stripe, five or more a colour bomb, to a piece drawn from the group.
  void ChooseCascadeSpecialPiece(const ItemGroup& group);
  // Starts a cascade after a change of the board outside a swap; the delayed form waits 0.2 s.
  void FindMatches();
  Routine FindMatchDelay();

  // Destruction.
  // The 3 x 3 block around a cell, row by row, with clamped lookups: edge pieces repeat.
  std::vector<Item*> GetItemsAround(const Square& square) const;
  // The pieces left, right, above and below, without exceptList's and, unless COLOR is -1, only
  // of that colour.
  std::vector<Item*> GetItemsCross(const Square& square, const std::vector<Item*>& exceptList,
                                   int COLOR) const;
  void StrippedShow(const GameObject& obj, bool horrizontal);
  void StrippedFire(const GameObject& obj);
  // Clears the board column by column outwards from col; the longer sweep starts the cascade.
  void DestroyDoubleBomb(int col);
  Routine DestroyDoubleBombCor(int col);
  Routine DestroyDoubleBombCorBack(int col);
  std::vector<Item*> GetAllExtraItems() const;
  // Every piece but the ingredients, faded out or destroyed without score.
  void DestroyItems(bool withoutEffects);
  bool IsAllDestoyFinished() const;
  void RemoveCoveredPiece(Item& piece) override;

  // Cascade.
  Routine FallingDown();
  bool IsAllItemsFallDown() const;
  // Ingredients standing on the bottom row go into destroyAnyway.
  void CheckIngredient();
  // Per column, the lowest cell that is not NONE.
  std::vector<Square*> GetBottomRow() const;

  // Reshuffle and hints.
  void NoMatches();
  Routine NoMatchesCor();
  Routine RegenMatches(bool onlyFalling);
  void ShowHint();
  void ResetItemCollider();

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
  // On every entry into Playing.
  void showHintInstruction();
  void HideDemoInstruction();
  void HideBombInstruction();
  void HideHintArrow();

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

  int currentLevel = 1;
  int32_t moveID = 0;  // accepted moves on this level

  // The touch lock: while set no drag starts. A running cascade re-asserts it every frame.
  bool dragBlocked = false;
  bool itemIsfalling = false;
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
};

}  // namespace m3
