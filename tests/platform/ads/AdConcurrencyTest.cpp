#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "backend/headless/ScriptedAdNetwork.h"
#include "platform/MainThreadQueue.h"
#include "platform/Random.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

constexpr int kThreads = 4;
constexpr int kAds = 12;
constexpr int kFrames = 240;
constexpr int kDestroyedAds = 3;  // the first ones, halfway through

const std::vector<AdEventKind> kLoadAnswers{AdEventKind::Loaded, AdEventKind::FailedToLoad};
const std::vector<AdEventKind> kShowAnswers{AdEventKind::Opening, AdEventKind::Impression,
                                            AdEventKind::Rewarded, AdEventKind::Closed};

AdEvent Event(AdEventKind kind) {
  AdEvent event;
  event.kind = kind;
  return event;
}

// A load or show the main thread asked for, which the threads answer.
struct Request {
  int ad;
  uint64_t ticket;
  bool show;
};

// What the main thread has asked for so far; the answering threads read it as it grows.
class Requests {
 public:
  void Add(Request request) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  std::optional<Request> At(size_t index) const {
    const std::lock_guard lock(mutex_);
    if (index >= requests_.size()) return std::nullopt;
    return requests_[index];
  }
  size_t size() const {
    const std::lock_guard lock(mutex_);
    return requests_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

// Main thread only: what each ad heard, and whether anything came after its Destroy.
struct Heard {
  std::map<AdEventKind, int> count;
  bool afterDestroy = false;
};

void Listen(Ad& ad, Heard& heard) {
  auto hear = [&ad, &heard](AdEventKind kind) {
    if (ad.destroyed()) heard.afterDestroy = true;
    ++heard.count[kind];
  };
  ad.callbacks.loaded = [hear] { hear(AdEventKind::Loaded); };
  ad.callbacks.failedToLoad = [hear](const std::string&) { hear(AdEventKind::FailedToLoad); };
  ad.callbacks.opening = [hear] { hear(AdEventKind::Opening); };
  ad.callbacks.started = [hear] { hear(AdEventKind::Started); };
  ad.callbacks.rewarded = [hear](const std::string&, double) { hear(AdEventKind::Rewarded); };
  ad.callbacks.closed = [hear] { hear(AdEventKind::Closed); };
  ad.callbacks.impression = [hear] { hear(AdEventKind::Impression); };
  ad.callbacks.clicked = [hear] { hear(AdEventKind::Clicked); };
}

// Thread `me` answers every request whose index it owns, each answer one to three times in a
// shuffled order, and between them repeats a random older answer, or sends it with a kind that
// answers the other sort of request, or with a ticket never issued.
void Answer(int me, const Requests& requests, const std::vector<std::shared_ptr<Ad>>& ads,
            const std::atomic<bool>& asking) {
  Random random(1000 + me);
  size_t next = me;
  for (;;) {
    const std::optional<Request> request = requests.At(next);
    if (!request) {
      if (!asking && next >= requests.size()) return;
      std::this_thread::yield();
      continue;
    }
    next += kThreads;
    std::vector<AdEventKind> answers = request->show ? kShowAnswers : kLoadAnswers;
    for (size_t i = answers.size(); i > 1; --i)
      std::swap(answers[i - 1], answers[random.Range(0, static_cast<int>(i))]);
    for (const AdEventKind kind : answers) {
      for (int times = random.Range(1, 4); times > 0; --times)
        ads[request->ad]->Report(request->ticket, Event(kind));
    }
    const auto older = requests.At(random.Range(0, static_cast<int>(next - kThreads) + 1));
    const std::vector<AdEventKind>& own = older->show ? kShowAnswers : kLoadAnswers;
    const std::vector<AdEventKind>& wrong = older->show ? kLoadAnswers : kShowAnswers;
    const AdEventKind repeated = own[random.Range(0, static_cast<int>(own.size()))];
    const AdEventKind misplaced = wrong[random.Range(0, static_cast<int>(wrong.size()))];
    switch (random.Range(0, 4)) {
      case 0:
        ads[older->ad]->Report(older->ticket, Event(repeated));
        break;
      case 1:
        ads[older->ad]->Report(older->ticket, Event(misplaced));
        break;
      case 2:
        ads[older->ad]->Report(older->ticket + 1'000'000, Event(repeated));
        break;
      default:
        ads[older->ad]->Report(0, Event(repeated));
        break;
    }
  }
}

TEST(AdConcurrencyTest, EveryAnswerFromManyThreadsReachesTheGameOnceAndNeverAfterDestroy) {
  test::TestWorld t;
  ScriptedAdNetwork network(t.world().mainThread());
  std::vector<std::shared_ptr<Ad>> ads;
  std::vector<std::shared_ptr<ScriptedAdLog>> logs;
  std::vector<Heard> heard(kAds);
  for (int i = 0; i < kAds; ++i) {
    if (i % 2 == 0)
      ads.push_back(network.CreateInterstitial("unit " + std::to_string(i)));
    else
      ads.push_back(network.CreateBanner("unit " + std::to_string(i), {}, AdPosition::Bottom));
    logs.push_back(network.made().back().log);
    Listen(*ads.back(), heard[i]);
  }

  Requests requests;
  std::atomic<bool> asking = true;
  std::vector<std::thread> threads;
  for (int me = 0; me < kThreads; ++me)
    threads.emplace_back(Answer, me, std::cref(requests), std::cref(ads), std::cref(asking));

  // The main loop asks for loads and shows while it runs its frames and the answers come in.
  Random random(42);
  std::vector<std::map<AdEventKind, int>> expected(kAds);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i < kAds; ++i) {
      const bool show = random.Range(0, 2) == 1;
      if (show) {
        if (auto* interstitial = dynamic_cast<InterstitialAd*>(ads[i].get()))
          interstitial->Show();
        else
          static_cast<BannerAd*>(ads[i].get())->Show();
      } else {
        ads[i]->Load({});
      }
      if (ads[i]->destroyed()) continue;  // a destroyed ad asks for nothing
      const uint64_t ticket = show ? logs[i]->lastShow : logs[i]->lastLoad;
      requests.Add({i, ticket, show});
      for (const AdEventKind kind : show ? kShowAnswers : kLoadAnswers)
        ++expected[i][kind];
    }
    if (frame == kFrames / 2) {
      for (int i = 0; i < kDestroyedAds; ++i)
        ads[i]->Destroy();
    }
    t.RunFrames(1);
  }
  asking = false;
  for (std::thread& thread : threads)
    thread.join();
  t.RunFrames(1);

