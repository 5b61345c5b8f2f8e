#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bots/Bot.h"
#include "bots/BotPlayer.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {
namespace {

// Level 4 asks for blocks: every bot's choice reads the goal. Made endless, it plays its moves
// without the end-of-level bonus.
constexpr int kLevel = 4;
constexpr int kMoves = 20;

double Seconds(timespec time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The CPU this process and its children (the lookahead's copies, once reaped) have used.
double CpuSeconds() {
  timespec own{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](timeval time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  };
  return Seconds(own) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Times each choice of the bot it passes the choosing to.
class TimedBot : public Bot {
 public:
  explicit TimedBot(Bot& bot) : bot_(bot) {}
  std::vector<SwapOrder> Choose(Scenario& scenario) override {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    std::vector<SwapOrder> orders = bot_.Choose(scenario);
    cpu += CpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++choices;
    return orders;
  }
  double wall = 0;
  double cpu = 0;
  int choices = 0;

 private:
  Bot& bot_;
};

// Twenty moves of the level with one bot, a new game seed each: the CPU per accepted move (its
// choice, the swap and the cascade), and of the choice alone its wall time and CPU, the
// lookahead's children included. Building the scene is left out.
void BM_BotMove(benchmark::State& state) {
  const std::string_view name = BotNames()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  Resources levels(std::string(MATCH3_SOURCE_DIR) + "/assets");
  uint64_t seed = 0;
  double moves = 0;
  double gameCpu = 0;
  double chooseWall = 0;
  double chooseCpu = 0;
  int choices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++seed;
    auto scenario =
        std::make_unique<Scenario>(seed, Services{.store = &store, .resources = &levels});
    const std::unique_ptr<Bot> bot = MakeBot(name, seed);
    TimedBot timed(*bot);
    BotPlayer player(*scenario, timed);
    std::string error;
    if (!scenario->Start(kLevel, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    scenario->MakeEndless();
    state.ResumeTiming();
    const double cpuStart = CpuSeconds();
    for (int move = 0; move < kMoves; ++move)
      if (!player.Move(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    gameCpu += CpuSeconds() - cpuStart;
    moves += player.moves();
    chooseWall += timed.wall;
    chooseCpu += timed.cpu;
    choices += timed.choices;
    state.PauseTiming();
    scenario.reset();
    state.ResumeTiming();
  }
  state.counters["cpu_ms_per_move"] = benchmark::Counter(gameCpu * 1e3 / moves);
  state.counters["choice_wall_ms"] = benchmark::Counter(chooseWall * 1e3 / choices);
  state.counters["choice_cpu_ms"] = benchmark::Counter(chooseCpu * 1e3 / choices);
}
BENCHMARK(BM_BotMove)
    ->DenseRange(0, static_cast<int64_t>(BotNames().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace m3
