/*
 * Plays shipped levels through the play command and reads the analytics file left in the data
 * folder. The tests check that a seeded run repeats exactly, that the stored setting silences it
 * and that the result event counts the boosts used. Where a test prepares the store, it does so in
 * progress.db before the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsIntegration.h"
#include "app/PlayCommand.h"
#include "platform/Device.h"
#include "platform/Store.h"
#include "platform/analytics/AnalyticsFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = (fs::path(__FILE__).parent_path() / "../../assets").lexically_normal();

// The data folder is the only thing that differs between calls, so any difference in the file
// would come from the run itself.
int PlayLevelOne(const fs::path& dataDir) {
  std::ostringstream out;
  std::ostringstream err;
  return RunPlay({"--level", "1", "--assets", kAssets, "--seed", "3", "--until", "end",
                  "--data-dir", dataDir.string()},
                 "match3-cli", out, err);
}

TEST(PlayAnalytics, AHeadlessRunWritesTheSameLinesEveryTime) {
  test::TempFolder first;
  test::TempFolder second;
  ASSERT_EQ(PlayLevelOne(first.path()), 0);
  ASSERT_EQ(PlayLevelOne(second.path()), 0);
  const auto lines = ReadWholeFile(first.path() / AnalyticsFile::kFileName);
  ASSERT_TRUE(lines);
  // The whole files are compared, time stamps included. The session name is made of the seed,
  // "play-seed-3", so it repeats too.
  EXPECT_EQ(lines, ReadWholeFile(second.path() / AnalyticsFile::kFileName));
  EXPECT_TRUE(lines->starts_with(
      R"({"event":"LevelStart","keys":{"number":1},"level":1,"session":"play-seed-3","time":)"))
      << *lines;
  // The raw string starts with a line break, so the event must begin a line of its own after an
  // earlier one.
  EXPECT_NE(lines->find(R"(
{"event":"LevelComplete","keys":{"number":1,"score":)"),
            std::string::npos)
      << *lines;
  EXPECT_NE(lines->find(R"("stars":3,"movesUsed":20,"boostsUsed":0},"level":1,)"),
            std::string::npos)
      << *lines;
}

TEST(PlayAnalytics, WithAnalyticsTurnedOffInTheStoreNothingIsWritten) {
  test::TempFolder data;
  {
    // The inner scope closes this store before the run opens the same file.
    Store store(data.path() / "progress.db");
    store.SetInt(AnalyticsIntegration::kOnKey, 0);
    store.Save();
  }
  ASSERT_EQ(PlayLevelOne(data.path()), 0);
  // With the setting off the file is not even created, so an empty one would fail too.
  EXPECT_FALSE(fs::exists(data.path() / AnalyticsFile::kFileName));
}

// A pre-level boost and an in-level one count alike, each once.
TEST(PlayAnalytics, TheResultCountsTheBoostsUsedInTheAttempt) {
  test::TempFolder data;
  {
    // Two of each are stocked and one of each is used, so boostsUsed must be 1 + 1 = 2, not the
    // stock.
    Store store(data.path() / "progress.db");
    store.SetInt("Packages", 2);
    store.SetInt("ExtraMoves", 2);
    store.Save();
  }
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunPlay({"--level", "2", "--assets", kAssets, "--seed", "3", "--pre-boost", "Packages",
                     "--boost", "ExtraMoves", "--until", "end", "--data-dir", data.path().string()},
                    "match3-cli", out, err),
            0)
      << err.str();
  const auto lines = ReadWholeFile(data.path() / AnalyticsFile::kFileName);
  ASSERT_TRUE(lines);
  EXPECT_NE(lines->find(R"("boostsUsed":2},"level":2,)"), std::string::npos) << *lines;
}

}  // namespace
}  // namespace m3
