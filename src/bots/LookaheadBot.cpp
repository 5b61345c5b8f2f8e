#include "bots/LookaheadBot.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "bots/LookaheadProgress.h"
#include "platform/PipeBytes.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

// A copy plays its cascade in a few milliseconds, too many for every swap of a board (often 40 or
// more) within a move's 20 ms: the goal bot's best few are tried, all at once, each on a core.
constexpr size_t kMostTried = 8;
constexpr size_t kAtOnce = 8;
constexpr double kWorst = std::numeric_limits<double>::lowest();
// A copy's cascade takes milliseconds; one still playing after this never ends.
constexpr std::chrono::seconds kChildTimeout{30};

struct Child {
  size_t candidate = 0;
  pid_t pid = -1;
  int scoreFd = -1;  // the pipe's read end
};

// The child's whole life: it leaves through _exit, so no destructor, exit handler or stream
// flush of the parent's runs in it.
[[noreturn]] void PlayInChild(Scenario& scenario, const SwapOrder& order, uint64_t refillSeed,
                              const GoalStanding& before, int scoreFd) {
  double score = kWorst;
  try {
    // What the game says on standard output or error is the parent's to say.
    if (const int nothing = open("/dev/null", O_WRONLY); nothing >= 0) {
      dup2(nothing, STDOUT_FILENO);
      dup2(nothing, STDERR_FILENO);
    }
    World& world = scenario.level().world();
    // The ad networks' threads stayed behind in the parent: what the level asks of them now is
    // never answered, so no frame may wait for it.
    world.mainThread().SetWaitForPromises(false);
    world.random().Seed(refillSeed);
    std::string error;
    const std::optional<SwapOutcome> outcome = scenario.Swap(order, false, error);
    if (outcome && outcome->accepted && (scenario.Ended() || scenario.RunUntilLanded(error)))
      score = LookaheadProgress(scenario.level(), before);
  } catch (...) {
    score = kWorst;
  }
  _exit(WriteAll(scoreFd, &score, sizeof score) ? 0 : 1);
}

std::optional<Child> Spawn(Scenario& scenario, size_t candidate, const SwapOrder& order,
                           uint64_t refillSeed, const GoalStanding& before) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    PlayInChild(scenario, order, refillSeed, before, fds[1]);
  }
  // Only the child may hold the write end, so that its death ends the read.
  close(fds[1]);
  return Child{candidate, pid, fds[0]};
}

// The child's score; the worst when it died, wrote no whole score or hung (a lock held at the fork
// by a thread it does not have, say), which it is killed for.
double Reap(const Child& child) {
  double score = 0;
  size_t got = 0;
  bool hung = false;
  auto* bytes = reinterpret_cast<char*>(&score);
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeout;
  while (got < sizeof score) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{child.scoreFd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) hung = true;
    if (polled <= 0) break;
    const ssize_t read = ::read(child.scoreFd, bytes + got, sizeof score - got);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<size_t>(read);
  }
  close(child.scoreFd);
  if (hung) kill(child.pid, SIGKILL);
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return exited && got == sizeof score ? score : kWorst;
}

}  // namespace

std::vector<SwapOrder> LookaheadBot::Choose(Scenario& scenario) {
  std::vector<SwapOrder> candidates = fallback_.Choose(scenario);
  // A refill seed is drawn for every move, whatever it offers, so that the draws follow the moves.
  const uint64_t moveSeed = random_();
  if (candidates.size() <= 1) return candidates;

  const size_t tried = std::min(candidates.size(), kMostTried);
  const GoalStanding before = TakeStanding(scenario.level());
  std::vector<double> scores(tried, kWorst);
  std::deque<Child> running;
  bool forkFailed = false;
  for (size_t next = 0; next < tried || !running.empty();) {
    while (!forkFailed && next < tried && running.size() < kAtOnce) {
      std::optional<Child> child =
          Spawn(scenario, next, candidates[next], SplitMix64(moveSeed + next), before);
      if (!child) {
        forkFailed = true;
        break;
      }
      running.push_back(*child);
      ++next;
    }
    if (running.empty()) break;
    scores[running.front().candidate] = Reap(running.front());
    running.pop_front();
  }
  if (forkFailed) return candidates;

  // The tried swaps by their score, equal ones in the goal bot's order; then the untried ones; the
  // ones the game refused, or whose child died, last.
  std::vector<size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(tried),
                   [&](size_t a, size_t b) { return scores[a] > scores[b]; });
  std::stable_partition(order.begin(), order.end(),
                        [&](size_t i) { return i >= tried || scores[i] > kWorst; });
  std::vector<SwapOrder> orders;
  for (size_t i : order)
    orders.push_back(std::move(candidates[i]));
  return orders;
}

}  // namespace m3
