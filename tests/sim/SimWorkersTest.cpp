/*
 * Jobs are handed to worker processes, and the tests check that records come back complete, in job
 * order, and that failures are reported beside them. A scripted worker stands in for the game: it
 * answers at once, returns an error or kills its own process, depending on the level. Each record
 * carries the id of the process that made it, which shows where the job ran. A failed job adds a
 * fault and no record, so the two lists together account for the jobs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimWorkers.h"

namespace m3 {
namespace {

// Plays nothing: a record of the job, the score telling the worker that made it; level 99 is a
// game that goes wrong and level 666 one that takes the worker down.
class ScriptedWorker : public GameWorker {
 public:
  std::optional<GameRecord> Play(const GameJob& job, std::string& error) override {
    if (job.level == 99) {
      // The line break is there on purpose: the reported fault has to come out on one line, with a
      // space in its place.
      error = "the board did not settle\nafter 10 s";
      return std::nullopt;
    }
    // SIGKILL cannot be caught, so the worker vanishes without sending an answer and the parent
    // has to notice by itself.
    if (job.level == 666) raise(SIGKILL);
    GameRecord record;
    record.level = job.level;
    record.run = job.run;
    record.score = getpid();
    // The depths carry the run number, so a list that comes back with the wrong job is caught. Two
    // depths go with the two moves below.
    record.cascadeDepths = {job.run, 1};
    record.moves = 2;
    record.cpuNanoseconds = 1000 + job.run;
    return record;
  }
};

std::vector<GameJob> Jobs(std::vector<int> levels, int runs) {
  std::vector<GameJob> jobs;
  for (int level : levels)
    for (int run = 1; run <= runs; ++run)
      jobs.push_back({level, run});
  return jobs;
}

WorkerResults Play(const std::vector<GameJob>& jobs, int workers) {
  return PlayInWorkers(jobs, workers, [] { return std::make_unique<ScriptedWorker>(); });
}

TEST(PlayInWorkers, GivesTheRecordsInTheOrderOfTheJobsOnAnyNumberOfWorkers) {
  const std::vector<GameJob> jobs = Jobs({1, 2, 3}, 7);
  // 21 jobs run on one worker, on several, and on more workers than there are jobs.
  for (int workers : {1, 4, 40}) {
    const WorkerResults results = Play(jobs, workers);
    EXPECT_TRUE(results.faults.empty()) << workers << " workers";
    ASSERT_EQ(results.records.size(), jobs.size()) << workers << " workers";
    std::vector<int> pids;
    for (size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(results.records[i].level, jobs[i].level);
      EXPECT_EQ(results.records[i].run, jobs[i].run);
      EXPECT_EQ(results.records[i].cascadeDepths, (std::vector<int>{jobs[i].run, 1}));
      EXPECT_EQ(results.records[i].cpuNanoseconds, 1000 + jobs[i].run);
      EXPECT_NE(results.records[i].score, getpid()) << "played in this process";
      pids.push_back(static_cast<int>(results.records[i].score));
    }
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    // The ids are sorted first because unique drops only neighbouring repeats. The count is an
    // upper bound: a quick worker may take jobs that another never gets to. With 40 workers and 21
    // jobs it is at most 21.
    EXPECT_LE(pids.size(), static_cast<size_t>(std::min<int>(workers, jobs.size())));
  }
}

TEST(PlayInWorkers, ReportsAGameThatWentWrongAndPlaysTheRest) {
  WorkerResults results = Play(Jobs({1, 99, 2}, 2), 2);
  // Which worker reports first is a matter of timing, so the faults are sorted before they are
  // compared.
  std::sort(results.faults.begin(), results.faults.end());
  EXPECT_EQ(results.faults,
            (std::vector<std::string>{"level 99 run 1: the board did not settle after 10 s",
                                      "level 99 run 2: the board did not settle after 10 s"}));
  EXPECT_EQ(results.records.size(), 4u);
}

TEST(PlayInWorkers, ReportsTheGameOfAWorkerThatDied) {
  const WorkerResults results = Play(Jobs({1, 666, 2}, 1), 1);
  ASSERT_FALSE(results.faults.empty());
  // The wording for the signal comes from the system and may differ between platforms, so it is
  // looked up rather than written out.
  EXPECT_EQ(results.faults.front(), "the worker playing level 666 run 1 was killed by signal 9 (" +
                                        std::string(strsignal(SIGKILL)) + ")");
  // the only worker is gone: what it had not played yet is said, not counted
  EXPECT_EQ(results.faults.back(), "level 2 run 1 was not played: no worker was left");
  EXPECT_EQ(results.records.size(), 1u);
}

TEST(PlayInWorkers, OtherWorkersPlayOnWhenOneDies) {
  std::vector<GameJob> jobs = Jobs({1, 2, 3}, 3);
  // The deadly job goes in after level 1's three runs. One worker dies on it and the other two
  // finish the remaining games, so nine records and a single fault are left.
  jobs.insert(jobs.begin() + 3, GameJob{666, 1});
  const WorkerResults results = Play(jobs, 3);
  ASSERT_EQ(results.faults.size(), 1u);
  EXPECT_EQ(results.faults.front().rfind("the worker playing level 666 run 1 was killed", 0), 0u);
  EXPECT_EQ(results.records.size(), 9u);
}

}  // namespace
}  // namespace m3
