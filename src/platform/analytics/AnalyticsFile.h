#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace m3 {

// The analytics sink of the desktop game and the tools: one JSON line per event (AnalyticsJson.h)
// appended to "analytics.jsonl" in a folder. The main thread only queues; a writer thread of its
// own writes. At the size limit the file becomes "analytics.1.jsonl" (the older ones move up to
// "analytics.<keptFiles>.jsonl", the oldest is dropped) and a new one starts. When the writer
// falls behind by `queueBound` events, later ones are dropped and counted, and the count is
// written as an "EventsDropped" event once there is room.
class AnalyticsFile : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  struct Options {
    std::filesystem::path folder;
    std::string session;  // written on every line
    uintmax_t rotateBytes = 1024 * 1024;
    int keptFiles = 3;
    size_t queueBound = 4096;
  };

  explicit AnalyticsFile(Options options);
  // Writes what is queued, then stops the writer.
  ~AnalyticsFile() override;
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // O(1) on the main thread. A file that could not be written is logged here, once.
  void SendCustomEvent(AnalyticsEvent event) override;

  // Waits until everything queued so far is written (or failed): for tests and tools.
  void Flush();

  static std::filesystem::path RotatedPath(const std::filesystem::path& folder, int index);

 private:
  void WriterLoop();
  void Write(const std::vector<AnalyticsEvent>& batch, uint64_t dropped, double droppedTime);
  void WriteLine(const std::string& line);
  bool OpenFile();
  void Rotate();
  void Fail(std::string reason);

  const Options options_;
  const std::filesystem::path path_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<AnalyticsEvent> queue_;
  uint64_t dropped_ = 0;
  double lastTime_ = 0;
  uint64_t queued_ = 0;   // events taken in so far, dropped ones counted as taken
  uint64_t handled_ = 0;  // of those, written or given up by the writer
  std::string failure_;   // set by the writer; reported once by the main thread
  bool failureReported_ = false;
  bool stopping_ = false;

  // Writer thread only.
  std::FILE* file_ = nullptr;
  uintmax_t fileSize_ = 0;
  bool failed_ = false;

  std::thread writer_;
};

}  // namespace m3
