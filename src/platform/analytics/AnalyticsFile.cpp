/*
 * Takes events from the game's thread into a bounded queue and appends them to a file from a
 * second thread. SendCustomEvent, Flush and the destructor meet WriterLoop under mutex_, which
 * guards the queue and its counters; the file handle, its size and failed_ belong to the writer
 * until it is joined. WriterLoop takes the whole queue at once and writes it with the lock
 * released, through Write and WriteLine, which opens or rotates the file when needed. An error
 * ends in Fail, and the next SendCustomEvent logs its reason.
 */
#include "platform/analytics/AnalyticsFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/analytics/AnalyticsJson.h"

namespace m3 {

AnalyticsFile::AnalyticsFile(Options options)
    : options_(std::move(options)), path_(options_.folder / kFileName) {
  // Started in the body, when the members the loop uses are all initialised.
  writer_ = std::thread([this] { WriterLoop(); });
}

AnalyticsFile::~AnalyticsFile() {
  {
    // Set under the lock, so the writer cannot check its condition, miss the change and then sleep
    // through the notify. It still writes what is queued before it returns.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
  if (file_) std::fclose(file_);
}

std::filesystem::path AnalyticsFile::RotatedPath(const std::filesystem::path& folder, int index) {
  return index == 0 ? folder / kFileName : folder / fmt::format("analytics.{}.jsonl", index);
}

void AnalyticsFile::SendCustomEvent(AnalyticsEvent event) {
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    ++queued_;
    lastTime_ = event.time;
    // A dropped event counts as handled at once, because the writer will never see it in a batch.
    if (queue_.size() >= options_.queueBound) {
      ++dropped_;
      ++handled_;
    } else {
      queue_.push_back(std::move(event));
    }
    if (!failure_.empty() && !failureReported_) {
      failureReported_ = true;
      failure = failure_;
    }
  }
  wake_.notify_one();
  if (!failure.empty()) Log::Write(fmt::format("AN - analytics are not written: {}", failure));
}

void AnalyticsFile::Flush() {
  std::unique_lock lock(mutex_);
  const uint64_t target = queued_;
  written_.wait(lock, [&] { return handled_ >= target && dropped_ == 0; });
}

void AnalyticsFile::WriterLoop() {
  std::vector<AnalyticsEvent> batch;
  for (;;) {
    uint64_t dropped = 0;
    double droppedTime = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || dropped_ > 0; });
      if (queue_.empty() && dropped_ == 0) return;  // stopping, with nothing left
      // The batch must be empty here, or the swap would put written events back in the queue.
      batch.swap(queue_);
      dropped = std::exchange(dropped_, 0);
      droppedTime = lastTime_;
    }
    Write(batch, dropped, droppedTime);
    {
      std::lock_guard lock(mutex_);
      // Added after the write and also after a failure, so Flush never waits for a file that
      // cannot be written.
      handled_ += batch.size();
    }
    written_.notify_all();
    batch.clear();
  }
}

void AnalyticsFile::Write(const std::vector<AnalyticsEvent>& batch, uint64_t dropped,
                          double droppedTime) {
  for (const AnalyticsEvent& event : batch)
    WriteLine(AnalyticsJsonLine(event, options_.session));
  if (dropped > 0) {
    AnalyticsEvent lost{.name = "EventsDropped",
                        .keys = {{"count", static_cast<int64_t>(dropped)}},
                        .time = droppedTime};
    WriteLine(AnalyticsJsonLine(lost, options_.session));
  }
  if (file_ && std::fflush(file_) != 0)
    Fail(fmt::format("{}: {}", path_.string(), std::strerror(errno)));
}

void AnalyticsFile::WriteLine(const std::string& line) {
  if (failed_) return;
  // An empty file is not rotated, so a line longer than the limit still gets written. With a limit
  // of 1000, a size of 950 and a 60-byte line, 950 + 60 + 1 = 1011 rotates first.
  if (file_ && fileSize_ > 0 && fileSize_ + line.size() + 1 > options_.rotateBytes) Rotate();
  if (!file_ && !OpenFile()) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF) {
    Fail(fmt::format("{}: {}", path_.string(), std::strerror(errno)));
    return;
  }
  fileSize_ += line.size() + 1;
}

bool AnalyticsFile::OpenFile() {
  std::error_code error;
  if (std::filesystem::exists(path_, error) && !std::filesystem::is_regular_file(path_, error)) {
    Fail(fmt::format("{} is not a plain file", path_.string()));
    return false;
  }
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    Fail(fmt::format("{}: {}", path_.string(), std::strerror(errno)));
    return false;
  }
  const auto size = std::filesystem::file_size(path_, error);
  fileSize_ = error ? 0 : size;
  return true;
}

void AnalyticsFile::Rotate() {
  // Closed before the renames, since Windows may refuse to rename an open file.
  std::fclose(file_);
  file_ = nullptr;
  std::error_code error;
  std::filesystem::remove(RotatedPath(options_.folder, options_.keptFiles), error);
  // Highest index first, so no rename lands on a file not yet moved: with keptFiles 3, 2 becomes
  // 3, 1 becomes 2 and 0 becomes 1. Errors are ignored because some of the files may not exist
  // yet.
  for (int index = options_.keptFiles - 1; index >= 0; --index)
    std::filesystem::rename(RotatedPath(options_.folder, index),
                            RotatedPath(options_.folder, index + 1), error);
}

// Once failed, the sink writes nothing more this run: the game goes on as if it had none.
void AnalyticsFile::Fail(std::string reason) {
  failed_ = true;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // Takes mutex_ itself, so it must be called without it; WriterLoop releases it before Write.
  std::lock_guard lock(mutex_);
  if (failure_.empty()) failure_ = std::move(reason);
}

}  // namespace m3
