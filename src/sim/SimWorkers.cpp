/*
 * Forks worker processes and feeds them games over pipes. Pool::Start makes two pipes and a child
 * for each worker and hands out the first jobs; Run then waits for messages, Read cuts them into
 * lines, Take stores the record or fault of each and HandOut sends the next index. A worker holds
 * at most one job, so its answer belongs to Worker::current. Closing the job pipe tells a worker
 * to finish, and the end of its result pipe leads to Ended, which collects the process.
 */
#include "sim/SimWorkers.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>

#include "platform/PipeBytes.h"

namespace m3 {

namespace {

// What a worker sends for each job, a line in the order of the jobs it was given:
// "ok CPU_NS GAME_LINE" or "fault REASON".
std::string OkMessage(const GameRecord& record) {
  return fmt::format("ok {} {}\n", record.cpuNanoseconds, GameLine(record));
}

// A line break inside the reason would split the message in two, and the second part would be
// taken for the answer to the next job.
std::string FaultMessage(std::string reason) {
  for (char& c : reason)
    if (c == '\n') c = ' ';
  return "fault " + reason + "\n";
}

// The child has its own copy of the jobs from the fork, so an index is enough to name one. The
// loop ends when ReadAll fails, as it does once the parent has closed the job pipe.
[[noreturn]] void RunWorker(int jobsIn, int resultsOut, const std::vector<GameJob>& jobs,
                            const std::function<std::unique_ptr<GameWorker>()>& makeWorker) {
  const std::unique_ptr<GameWorker> worker = makeWorker();
  int64_t job = 0;
  while (ReadAll(jobsIn, &job, sizeof job)) {
    std::string error;
    const std::optional<GameRecord> record = worker->Play(jobs[static_cast<size_t>(job)], error);
    const std::string message = record ? OkMessage(*record) : FaultMessage(error);
    if (!WriteAll(resultsOut, message.data(), message.size())) _exit(1);
  }
  // No destructors nor exit handlers of the parent's: they are not this process's to run.
  _exit(0);
}

struct Worker {
  pid_t pid = -1;
  int jobsOut = -1;    // the job indexes, 8 bytes each; closed when there are no more
  int resultsIn = -1;  // its messages
  int64_t current = -1;
  std::string pending;  // a message not yet whole
};

std::string Describe(const GameJob& job) {
  return fmt::format("level {} run {}", job.level, job.run);
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status))
    return fmt::format("was killed by signal {} ({})", WTERMSIG(status),
                       strsignal(WTERMSIG(status)));
  if (WIFEXITED(status)) return fmt::format("exited with status {}", WEXITSTATUS(status));
  return "stopped";
}

class Pool {
 public:
  Pool(const std::vector<GameJob>& jobs, WorkerResults& results)
      : jobs_(jobs), results_(results), records_(jobs.size()) {}

