/*
 * Hands each line to the registered sinks in the order they were added; LogCapture is such a sink
 * for as long as it exists.
 */
#include "platform/Log.h"

#include <algorithm>

namespace m3 {

std::vector<Log::Entry>& Log::Sinks() {
  static std::vector<Entry> sinks;
  return sinks;
}

void Log::Write(std::string_view line) {
  // A sink may add or remove sinks; walk a copy.
  const auto sinks = Sinks();
  // A sink removed during the walk still gets this line; one added meanwhile starts with the next.
  for (const auto& entry : sinks)
    entry.sink(line);
}

int Log::AddSink(Sink sink) {
  static int nextId = 1;
  Sinks().push_back({nextId, std::move(sink)});
  return nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const Entry& entry) { return entry.id == id; });
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

// The sink holds `this`, so it must be gone before the capture is.
LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view line) const {
  return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace m3
