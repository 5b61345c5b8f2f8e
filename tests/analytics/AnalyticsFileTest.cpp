/*
 * Checks the analytics output at two levels: the JSON text of a single event, and the file that
 * collects such lines. The file tests send events, then either flush or let the AnalyticsFile end
 * before reading, because the lines are on disk only after that. They cover appending, rotation, a
 * full queue and a path that cannot be written. Expected lines are mostly built with the same JSON
 * function, whose exact format the value tests pin down.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/analytics/AnalyticsFile.h"
#include "platform/analytics/AnalyticsJson.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The level is also written as the key "n", so events with different levels give different lines.
AnalyticsEvent Event(std::string name, int level = 1, double time = 0) {
  return {.name = std::move(name), .keys = {{"n", int64_t{level}}}, .level = level, .time = time};
}

struct JsonCase {
  const char* name;
  AnalyticsValue value;
  const char* json;
};

// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const JsonCase& c, std::ostream* out) {
  *out << c.name;
}

class AnalyticsJsonValueTest : public ::testing::TestWithParam<JsonCase> {};

// The event sets no level, and the expected line has no "level" entry. An unset time is written as
// 0.000.
TEST_P(AnalyticsJsonValueTest, WritesTheValueAsValidJson) {
  const AnalyticsEvent event{.name = "E", .keys = {{"k", GetParam().value}}};
  EXPECT_EQ(AnalyticsJsonLine(event, "s"), std::string("{\"event\":\"E\",\"keys\":{\"k\":") +
                                               GetParam().json +
                                               "},\"session\":\"s\",\"time\":0.000}");
}

INSTANTIATE_TEST_SUITE_P(
    Values, AnalyticsJsonValueTest,
    ::testing::Values(
        JsonCase{"Integer", int64_t{-42}, "-42"}, JsonCase{"Real", 0.25, "0.25"},
        JsonCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "null"},
        JsonCase{"True", true, "true"},
        JsonCase{"QuotesAndBackslash", std::string("say \"hi\" \\o/"), R"("say \"hi\" \\o/")"},
        JsonCase{"LineBreaksAndControls", std::string("a\nb\r\tc\x01"), R"("a\nb\r\tc\u0001")"},
        JsonCase{"NonAsciiKept",
                 std::string("Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x98\x85 \xF0\x9F\x8E\xAE"),
                 "\"Gr\xC3\xBC\xC3\x9F"
                 "e \xE2\x98\x85 \xF0\x9F\x8E\xAE\""},
        JsonCase{"BrokenUtf8Replaced", std::string("a\xC3(\xED\xA0\x80\xFF"),
                 R"("a\ufffd(\ufffd\ufffd\ufffd\ufffd")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsJsonTest, KeepsTheKeysInOrderWithTheLevelSessionAndTime) {
  const AnalyticsEvent event{.name = "LevelComplete",
                             .keys = {{"number", int64_t{7}}, {"score", int64_t{300}}},
                             .level = 7,
                             .time = 12.5};
  EXPECT_EQ(AnalyticsJsonLine(event, "play-seed-1"),
            R"({"event":"LevelComplete","keys":{"number":7,"score":300},"level":7,)"
            R"("session":"play-seed-1","time":12.500})");
}

TEST(AnalyticsFileTest, AppendsOneLinePerEventInOrder) {
  test::TempFolder folder;
  std::filesystem::path path = folder.path() / AnalyticsFile::kFileName;
  // A line from an earlier run is put there first; it must survive, giving 1 + 50 = 51 lines with
  // the old one at index 0.
  std::ofstream(path) << "{\"earlier\":1}\n";
  {
    AnalyticsFile file({.folder = folder.path(), .session = "s"});
    for (int i = 1; i <= 50; ++i)
      file.SendCustomEvent(Event("E", i, i * 0.5));
  }
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "{\"earlier\":1}");
  EXPECT_EQ(lines[1], AnalyticsJsonLine(Event("E", 1, 0.5), "s"));
  EXPECT_EQ(lines[50], AnalyticsJsonLine(Event("E", 50, 25), "s"));
}

TEST(AnalyticsFileTest, RotatesAtTheSizeLimitKeepingTheNewestFiles) {
  test::TempFolder folder;
  // Identical events give lines of one length, so the limit can be counted in lines; the added 1
  // is the line break.
  const std::string line = AnalyticsJsonLine(Event("E"), "s");
  // Three lines to a file; 20 events fill seven files, of which the newest four are kept.
  AnalyticsFile file({.folder = folder.path(),
                      .session = "s",
                      .rotateBytes = 3 * (line.size() + 1),
                      .keptFiles = 3});
  // Flushing after each event has it written before the next is sent. As 20 = 6 x 3 + 2, the
  // current file ends with 2 lines and the three rotated ones hold 3 each; the 9 oldest events are
  // gone.
  for (int i = 0; i < 20; ++i) {
    file.SendCustomEvent(Event("E"));
    file.Flush();
  }
  EXPECT_EQ(Lines(AnalyticsFile::RotatedPath(folder.path(), 0)).size(), 2u);
  for (int index = 1; index <= 3; ++index) {
    const auto path = AnalyticsFile::RotatedPath(folder.path(), index);
    EXPECT_EQ(path.filename(), "analytics." + std::to_string(index) + ".jsonl");
    EXPECT_EQ(Lines(path).size(), 3u) << path;
    EXPECT_LE(std::filesystem::file_size(path), 3 * (line.size() + 1));
  }
  EXPECT_FALSE(std::filesystem::exists(AnalyticsFile::RotatedPath(folder.path(), 4)));
}

TEST(AnalyticsFileTest, EventsBeyondTheBoundAreDroppedAndTheirCountWritten) {
  test::TempFolder folder;
  {
    // With a bound of 0 no event gets into the queue, so the file holds nothing but drop reports.
    AnalyticsFile file({.folder = folder.path(), .session = "s", .queueBound = 0});
    for (int i = 0; i < 25; ++i)
      file.SendCustomEvent(Event("E", 1, i));
    file.Flush();
  }
  int64_t dropped = 0;
  for (const std::string& line : Lines(folder.path() / AnalyticsFile::kFileName)) {
    ASSERT_NE(line.find("\"event\":\"EventsDropped\""), std::string::npos) << line;
    // The 8 is the length of "count": with its quotes and colon, which puts the position on the
    // first digit. The counts are added up because the 25 drops may be spread over several
    // reports.
    const auto at = line.find("\"count\":") + 8;
    dropped += std::stoll(line.substr(at));
  }
  EXPECT_EQ(dropped, 25);
}

TEST(AnalyticsFileTest, AFileThatCannotBeWrittenIsLoggedOnceAndNothingStops) {
  test::TempFolder folder;
  // A directory under the file's own name makes opening it for writing fail.
  std::filesystem::create_directory(folder.path() / AnalyticsFile::kFileName);
  // The capture starts before the file object, so the first failure is caught too.
  LogCapture log;
  AnalyticsFile file({.folder = folder.path(), .session = "s"});
  file.SendCustomEvent(Event("E"));
  file.Flush();
  // Five more events and a second flush run into the same failure, which must not add another line
  // to the log.
  for (int i = 0; i < 5; ++i)
    file.SendCustomEvent(Event("E"));
  file.Flush();
  int failures = 0;
  for (const std::string& line : log.lines())
    if (line.starts_with("AN - analytics are not written: ")) ++failures;
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / AnalyticsFile::kFileName));
}

}  // namespace
}  // namespace m3