  bool Start(int count, const std::function<std::unique_ptr<GameWorker>()>& makeWorker) {
    // Text still in the buffers would be copied into the children by fork and could be printed
    // more than once.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (int i = 0; i < count; ++i) {
      int jobsPipe[2];
      int resultsPipe[2];
      if (pipe(jobsPipe) != 0) return Failed("cannot make a pipe");
      if (pipe(resultsPipe) != 0) {
        close(jobsPipe[0]);
        close(jobsPipe[1]);
        return Failed("cannot make a pipe");
      }
      const pid_t pid = fork();
      if (pid < 0) {
        for (int fd : {jobsPipe[0], jobsPipe[1], resultsPipe[0], resultsPipe[1]})
          close(fd);
        return Failed("cannot start a worker process");
      }
      if (pid == 0) {
        // Fork also copies the parent's ends of the earlier workers' pipes. If this child kept a
        // copy of jobsOut open, that worker would not see its job pipe close, and the parent would
        // go on waiting for it to end.
        for (const Worker& other : workers_) {
          close(other.jobsOut);
          close(other.resultsIn);
        }
        close(jobsPipe[1]);
        close(resultsPipe[0]);
        RunWorker(jobsPipe[0], resultsPipe[1], jobs_, makeWorker);
      }
      close(jobsPipe[0]);
      close(resultsPipe[1]);
      Worker& worker = workers_.emplace_back();
      worker.pid = pid;
      worker.jobsOut = jobsPipe[1];
      worker.resultsIn = resultsPipe[0];
    }
    // Jobs go out only after every fork has succeeded, so that Stop ends workers that have no game
    // in hand.
    for (Worker& worker : workers_)
      HandOut(worker);
    return true;
  }

  void Run() {
    std::vector<pollfd> fds;
    std::vector<Worker*> polled;
    for (;;) {
      fds.clear();
      polled.clear();
      for (Worker& worker : workers_) {
        if (worker.resultsIn < 0) continue;
        fds.push_back({worker.resultsIn, POLLIN, 0});
        polled.push_back(&worker);
      }
      if (fds.empty()) break;
      if (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        Failed("cannot wait for the workers");
        break;
      }
      // Hang-ups count as well as data: the read that follows then returns 0 and leads to Ended.
      for (size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0) Read(*polled[i]);
    }
    for (size_t job = next_; job < jobs_.size(); ++job)
      results_.faults.push_back(Describe(jobs_[job]) + " was not played: no worker was left");
    // records_ has a slot for each job, so walking it gives the order of the jobs however the
    // games finished; a game that went wrong left its slot empty and is passed over.
    for (size_t job = 0; job < jobs_.size(); ++job)
      if (records_[job]) results_.records.push_back(std::move(*records_[job]));
  }

  // Ends the workers still running after a failure to start them all.
  void Stop() {
    for (Worker& worker : workers_) {
      if (worker.jobsOut >= 0) close(worker.jobsOut);
      if (worker.resultsIn >= 0) close(worker.resultsIn);
      int status = 0;
      waitpid(worker.pid, &status, 0);
      worker.jobsOut = worker.resultsIn = -1;
    }
  }

 private:
  bool Failed(std::string reason) {
    results_.faults.push_back(fmt::format("sim: {}: {}", reason, strerror(errno)));
    return false;
  }

  // next_ moves on only after a successful write, so a job that could not be sent goes to the next
  // worker that asks.
  void HandOut(Worker& worker) {
    worker.current = -1;
    if (worker.jobsOut < 0) return;
    if (next_ < jobs_.size()) {
      const int64_t job = static_cast<int64_t>(next_);
      if (WriteAll(worker.jobsOut, &job, sizeof job)) {
        worker.current = job;
        ++next_;
        return;
      }
    }
    close(worker.jobsOut);  // no more jobs, or the worker is gone: it ends
    worker.jobsOut = -1;
  }

  // One read for each wake-up, since a second could block while other workers wait. A read may
  // bring part of a line or several lines: whole ones go to Take, and the rest stays in pending.
  void Read(Worker& worker) {
    char buffer[65536];
    const ssize_t got = read(worker.resultsIn, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      Ended(worker);
      return;
    }
    worker.pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
      Take(worker, std::string_view(worker.pending).substr(0, end));
      worker.pending.erase(0, end + 1);
    }
  }

  // The message points into worker.pending, so Read erases the line only after this returns. A
  // fault uses up its job: the game is reported, not played again, and the worker gets the next
  // one.
  void Take(Worker& worker, std::string_view message) {
    const int64_t job = worker.current;
    if (job < 0) {
      results_.faults.push_back(fmt::format("a worker sent '{}' with no game to play", message));
      return;
    }
    const GameJob& game = jobs_[static_cast<size_t>(job)];
    constexpr std::string_view kFault = "fault ", kOk = "ok ";
    if (message.starts_with(kFault)) {
      results_.faults.push_back(
          fmt::format("{}: {}", Describe(game), message.substr(kFault.size())));
    } else {
      // In "ok 1500 LINE" the search starts at 3 and finds the space at 7, so the time is read
      // from 3 up to 7 and the record from 8 on.
      const size_t space = message.find(' ', kOk.size());
      int64_t cpu = 0;
      const bool ok =
          message.starts_with(kOk) && space != std::string_view::npos &&
          std::from_chars(message.data() + kOk.size(), message.data() + space, cpu).ec ==
              std::errc();
      std::string error = ok ? "" : "no record";
      std::optional<GameRecord> record =
          ok ? ParseGameLine(message.substr(space + 1), error) : std::nullopt;
      if (!record) {
        results_.faults.push_back(
            fmt::format("{}: the worker's record is garbled: {}", Describe(game), error));
      } else {
        record->cpuNanoseconds = cpu;
        records_[static_cast<size_t>(job)] = std::move(record);
      }
    }
    HandOut(worker);
  }

  // Both pipes are closed before waitpid, so that a worker still waiting for a job can end instead
  // of holding up the parent.
  void Ended(Worker& worker) {
    close(worker.resultsIn);
    worker.resultsIn = -1;
    if (worker.jobsOut >= 0) close(worker.jobsOut);
    worker.jobsOut = -1;
    int status = 0;
    waitpid(worker.pid, &status, 0);
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Leaving with a job in hand is a fault even with status 0, because that game has no answer.
    if (worker.current >= 0)
      results_.faults.push_back(fmt::format("the worker playing {} {}",
                                            Describe(jobs_[static_cast<size_t>(worker.current)]),
                                            HowItEnded(status)));
    else if (!clean)
      results_.faults.push_back(fmt::format("a worker {} between games", HowItEnded(status)));
    worker.current = -1;
  }

  const std::vector<GameJob>& jobs_;
  WorkerResults& results_;
  std::vector<std::optional<GameRecord>> records_;
  std::vector<Worker> workers_;
  size_t next_ = 0;
};

// A write to a worker that has died must fail rather than end this process.
class IgnoreBrokenPipes {
 public:
  IgnoreBrokenPipes() {
    sigaction(SIGPIPE, nullptr, &previous_);
    signal(SIGPIPE, SIG_IGN);
  }
  ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

}  // namespace

WorkerResults PlayInWorkers(const std::vector<GameJob>& jobs, int workers,
                            const std::function<std::unique_ptr<GameWorker>()>& makeWorker) {
  WorkerResults results;
  if (jobs.empty()) return results;
  const IgnoreBrokenPipes ignore;
  Pool pool(jobs, results);
  // No more workers than jobs and at least one: 8 workers for 3 jobs become 3, and 0 become 1.
  const int count = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
  if (!pool.Start(count, makeWorker)) {
    pool.Stop();
    return results;
  }
  pool.Run();
  return results;
}

}  // namespace m3
