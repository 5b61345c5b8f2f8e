#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/GameRecord.h"

namespace m3 {

struct GameJob {
  int level = 0;
  int run = 0;
};

// Plays games in one worker process, one at a time.
class GameWorker {
 public:
  virtual ~GameWorker() = default;
  // None, with the reason, when the game went wrong.
  virtual std::optional<GameRecord> Play(const GameJob& job, std::string& error) = 0;
};

struct WorkerResults {
  std::vector<GameRecord> records;  // in the order of the jobs, when there are no faults
  std::vector<std::string> faults;  // a game that went wrong or a worker that died, and why
};

// The game's singletons are the process's, so games run side by side in worker processes:
// `workers` children forked from this one, each making its worker with `makeWorker` and asking for
// the next job as it finishes one, so that levels of unequal length share out evenly. The records
// come back in the order of `jobs` whatever the number of workers. This process plays nothing.
WorkerResults PlayInWorkers(const std::vector<GameJob>& jobs, int workers,
                            const std::function<std::unique_ptr<GameWorker>()>& makeWorker);

}  // namespace m3
