#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdScene.h"
#include "ads/InGameFBAd.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "progress/InitScript.h"

namespace m3::test {
namespace {

using Kind = AdEventKind;

constexpr int kRounds = 60;
constexpr int kThreads = 4;
constexpr int kRepeats = 6;

// Several threads answer one shown ad (and the shows before it) with every event, each many
// times in an order of its own, while the main loop runs.
void AnswerFromThreads(AdScene& scene, const std::shared_ptr<Ad>& ad, uint64_t show, uint64_t load,
                       int round) {
  std::atomic<int> running = kThreads;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::mt19937 order(static_cast<uint32_t>(round * kThreads + t));
      std::vector<std::pair<uint64_t, Kind>> answers;
      for (int r = 0; r < kRepeats; ++r)
        for (const Kind kind : {Kind::Opening, Kind::Started, Kind::Rewarded, Kind::Impression,
                                Kind::Closed, Kind::LeftApplication, Kind::Clicked}) {
          answers.emplace_back(show, kind);
          // Older shows and the load answered again.
          answers.emplace_back(show > 1 ? show - 1 : show, kind);
          answers.emplace_back(load, Kind::Loaded);
        }
      std::shuffle(answers.begin(), answers.end(), order);
      for (const auto& [ticket, kind] : answers) {
        AdEvent event;
        event.kind = kind;
        ad->Report(ticket, event);
      }
      --running;
    });
  while (running > 0)
    scene.scene().test().RunFrames(1);
  for (std::thread& thread : threads)
    thread.join();
}

TEST(AdConcurrency, EveryShownRewardedAdGrantsExactlyOnceWhateverItsCallbacksDo) {
  AdScene scene;
  AdController& ads = scene.ads();
  scene.Run(3.6);  // the Audience Network's first loads
  InitScript& progress = *InitScript::Instance;
  const int gems = InitScript::Gems;
  const int coins = InitScript::Coins;
  int shown = 0;
  int coinVideos = 0;
  for (int round = 0; round < kRounds; ++round) {
    const bool audience = round % 3 == 2;
    const bool forCoins = round % 3 == 1;
    ads.facebookOn = audience;
    // The next ad comes ready, its load answered from another thread.
    std::shared_ptr<Ad> ad = audience
                                 ? std::shared_ptr<Ad>(InGameFBAd::instance->rewardinterstitialAd)
                                 : std::shared_ptr<Ad>(ads.rewardBasedVideo);
    ASSERT_TRUE(ad);
    // A copy: the network's list grows as the next ad is made.
    const ScriptedAdNetwork::Made record =
        scene.Of(audience ? scene.audience() : scene.admob(), ad);
    const uint64_t load = record.log->lastLoad;
    std::thread([ad, load] { ad->Report(load, {}); }).join();
    scene.scene().test().RunFrames(1);
    ASSERT_TRUE(ad->IsLoaded()) << round;

    GameObject* popup = scene.scene().Popup(forCoins ? kBoostWatchAd : kGemsShop);
    popup->SetActive(true);
    TestGameScene::Click(popup->FindChild(kVideoButton));
    ASSERT_NE(record.log->lastShow, 0u) << round;
    ++shown;
    coinVideos += forCoins;
    AnswerFromThreads(scene, ad, record.log->lastShow, load, round);
    scene.Run(1.2);  // the AdMob grant follows the close by a second
    ASSERT_EQ(ads.tally.totalGranted(), shown) << round;
    scene.LeaveAndReturn();
    scene.Run(2.1);
  }
  const int gemVideos = shown - coinVideos;
  EXPECT_EQ(InitScript::Gems, gems + gemVideos * progress.rewardedGems);
  EXPECT_EQ(InitScript::Coins, coins + coinVideos * ads.coinReward);
  EXPECT_EQ(scene.world().store().GetInt("Gems"), InitScript::Gems);
  EXPECT_EQ(scene.world().store().GetInt("Coins"), InitScript::Coins);
  EXPECT_EQ(ads.tally.granted(AnalyticsReward::gems, AnalyticsNetwork::fb) +
                ads.tally.granted(AnalyticsReward::coins, AnalyticsNetwork::fb),
            kRounds / 3);
}

}  // namespace
}  // namespace m3::test
