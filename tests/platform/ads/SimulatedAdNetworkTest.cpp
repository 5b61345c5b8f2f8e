/*
 * Runs a SimulatedAdNetwork inside a test world and checks what the game hears and what reaches
 * the screen. A load is answered after the configured latency, as a callback while frames run. A
 * show goes straight to the presenter, which keeps what it was given, along with the closed
 * function a test calls to end a full-screen ad. Ad callbacks and app pauses can share one record,
 * so tests compare their order as well as their content. The usual sequence is to configure the
 * network, load, run frames, show, and run frames again for the callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdCall.h"
#include "platform/ads/AdRoster.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/RecordingAdPresenter.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every callback of an ad into one record, as "loaded", "failed: No fill", "closed", ...
void Record(Ad& ad, std::vector<std::string>& record) {
  ad.callbacks.loaded = [&record] { record.push_back("loaded"); };
  ad.callbacks.failedToLoad = [&record](const std::string& message) {
    record.push_back("failed: " + message);
  };
  ad.callbacks.opening = [&record] { record.push_back("opening"); };
  ad.callbacks.started = [&record] { record.push_back("started"); };
  ad.callbacks.rewarded = [&record](const std::string& type, double amount) {
    record.push_back("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
  };
  ad.callbacks.closed = [&record] { record.push_back("closed"); };
  ad.callbacks.impression = [&record] { record.push_back("impression"); };
}

// Hears the app leave and come back, into the same record as the ad's callbacks.
class PauseRecorder : public Component {
 public:
  explicit PauseRecorder(std::vector<std::string>& record) : record_(record) {}
  void OnApplicationPause(bool paused) override {
    record_.push_back(paused ? "app paused" : "app resumed");
  }

 private:
  std::vector<std::string>& record_;
};

struct SimulatedAdNetworkTest : ::testing::Test {
  // 1/64 s is exact in binary floating point, so these latencies turn into whole frame counts:
  // 0.25 s is 16 frames.
  SimulatedAdNetworkTest() { t.runtime().SetFrameDelta(1.0 / 64); }

  // Must run before LoadedInterstitial, which dereferences network; until then the optional is
  // empty.
  SimulatedAdNetwork& Network(SimulatedAdSettings settings) {
    network.emplace(t.world(), std::move(settings));
    network->SetPresenter(&presenter);
    return *network;
  }
  // Loads the interstitial and runs frames until the load is answered.
  std::shared_ptr<InterstitialAd> LoadedInterstitial() {
    auto ad = network->CreateInterstitial("ca-app-pub-0000000000000000/0000000001");
    Record(*ad, record);
    ad->Load({});
    // Any entry ends the wait, a failure too, so the returned ad may be unfilled. The record must
    // be empty on entry, or the condition already holds and the ad can come back unanswered.
    t.RunUntil([&] { return !record.empty(); });
    return ad;
  }

  test::TestWorld t;
  test::RecordingAdPresenter presenter;
  std::vector<std::string> record;
  // Declared last so that it is destroyed first, while the world and presenter it was given still
  // exist.
  std::optional<SimulatedAdNetwork> network;
};

// The answers to twenty loads, one after another, of a network with that fill and seed.
std::vector<bool> Fills(double fillRate, uint64_t seed) {
  test::TestWorld t;
  SimulatedAdNetwork network(t.world(), {.fillRate = fillRate, .latency = 0.1, .seed = seed});
  auto ad = network.CreateInterstitial("unit");
  std::vector<bool> fills;
  ad->callbacks.loaded = [&] { fills.push_back(true); };
  ad->callbacks.failedToLoad = [&](const std::string&) { fills.push_back(false); };
  for (int i = 0; i < 20; ++i) {
    ad->Load({});
    // Taken after Load, so this relies on the answer coming in a later frame and not from inside
    // Load. Loading one at a time also keeps the answers in the order of the loads.
    const size_t answered = fills.size();
    EXPECT_TRUE(t.RunUntil([&] { return fills.size() > answered; }));
  }
  return fills;
}

struct FillCase {
  double fillRate;
  int filledAtLeast;
  int filledAtMost;
};

class SimulatedAdFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(SimulatedAdFillTest, FillsItsShareTheSameWayEveryRunOfASeed) {
  const FillCase c = GetParam();
  const std::vector<bool> first = Fills(c.fillRate, 7);
  ASSERT_EQ(first.size(), 20u);
  // At a fill rate of 0.5 about 10 of the 20 are expected. The bounds of 4 and 16 are wide, and
  // the fixed seed keeps the count the same on each run.
  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GE(filled, c.filledAtLeast);
  EXPECT_LE(filled, c.filledAtMost);
  EXPECT_EQ(Fills(c.fillRate, 7), first);
}

INSTANTIATE_TEST_SUITE_P(Shares, SimulatedAdFillTest,
                         ::testing::Values(FillCase{0, 0, 0}, FillCase{1, 20, 20},
                                           FillCase{0.5, 4, 16}),
                         [](const auto& info) {
                           return "Fill" +
                                  std::to_string(static_cast<int>(info.param.fillRate * 100));
                         });

TEST(SimulatedAdFillSeedTest, AnotherSeedDrawsAnotherSequence) {
  EXPECT_NE(Fills(0.5, 7), Fills(0.5, 8));
}

struct LatencyCase {
  double latency;
  double timeScale;
  int frames;  // at 1/64 s a frame
};

class SimulatedAdLatencyTest : public SimulatedAdNetworkTest,
                               public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(SimulatedAdLatencyTest, AnswersALoadAfterItsLatencyInRealTime) {
  const LatencyCase c = GetParam();
  Network({.latency = c.latency});
  t.world().SetTimeScale(c.timeScale);
  auto ad = network->CreateInterstitial("unit");
  Record(*ad, record);
  ad->Load({});
  // With latency 0 this runs no frames, which shows that even an immediate answer waits for one.
  // With 0.5 it runs 31, and the 32nd brings the answer, also when the time scale is 0.
  t.RunFrames(c.frames - 1);
  EXPECT_THAT(record, IsEmpty());
  EXPECT_FALSE(ad->IsLoaded());
  t.RunFrames(1);
  EXPECT_THAT(record, ElementsAre("loaded"));
  EXPECT_TRUE(ad->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Delays, SimulatedAdLatencyTest,
                         ::testing::Values(LatencyCase{0, 1, 1}, LatencyCase{0.5, 1, 32},
                                           LatencyCase{2, 1, 128},
                                           // a paused game still hears its ads
                                           LatencyCase{0.5, 0, 32}),
                         [](const auto& info) {
                           return "Frames" + std::to_string(info.param.frames) +
                                  (info.param.timeScale == 0 ? "Paused" : "");
                         });

TEST_F(SimulatedAdNetworkTest, TheFailSwitchFailsEveryLoadWithItsMessage) {
  Network({.failEverything = true, .failMessage = "Switched off"});
  LoadedInterstitial();
  EXPECT_THAT(record, ElementsAre("failed: Switched off"));
}

TEST_F(SimulatedAdNetworkTest, AnUnfilledLoadSaysNoFill) {
  Network({.fillRate = 0});
  LoadedInterstitial();
  EXPECT_THAT(record, ElementsAre("failed: No fill"));
}

TEST_F(SimulatedAdNetworkTest, AnAdDestroyedWhileItLoadsHearsNothing) {
  Network({.latency = 0.25});
  auto ad = network->CreateInterstitial("unit");
  Record(*ad, record);
  ad->Load({});
  // Four frames of the sixteen the load takes, so the answer is still outstanding when the ad is
  // destroyed.
  t.RunFrames(4);
  ad->Destroy();
  t.RunFor(1);
  EXPECT_THAT(record, IsEmpty());
}

TEST_F(SimulatedAdNetworkTest, AnAdLetGoWhileItLoadsIsFreedAndHearsNothing) {
  Network({.latency = 0.25});
  std::weak_ptr<InterstitialAd> weak;
  {
    auto ad = network->CreateInterstitial("unit");
    Record(*ad, record);
    ad->Load({});
    // The weak pointer watches the ad without keeping it alive. If the network or a waiting answer
    // still owned the ad after the second below, the pointer would not have expired.
    weak = ad;
  }
  t.RunFor(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_THAT(record, IsEmpty());
}

TEST_F(SimulatedAdNetworkTest, StoppingKeepsTheAnswersAskedForAndLaterLoadsGetNone) {
  Network({.latency = 0.25});
  auto ad = network->CreateInterstitial("unit");
  Record(*ad, record);
  ad->Load({});
  // No frame has run since the load, so its answer is still to come; 32 frames follow, twice what
  // it needs.
  network.reset();  // joins the network's thread
  t.RunFor(0.5);
  EXPECT_THAT(record, ElementsAre("loaded"));
  ad->Load({});  // the network is gone: no answer, and the frames do not wait for one
  t.RunFor(1);
  EXPECT_THAT(record, ElementsAre("loaded"));
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialLeavesTheAppWhileItShows) {
  Network({.network = "fb", .latency = 0});
  // Writes into the same record as the ad, which lets the test check that the app pauses before
  // opening and resumes before closed.
  t.Create("Listener").AddComponent<PauseRecorder>(record);
  auto ad = LoadedInterstitial();
  ad->Show();
  ASSERT_EQ(presenter.fullScreen.size(), 1u);
  EXPECT_EQ(presenter.fullScreen[0].showing.network, "fb");
  EXPECT_EQ(presenter.fullScreen[0].showing.kind, AdKind::Interstitial);
  t.RunFrames(1);
  EXPECT_THAT(record, ElementsAre("loaded", "app paused", "opening", "impression"));
  presenter.fullScreen[0].closed(false);
  t.RunFrames(1);
  EXPECT_THAT(record, ElementsAre("loaded", "app paused", "opening", "impression", "app resumed",
                                  "closed"));
}

// A replay's network: what the recording delivers is shown, and nothing more comes from it.
TEST_F(SimulatedAdNetworkTest, ASilentNetworkAnswersNothingButShowsADeliveredFill) {
  Network({.latency = 0, .silent = true});
  t.Create("Listener").AddComponent<PauseRecorder>(record);
  auto ad = network->CreateInterstitial("ca-app-pub-0000000000000000/0000000001");
  Record(*ad, record);
  ad->Load({});
  t.RunFrames(10);
  EXPECT_THAT(record, IsEmpty());
  // An unanswered load leaves the ad unfilled, so there is nothing to present even though the
  // latency is 0.
  ad->Show();
  EXPECT_THAT(presenter.fullScreen, IsEmpty());

  ad->Load({});
  const std::shared_ptr<AdRoster> ads = AdRoster::Of(t.world().mainThread());
  // Anchoring numbers this ad 1 and treats the load already asked for as load 0, which is why the
  // performed call below carries 1 and 0.
  ads->Anchor();
  EXPECT_EQ(ads->Perform(ToOutsideCall(
                {AdKind::Interstitial, 1, "ca-app-pub-0000000000000000/0000000001", 0, {}})),
            "");
  ad->Show();
  ASSERT_EQ(presenter.fullScreen.size(), 1u);
  presenter.fullScreen[0].closed(false);
  t.RunFrames(10);
  // The ad was shown and closed, yet no pause, opening or closed follows, in contrast to a network
  // that is not silent.
  EXPECT_THAT(record, ElementsAre("loaded"));
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialShowsOncePerLoad) {
  Network({.latency = 0});
  auto ad = LoadedInterstitial();
  ad->Show();
  // The first Show uses up the load, so this one does nothing. Closing is not needed before
  // loading again: the ad below loads and shows while its first showing is still open.
  ad->Show();
  EXPECT_EQ(presenter.fullScreen.size(), 1u);
  ad->Load({});
  t.RunFrames(1);
  ad->Show();
  EXPECT_EQ(presenter.fullScreen.size(), 2u);
}

TEST_F(SimulatedAdNetworkTest, AnUnfilledAdShowsNothing) {
  Network({.fillRate = 0, .latency = 0});
  auto ad = LoadedInterstitial();
  ad->Show();
  t.RunFrames(2);
  EXPECT_THAT(presenter.fullScreen, IsEmpty());
  EXPECT_THAT(record, ElementsAre("failed: No fill"));
}

struct RewardedCase {
  bool completed;
  // What the record holds after the four callbacks heard before the video is closed; a reward
  // comes ahead of closed.
  std::vector<std::string> afterClose;
};

class SimulatedRewardedVideoTest : public SimulatedAdNetworkTest,
                                   public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(SimulatedRewardedVideoTest, RewardsOnlyAVideoWatchedToItsEnd) {
  Network({.latency = 0, .rewardType = "coins", .rewardAmount = 1});
  auto video = network->RewardedVideo();
  // Asking again gives the same object, so callbacks set on it reach later users too. Its unit is
  // passed to Load, not fixed at creation.
  EXPECT_EQ(network->RewardedVideo(), video);
  Record(*video, record);
  video->Load({}, "ca-app-pub-0000000000000000/0000000002");
  t.RunFrames(1);
  video->Show();
  t.RunFrames(1);
  ASSERT_EQ(presenter.fullScreen.size(), 1u);
  EXPECT_EQ(presenter.fullScreen[0].showing.kind, AdKind::RewardedVideo);
  presenter.fullScreen[0].closed(GetParam().completed);
  presenter.fullScreen[0].closed(GetParam().completed);  // a second close changes nothing
  t.RunFrames(2);
  std::vector<std::string> expected{"loaded", "opening", "started", "impression"};
  expected.insert(expected.end(), GetParam().afterClose.begin(), GetParam().afterClose.end());
  EXPECT_EQ(record, expected);
}

INSTANTIATE_TEST_SUITE_P(Ends, SimulatedRewardedVideoTest,
                         ::testing::Values(RewardedCase{true, {"rewarded coins 1", "closed"}},
                                           RewardedCase{false, {"closed"}}),
                         [](const auto& info) {
                           return info.param.completed ? "Completed" : "ClosedEarly";
                         });

TEST_F(SimulatedAdNetworkTest, ABannerStaysOnTheScreenUntilHiddenOrDestroyed) {
  Network({.latency = 0});
  auto banner = network->CreateBanner("unit", {0, 50}, AdPosition::Bottom);
  Record(*banner, record);
  banner->Show();  // not loaded yet: nothing to show
  EXPECT_THAT(presenter.strips, IsEmpty());
  banner->Load({});
  t.RunFrames(1);
  // The Show made before loading was not remembered: this is the first strip the presenter gets.
  banner->ShowAt(900);
  ASSERT_EQ(presenter.strips.size(), 1u);
  EXPECT_EQ(presenter.strips[0].kind, AdKind::Banner);
  EXPECT_EQ(presenter.strips[0].verticalPosition, 900.0f);
  banner->Hide();
  EXPECT_THAT(presenter.withdrawn, ElementsAre(presenter.strips[0].id));
  // Hide keeps the fill, so the banner returns without another load. Destroy then withdraws it,
  // and since the presenter's lists keep past entries, two strips and two withdrawals are
  // expected.
  banner->Show();
  banner->Destroy();
  EXPECT_EQ(presenter.strips.size(), 2u);
  EXPECT_EQ(presenter.withdrawn.size(), 2u);
}

TEST_F(SimulatedAdNetworkTest, ANativeAdKeepsItsSizeAndPlace) {
  Network({.latency = 0});
  auto native = network->CreateNativeExpress("unit", {360, 320}, AdPosition::Center);
  native->Load({});
  t.RunFrames(1);
  // Show takes no place of its own here, so the size and position given at creation must reach the
  // presenter unchanged.
  native->Show();
  ASSERT_EQ(presenter.strips.size(), 1u);
  EXPECT_EQ(presenter.strips[0].kind, AdKind::NativeExpress);
  EXPECT_EQ(presenter.strips[0].size, (AdSize{360, 320}));
  EXPECT_EQ(presenter.strips[0].position, AdPosition::Center);
}

}  // namespace
}  // namespace m3
