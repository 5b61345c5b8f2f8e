/*
 * Checks how ApplyAdFlag turns one line of text into settings for two simulated ad networks.
 * Semicolons separate the networks, a colon follows a network's name, and commas separate its
 * key=value settings. The function edits the two settings objects passed to it and returns an
 * empty string, or returns an error and leaves them as they were. One parameterised suite covers
 * accepted text and the other rejected text.
 */
#include <gtest/gtest.h>

#include "platform/ads/SimulatedAdFlag.h"

namespace m3 {
namespace {

struct GoodSpec {
  const char* networks;
  double admobFill, admobLatency;
  bool admobFail;
  double fbFill, fbLatency;
  bool fbFail;
};

class AdFlagGoodTest : public ::testing::TestWithParam<GoodSpec> {};

TEST_P(AdFlagGoodTest, SetsWhatItNamesAndLeavesTheRest) {
  const GoodSpec c = GetParam();
  // The starting values differ from the defaults and between the networks, so a setting that was
  // reset or written to the wrong network shows. With "fb:fail=1", admob must still read 0.25 and
  // 3, and fb 0.75 and 4.
  SimulatedAdSettings admob{.fillRate = 0.25, .latency = 3};
  SimulatedAdSettings fb{.network = "fb", .fillRate = 0.75, .latency = 4};
  EXPECT_EQ(ApplyAdFlag(c.networks, admob, fb), "");
  EXPECT_EQ(admob.fillRate, c.admobFill);
  EXPECT_EQ(admob.latency, c.admobLatency);
  EXPECT_EQ(admob.failEverything, c.admobFail);
  EXPECT_EQ(fb.fillRate, c.fbFill);
  EXPECT_EQ(fb.latency, c.fbLatency);
  EXPECT_EQ(fb.failEverything, c.fbFail);
}

// Networks may come in either order, spaces around names and values are ignored, and the ends of
// the ranges are accepted: fill 0 and 1, latency 0 and 60.
INSTANTIATE_TEST_SUITE_P(
    Values, AdFlagGoodTest,
    ::testing::Values(GoodSpec{"admob:fill=1,latency=0.5;fb:fill=0", 1, 0.5, false, 0, 4, false},
                      GoodSpec{"fb:fail=1", 0.25, 3, false, 0.75, 4, true},
                      GoodSpec{" admob : latency = 0 , fill=0.5 ", 0.5, 0, false, 0.75, 4, false},
                      GoodSpec{"fb:latency=60;admob:fail=0", 0.25, 3, false, 0.75, 60, false}));

struct BadSpec {
  const char* networks;
  const char* error;
};

class AdFlagBadTest : public ::testing::TestWithParam<BadSpec> {};

TEST_P(AdFlagBadTest, NamesTheBadPartAndChangesNothing) {
  SimulatedAdSettings admob;
  SimulatedAdSettings fb{.network = "fb"};
  EXPECT_EQ(ApplyAdFlag(GetParam().networks, admob, fb), GetParam().error);
  // These are the defaults. In "admob:fill=0;unity:fill=1" the first part is valid on its own, so
  // a fillRate of 0 here would mean it was applied before the second was checked.
  EXPECT_EQ(admob.fillRate, 1);
  EXPECT_EQ(admob.latency, 0.5);
  EXPECT_FALSE(admob.failEverything);
  EXPECT_EQ(fb.fillRate, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AdFlagBadTest,
    ::testing::Values(
        BadSpec{"", "the ad networks are empty"},
        BadSpec{"admob:fill=0;unity:fill=1",
                "\"unity:fill=1\": unknown network \"unity\" (admob, fb)"},
        BadSpec{"admob:fill=2", "admob: \"fill=2\": fill is a share from 0 to 1"},
        BadSpec{"fb:fill=-0.1", "fb: \"fill=-0.1\": fill is a share from 0 to 1"},
        BadSpec{"fb:fill=half", "fb: \"fill=half\": fill is a share from 0 to 1"},
        BadSpec{"admob:latency=1s", "admob: \"latency=1s\": latency is seconds from 0 to 60"},
        BadSpec{"admob:latency=nan", "admob: \"latency=nan\": latency is seconds from 0 to 60"},
        BadSpec{"admob:fail=yes", "admob: \"fail=yes\": fail is 0 or 1"},
        BadSpec{"admob:colour=red",
                "admob: \"colour=red\": unknown setting \"colour\" (fill, latency, fail)"},
        BadSpec{"admob:fill", "admob: \"fill\" is not key=value"},
        BadSpec{"admob", "\"admob\": no settings after admob"},
        BadSpec{"admob:", "\"admob:\": an empty setting"},
        BadSpec{"admob:fill=1,,latency=1", "\"admob:fill=1,,latency=1\": an empty setting"},
        BadSpec{"admob:fill=1;", "an empty part between semicolons"},
        BadSpec{"admob:fill=1;admob:latency=1", "\"admob:latency=1\": admob is named twice"},
        BadSpec{"fb:fill=1,fill=0", "\"fb:fill=1,fill=0\": fill is set twice"},
        // a good network before the bad part is not applied either
        BadSpec{"admob:fill=0;fb:fill=9", "fb: \"fill=9\": fill is a share from 0 to 1"}));

}  // namespace
}  // namespace m3
