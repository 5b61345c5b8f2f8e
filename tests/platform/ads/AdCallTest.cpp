/*
 * Checks that calls reaching the game from outside can be named, recorded and performed again in
 * another world. A call posted with a label lets the drain report an OutsideCall just before
 * running it; Perform takes such a call and returns an empty string, or the reason it could not be
 * done. For ads, AdRoster numbers the living ads and their loads from the point where Anchor is
 * called, so two worlds with different histories agree on the names. Each world must therefore
 * make its first ads, then anchor, then go on in the same order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/ScriptedAdNetwork.h"
#include "platform/MainThreadQueue.h"
#include "platform/ads/AdCall.h"
#include "platform/ads/AdRoster.h"

namespace m3 {
namespace {

TEST(OutsideCallTest, TheDrainNamesEachLabelledCallJustBeforeItRuns) {
  MainThreadQueue queue;
  std::vector<std::string> seen;
  queue.Post([&] { seen.push_back("keep-alive ran"); });
  queue.Post(
      []() -> std::optional<OutsideCall> {
        return OutsideCall{"pause", {"1"}};
      },
      [&] { seen.push_back("pause ran"); });
  // Its target went: the call will do nothing, and says so by naming nothing.
  queue.Post([]() -> std::optional<OutsideCall> { return std::nullopt; },
             [&] { seen.push_back("gone ran"); });
  queue.Post(
      []() -> std::optional<OutsideCall> {
        return OutsideCall{"ad", {"a"}};
      },
      [&] { seen.push_back("ad ran"); }, 5);
  // The drain runs what is due by time 1 and counts plain, labelled and unnamed calls alike, hence
  // 3. The ad call is due at 5, so it is neither named nor run.
  EXPECT_EQ(
      queue.Drain(1, [&](const OutsideCall& call) { seen.push_back("named " + call.target); }), 3u);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"keep-alive ran", "named pause", "pause ran", "gone ran"}));
  EXPECT_EQ(queue.Perform({"weather", {}}), "nothing here performs 'weather' calls");
}

// An ad of no network, to let go of.
class Throwaway : public InterstitialAd {
 public:
  explicit Throwaway(MainThreadQueue& queue) : InterstitialAd(queue, "thrown away") {}

 protected:
  void RequestLoad(uint64_t /*ticket*/, const AdRequest& /*request*/) override {}
  void RequestShow(uint64_t /*ticket*/) override {}
};

// What one world's answers are called, a world that starts at the same point names alike.
class AdRosterTest : public testing::Test {
 protected:
  static constexpr const char* kBanner = "banner-unit";
  static constexpr const char* kInterstitial = "interstitial-unit";

  // Drains the queue, keeping what it names.
  static std::vector<OutsideCall> Drained(MainThreadQueue& queue) {
    std::vector<OutsideCall> named;
    queue.Drain(0, [&](const OutsideCall& call) { named.push_back(call); });
    return named;
  }
};

TEST_F(AdRosterTest, AWorldWithAdsBeforeTheAnchorNamesThemAsAFreshOneDoes) {
  // The recorded world made and let go of ads before the anchor, and loaded its banner twice.
  MainThreadQueue recordedQueue;
  ScriptedAdNetwork recorded(recordedQueue);
  std::shared_ptr<Ad> banner;
  {
    // Made ahead of the banner and freed at the end of this block, so a roster that counted dead
    // ads would number the banner 2 instead of 1.
    auto gone = std::make_shared<Throwaway>(recordedQueue);
    banner = recorded.CreateBanner(kBanner, {}, AdPosition::Bottom);
    banner->Load({});
    ScriptedAdNetwork::FinishLoad(recorded.made()[0], false);
    banner->Load({});
    ScriptedAdNetwork::FinishLoad(recorded.made()[0], true);
    // Both answers must be delivered before Anchor, or they would turn up among the answers
    // recorded after it.
    Drained(recordedQueue);
  }
  const std::shared_ptr<AdRoster> recordedAds = AdRoster::Of(recordedQueue);
  recordedAds->Anchor();
  const std::vector<OutsideCall> filled = recordedAds->Filled();
  auto later = recorded.CreateInterstitial(kInterstitial);
  later->Load({});
  banner->Load({});
  ScriptedAdNetwork::FinishLoad(recorded.made()[1], true);
  ScriptedAdNetwork::FinishLoad(recorded.made()[0], false, "Gone");
  const std::vector<OutsideCall> answers = Drained(recordedQueue);
  ASSERT_EQ(filled.size(), 1u);
  // Load 0 stands for what filled the ad before the anchor, however many loads that took; later
  // loads count from 1, as in answers[0].
  EXPECT_EQ(filled[0], ToOutsideCall({AdKind::Banner, 1, kBanner, 0, {}}));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], ToOutsideCall({AdKind::Interstitial, 2, kInterstitial, 1, {}}));

  // The replay's world made only the banner, and loaded it once.
  MainThreadQueue replayQueue;
  ScriptedAdNetwork replay(replayQueue);
  auto replayBanner = replay.CreateBanner(kBanner, {}, AdPosition::Bottom);
  replayBanner->Load({});
  int bannerLoads = 0;
  std::string bannerFailure;
  replayBanner->callbacks.loaded = [&] { ++bannerLoads; };
  replayBanner->callbacks.failedToLoad = [&](const std::string& why) { bannerFailure = why; };
  const std::shared_ptr<AdRoster> replayAds = AdRoster::Of(replayQueue);
  replayAds->Anchor();
  // The replay banner's load is still waiting here, since nothing finished it, and the recorded
  // fill answers it.
  EXPECT_EQ(replayQueue.Perform(filled[0]), "");
  EXPECT_TRUE(replayBanner->IsLoaded());
  auto replayLater = replay.CreateInterstitial(kInterstitial);
  replayLater->Load({});
  replayBanner->Load({});
  for (const OutsideCall& answer : answers)
    EXPECT_EQ(replayQueue.Perform(answer), "");
  EXPECT_TRUE(replayLater->IsLoaded());
  EXPECT_FALSE(replayBanner->IsLoaded());
  EXPECT_EQ(bannerLoads, 1);
  // answers[1] is not compared directly; its failure text reaching this callback shows that it
  // named the banner.
  EXPECT_EQ(bannerFailure, "Gone");
  EXPECT_EQ(replayQueue.Perform(ToOutsideCall({AdKind::Interstitial, 3, kInterstitial, 1, {}})),
            "the recording's ad interstitial 3 \"interstitial-unit\" is not there");
}

}  // namespace
}  // namespace m3
