#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdTally.h"
#include "ads/SimulatedAds.h"
#include "backend/headless/HeadlessRuntime.h"
#include "progress/BoostType.h"
#include "scenario/SwapOrder.h"

namespace m3 {

class GameObject;
class LevelManager;

// One line the cascade destroyed: its colour and cells as (col, row).
struct CascadeGroup {
  int colour = 0;
  std::vector<std::pair<int, int>> cells;
};

struct SwapOutcome {
  SwapOrder order;
  bool accepted = false;                         // the move counted
  std::vector<std::vector<CascadeGroup>> steps;  // the groups of each cascade step
  std::vector<std::string> invariants;           // broken rules once settled, when checked
};

// A tap on the full energy bar's flash: whether it fired, with the bar's fill and the moves made
// when it was given.
struct FireOutcome {
  bool fired = false;
  float energy = 0;
  int32_t moveID = 0;
};

// shops and the offer to continue: a press on the offer's buy button, whether it was paid (else
// refused: the gems were short), with the gems and the limit after it.
struct ContinueOutcome {
  bool continued = false;
  int gems = 0;
  int32_t limit = 0;
};

// boosts: a pre-level boost's button pressed on the level-start menu, and whether it was picked.
struct PreBoostOutcome {
  BoostType boost = BoostType::None;
  bool picked = false;
  bool shopOpened = false;  // none was left: the boost shop opened, and the runner closed it
};

// ad networks: a video watched from a shop ("lives", "gems" or "coins"): whether a video was
// shown and whether it paid.
struct VideoOutcome {
  std::string shop;
  bool shown = false;
  bool granted = false;
};

// boosts: a press on a boost bar button, with the stored count before and after and the boost
// armed after it.
struct BoostOutcome {
  BoostType boost = BoostType::None;
  int countBefore = 0;
  int countAfter = 0;
  BoostType armed = BoostType::None;
  bool shopOpened = false;  // none was left: the boost shop opened, and the runner closed it
};

// boosts: a tap on a piece, with the boost armed before and after it.
struct TapOutcome {
  SwapOrder cell;
  BoostType armedBefore = BoostType::None;
  BoostType armedAfter = BoostType::None;
};

// How full the energy bar is.
float EnergyFill(const LevelManager& level);

// A level played headless: built, filled and slid in as a level starts, then moved by real
// drags through the input step and the drag step, each move run until the board settles.
class Scenario {
 public:
  // `services` give the level its progress store and the level files; the ad networks of our own
  // never fill unless `ads` says otherwise.
  Scenario(uint64_t seed, Services services, std::optional<SimulatedAdsSettings> ads = {});
  // A view of a level another world plays (the desktop game's), for a bot to read: it builds no
  // scene and plays nothing of its own.
  explicit Scenario(LevelManager& playing);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  LevelManager& level() { return *level_; }

  // Opens level `number` from the level files the way a level opened for testing starts and, as
  // the pre-play popup's close would, builds it; runs until it can be played. False with the
  // reason in `error`.
  bool Start(int number, std::string& error);
  // boosts: the same through the level-start menu, as a player opens the level from the map,
  // pressing the buttons of `preBoosts` there before "Play".
  bool StartWithPreBoosts(int number, const std::vector<BoostType>& preBoosts,
                          std::vector<PreBoostOutcome>& picks, std::string& error);
  // Keeps the level from ending: a limit and goals out of reach, for long runs of moves.
  void MakeEndless();
  // The level was won (its bonus may still run) or lost (or waits on the offer to continue): no
  // more moves.
  bool Ended() const;
  // The level's result stands: Win or GameOver.
  bool HasResult() const;
  // Runs the clock until the level has its result: through the end-of-level bonus to Win, or at
  // the offer to continue presses its give-up button, which leads to GameOver. False with the
  // reason when the level still waits on a move, when there is no give-up button, or when no
  // result comes.
  bool RunToResult(std::string& error);
  // Presses on the piece at the order's cell, drags it half a cell towards the direction and
  // releases; none, with the reason, when the board does not settle.
  std::optional<SwapOutcome> Swap(const SwapOrder& order, bool checkInvariants, std::string& error);
  // Runs on until the pieces in the air have landed, so that the goals count them, or the level
  // has ended. False with the reason when they have not within a minute.
  bool RunUntilLanded(std::string& error);
  // The move the possible-move search finds, played as a swap; when there is none the run waits
  // for the opponent's reshuffle, counted in reshuffles(). None with the reason in `error` when
  // something went wrong, and none with `error` left empty when the level ended while its board
  // waited for the reshuffle (Ended() then holds).
  std::optional<SwapOutcome> SearchedMove(bool checkInvariants, std::string& error);
  // Boards without a move the game's opponent had reshuffled.
  int reshuffles() const;
  // Once the pieces in the air have landed and the bar has stopped filling, taps the flash of the
  // full energy bar as a player would and runs until the throws have landed and input is free
  // again; refused, not tapped, while the bar is not full or the level is not in play. None, with
  // the reason, when the bar or the board does not settle.
  std::optional<FireOutcome> Fire(std::string& error);
  // shops and the offer to continue: at the offer, once its countdown holds, presses its buy
  // button; paid, runs until the offer has closed and the board is still; refused, closes the gem
  // shop that opened and leaves the offer up. None, with the reason, when the level waits on no
  // offer or the offer does not answer.
  std::optional<ContinueOutcome> Continue(std::string& error);
  // boosts: presses the boost bar's button as a player would and runs until the board is ready
  // again; none, with the reason, when there is no such button shown or the board does not settle.
  std::optional<BoostOutcome> UseBoost(BoostType boost, std::string& error);
  // boosts: a tap on the piece at the cell, then until the board is ready again.
  std::optional<TapOutcome> Tap(const SwapOrder& cell, std::string& error);
  // Searched moves the swap refused, each replaced by another swap that lines up.
  int refusedSearchMoves() const { return refusedSearchMoves_; }

 private:
  // Until the board is ready for a move, or the level has ended and the swap on `swapped` (if
  // any) has finished sliding, so that its outcome is known.
  bool RunUntilSettled(SwapOutcome* outcome, std::string& error,
                       std::optional<SwapOrder> swapped = std::nullopt);
  bool GiveUp(std::string& error);
  // Until the board is ready for a move or the level has ended.
  bool RunUntilReady(std::string& error);
  // A press and release on a shown button, through the interface's input step; false when there
  // is no such button.
  bool Press(const GameObject* button);
  // Closes the first-time screens with their buttons, as a player reading them would.
  void CloseInstructions();
  // boosts: the boost shop a press opened (none of the boost was left) closed again, buying
  // nothing, as a player who only looks; false when no shop opened.
  bool CloseBoostShop();

  HeadlessRuntime runtime_;
  // ad networks: the house ads are closed as a player in a hurry would, an interstitial as soon as
  // its close button shows and a rewarded video once it has run to its end
  std::unique_ptr<SimulatedAds> ads_;
  void WatchAds();

 public:
  // ad networks: what the ads showed and paid so far
  AdTally adTally() const;
  // Runs on from a result through the ad step after it, until its interstitial is closed.
  bool RunThroughAdStep(std::string& error);
  // Opens the shop, presses its video button, watches to the end and closes what the reward
  // opened.
  std::optional<VideoOutcome> WatchVideo(const std::string& shop, std::string& error);

 private:
  LevelManager* level_ = nullptr;
  bool ownsScene_ = true;
  int refusedSearchMoves_ = 0;
};

}  // namespace m3