  EXPECT_GT(requests.size(), 2000u);
  for (int i = 0; i < kAds; ++i) {
    SCOPED_TRACE("ad " + std::to_string(i));
    EXPECT_FALSE(heard[i].afterDestroy);
    if (i < kDestroyedAds) {
      for (const auto& [kind, count] : heard[i].count)
        EXPECT_LE(count, expected[i][kind]);
    } else {
      EXPECT_EQ(heard[i].count, expected[i]);
    }
  }
  EXPECT_EQ(t.world().mainThread().size(), 0u);
}

TEST(AdConcurrencyTest, TheQueueRunsCallsFromManyThreadsInOrderOfDueTimeNoEarlier) {
  test::TestWorld t;
  t.runtime().SetFrameDelta(1.0 / 64);
  MainThreadQueue& queue = t.world().mainThread();
  struct Ran {
    double due;
    double at;
    int frame;
  };
  std::vector<Ran> ran;  // main thread only
  int frame = 0;
  const World& world = t.world();
  auto post = [&](int me, int calls) {
    Random random(7 + me);
    for (int i = 0; i < calls; ++i) {
      const double due = random.Range(1, 129) / 64.0;  // the first frame runs at 1/64 s
      queue.Post(
          [&ran, &world, &frame, due] {
            ran.push_back({due, world.time().unscaledTime, frame});
          },
          due);
    }
  };

  // Posted before the frames: each runs at the first frame at or after its due time.
  {
    std::vector<std::thread> threads;
    for (int me = 0; me < kThreads; ++me)
      threads.emplace_back(post, me, 500);
    for (std::thread& thread : threads)
      thread.join();
  }
  for (; frame < 130; ++frame)
    t.RunFrames(1);
  ASSERT_EQ(ran.size(), 2000u);
  for (size_t i = 0; i < ran.size(); ++i) {
    EXPECT_LE(ran[i].due, ran[i].at);
    EXPECT_GT(ran[i].due, ran[i].at - 1.0 / 64);
    if (i > 0) {
      EXPECT_LE(ran[i - 1].due, ran[i].due);
    }
  }

  // Posted while the frames run: never early, and in order of due time within each frame.
  ran.clear();
  std::atomic<int> posting = kThreads;
  std::vector<std::thread> threads;
  const double start = world.time().unscaledTime;
  for (int me = 0; me < kThreads; ++me) {
    threads.emplace_back([&, me] {
      Random random(70 + me);
      for (int i = 0; i < 500; ++i) {
        const double due = start + random.Range(0, 64) / 64.0;
        queue.Post(
            [&ran, &world, &frame, due] {
              ran.push_back({due, world.time().unscaledTime, frame});
            },
            due);
      }
      --posting;
    });
  }
  while (posting > 0 || queue.size() > 0) {
    t.RunFrames(1);
    ++frame;
  }
  for (std::thread& thread : threads)
    thread.join();
  ASSERT_EQ(ran.size(), 2000u);
  for (size_t i = 0; i < ran.size(); ++i) {
    EXPECT_LE(ran[i].due, ran[i].at);
    if (i > 0 && ran[i - 1].frame == ran[i].frame) {
      EXPECT_LE(ran[i - 1].due, ran[i].due);
    }
  }
}

}  // namespace
}  // namespace m3
