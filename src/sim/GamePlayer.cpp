#include "sim/GamePlayer.h"

#include <time.h>

#include "bots/Bot.h"
#include "bots/BotPlayer.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "sim/GameSeed.h"

namespace m3 {

namespace {

// A moves level spends one per move and a timed one seconds per move: a level still going after
// these never ends.
constexpr int kMostMoves = 1000;

int64_t ProcessCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

bool GamePlayer::Start(Scenario& scenario, Store& store, int number, std::string& error) const {
  if (!sweep_.boosts) return scenario.Start(number, error);
  // boosts: a player who brings one of each pre-level boost and picks them all
  const std::vector<BoostType> preBoosts{BoostType::Packages, BoostType::Stripes,
                                         BoostType::Colorful_bomb};
  for (const BoostType boost : preBoosts)
    store.SetInt(BoostTypeName(boost), 1);
  std::vector<PreBoostOutcome> picks;
  if (!scenario.StartWithPreBoosts(number, preBoosts, picks, error)) return false;
  for (const PreBoostOutcome& pick : picks) {
    if (pick.picked) continue;
    error = "the level-start menu did not pick " + std::string(BoostTypeName(pick.boost));
    return false;
  }
  return true;
}

GamePlayer::GamePlayer(const Sweep& sweep, const std::filesystem::path& assets)
    : sweep_(sweep), resources_(assets) {}

std::optional<GameRecord> GamePlayer::Play(int number, int run, std::string& error) {
  const int64_t cpuStart = ProcessCpuNanoseconds();
  GameRecord record;
  record.level = number;
  record.run = run;
  record.seed = GameSeed(sweep_.seed, number, run);
  // SQLite's own in-memory database: no file, no locks, nothing left over for the next game.
  Store store(":memory:");
  Scenario scenario(record.seed, Services{.store = &store, .resources = &resources_});
  if (!Start(scenario, store, number, error)) return std::nullopt;
  const std::unique_ptr<Bot> bot = MakeBot(sweep_.bot, BotSeed(record.seed));
  if (!bot) {
    error = "no bot is called '" + sweep_.bot + "'";
    return std::nullopt;
  }
  LevelManager& level = scenario.level();
  record.timed = level.limitType == LIMIT::TIME;
  // The limit as the last move left it: the bonus after a win spends what is left.
  int left = level.Limit;
  BotPlayer player(scenario, *bot);
  const auto afterMove = [&](const SwapOutcome& outcome) {
    if (outcome.accepted) record.cascadeDepths.push_back(static_cast<int>(outcome.steps.size()));
    left = level.Limit;
  };
  if (!player.Play(kMostMoves, afterMove, error)) return std::nullopt;
  record.won = level.gameStatus() == GameState::Win;
  record.stars = record.won ? level.stars : 0;
  record.left = record.won ? left : 0;
  record.score = LevelManager::Score;
  record.reshuffles = scenario.reshuffles();
  record.moves = player.moves();
  record.cpuNanoseconds = ProcessCpuNanoseconds() - cpuStart;
  return record;
}

}  // namespace m3
