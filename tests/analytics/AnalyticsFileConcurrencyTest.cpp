/*
 * Sends numbered events through a small rotating file, then reads the files back from oldest to
 * newest and expects the numbers without a gap. The limits are set so that neither the queue nor
 * the rotation may discard an event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The game sends while the writer thread writes and rotates: every event reaches a file, whole
// and in order, across the rotations.
TEST(AnalyticsFileConcurrency, EventsSentWhileTheWriterRotatesAllArriveInOrder) {
  constexpr int kEvents = 4000;
  constexpr int kKept = 40;
  test::TempFolder folder;
  {
    // At about 70 bytes a line, 4000 events need some 18 files of 16 KB, well under the 40 kept.
    AnalyticsFile file({.folder = folder.path(),
                        .session = "s",
                        .rotateBytes = 16 * 1024,
                        .keptFiles = kKept,
                        .queueBound = kEvents});
    for (int i = 0; i < kEvents; ++i) {
      file.SendCustomEvent({.name = "Tick", .keys = {{"n", int64_t{i}}}, .level = 1, .time = 0});
      if (i % 500 == 0) file.Flush();
    }
  }
  std::vector<std::string> lines;
  // The highest index is the oldest file; one that does not exist yields no lines.
  for (int index = kKept; index >= 0; --index) {
    std::ifstream in(AnalyticsFile::RotatedPath(folder.path(), index));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), static_cast<size_t>(kEvents));
  // The closing brace keeps 1 from matching 10.
  for (int i = 0; i < kEvents; ++i)
    ASSERT_NE(lines[static_cast<size_t>(i)].find("\"keys\":{\"n\":" + std::to_string(i) + "}"),
              std::string::npos)
        << i << ": " << lines[static_cast<size_t>(i)];
}

}  // namespace
}  // namespace m3
