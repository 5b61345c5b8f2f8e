/*
 * Runs the play command with simulated ad networks and searches its JSON report and the analytics
 * file it leaves for what was shown and paid. A parameterised test covers the ads at a level's
 * end, with networks that fill or do not; two plain tests cover the videos watched from the shops
 * and a shop name that is refused. Each run has a data folder of its own and the same seed, so the
 * runs share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "platform/Device.h"
#include "platform/analytics/AnalyticsFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = (fs::path(__FILE__).parent_path() / "../../assets").lexically_normal();

struct PlayRun {
  int status = -1;
  std::string report;
  std::string analytics;
};

// The data folder is deleted when this returns, so the analytics file is read into the result
// first; a run that wrote none gives an empty text. Output and errors are joined in `report`, so a
// test can search both and print both on failure.
PlayRun Play(std::vector<std::string> args) {
  test::TempFolder data;
  args.insert(args.end(), {"--assets", kAssets, "--seed", "3", "--data-dir", data.path().string()});
  std::ostringstream out;
  std::ostringstream err;
  PlayRun run;
  run.status = RunPlay(args, "match3-cli", out, err);
  run.report = out.str() + err.str();
  run.analytics = ReadWholeFile(data.path() / AnalyticsFile::kFileName).value_or("");
  return run;
}

struct LevelEndCase {
  const char* name;
  const char* level;
  const char* ads;
  // A piece of the report's JSON, matched as text, so spacing and key order count.
  const char* shown;
  const char* afterLevelAd;  // the analytics line of the interstitial, none when empty
};

class PlayAdsAtTheLevelsEnd : public testing::TestWithParam<LevelEndCase> {};

// The run goes on past the result through the ad step, as a player who waits there would.
TEST_P(PlayAdsAtTheLevelsEnd, TheReportAndTheAnalyticsFileNameWhatWasShown) {
  const LevelEndCase& c = GetParam();
  const PlayRun run = Play({"--level", c.level, "--ads", c.ads, "--until", "end"});
  ASSERT_EQ(run.status, 0) << run.report;
  EXPECT_NE(run.report.find(c.shown), std::string::npos) << run.report;
  // Ads at the level's end pay nothing; only a watched video grants a reward.
  EXPECT_NE(run.report.find(R"("rewardsGranted": {"admob": {}, "fb": {}})"), std::string::npos)
      << run.report;
  const std::string afterLevelAd = c.afterLevelAd;
  // An empty text would be found in any string, so the empty case is turned into a check that no
  // such event was written.
  if (afterLevelAd.empty())
    EXPECT_EQ(run.analytics.find("AfterLevelAd"), std::string::npos) << run.analytics;
  else
    EXPECT_NE(run.analytics.find(afterLevelAd), std::string::npos) << run.analytics;
}

// With both networks filling, level 4 takes its interstitial from fb; with fb at fill=0 admob
// supplies the interstitial and the banner as well. Level 3 has the banner and native ads but no
// interstitial even when both fill.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAdsAtTheLevelsEnd,
    testing::Values(
        LevelEndCase{"LevelThreeHasNoInterstitial", "3", "admob:fill=1;fb:fill=1",
                     R"("adsShown": {"admob": {"native": 1}, "fb": {"banner": 1}})", ""},
        LevelEndCase{
            "LevelFourFromTheAudienceNetwork", "4", "admob:fill=1;fb:fill=1",
            R"("adsShown": {"admob": {"native": 1}, "fb": {"interstitial": 1, "banner": 1}})",
            R"({"event":"AfterLevelAd","keys":{"adType":"fb"},"level":4,)"},
        LevelEndCase{
            "AnUnfilledAudienceNetworkFallsBackToAdMob", "4", "admob:fill=1;fb:fill=0",
            R"("adsShown": {"admob": {"interstitial": 1, "banner": 1, "native": 1}, "fb": {}})",
            R"({"event":"AfterLevelAd","keys":{"adType":"admob"},"level":4,)"},
        LevelEndCase{"NeitherNetworkFills", "4", "admob:fill=0;fb:fill=0",
                     R"("adsShown": {"admob": {}, "fb": {}})", ""}),
    [](const testing::TestParamInfo<LevelEndCase>& info) { return std::string(info.param.name); });

// The same three videos are asked for twice. With admob filling, each reward is counted once under
// admob; with neither filling, the run still succeeds but reports the videos as neither shown nor
// granted.
TEST(PlayAds, EachShopsVideoPaysItsRewardOnceAndOnlyWhenAVideoCame) {
  const std::vector<std::string> watch{"--level",       "4",    "--watch-video", "lives",
                                       "--watch-video", "gems", "--watch-video", "coins"};
  std::vector<std::string> filled = watch;
  filled.insert(filled.end(), {"--ads", "admob:fill=1;fb:fill=0"});
  const PlayRun paid = Play(filled);
  ASSERT_EQ(paid.status, 0) << paid.report;
  EXPECT_NE(paid.report.find(
                R"("rewardsGranted": {"admob": {"lives": 1, "gems": 1, "coins": 1}, "fb": {}})"),
            std::string::npos)
      << paid.report;
  // The closing bracket in the pattern pins the coins video as the last entry, as it was asked for
  // last.
  EXPECT_NE(paid.report.find(R"({"shop": "coins", "shown": true, "granted": true}])"),
            std::string::npos)
      << paid.report;
  EXPECT_NE(paid.analytics.find(
                R"({"event":"RewardGranted","keys":{"what":"gems","amount":1,"network":"admob"})"),
            std::string::npos)
      << paid.analytics;

  std::vector<std::string> unfilled = watch;
  unfilled.insert(unfilled.end(), {"--ads", "admob:fill=0;fb:fill=0"});
  const PlayRun unpaid = Play(unfilled);
  ASSERT_EQ(unpaid.status, 0) << unpaid.report;
  EXPECT_NE(unpaid.report.find(R"("rewardsGranted": {"admob": {}, "fb": {}})"), std::string::npos)
      << unpaid.report;
  EXPECT_NE(unpaid.report.find(R"({"shop": "lives", "shown": false, "granted": false})"),
            std::string::npos)
      << unpaid.report;
}

// The message goes to the error stream; it is found here because `report` holds both streams.
TEST(PlayAds, AVideoFromAShopTheGameDoesNotHaveIsAUsageError) {
  const PlayRun run = Play({"--level", "4", "--watch-video", "hearts"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.report.find("--watch-video needs a shop: lives, gems or coins, not 'hearts'"),
            std::string::npos)
      << run.report;
}

}  // namespace
}  // namespace m3
