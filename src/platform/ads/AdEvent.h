#pragma once

#include <functional>
#include <string>

namespace m3 {

// What an ad network reports about one ad.
enum class AdEventKind {
  Loaded,
  FailedToLoad,  // message: the network's reason
  Opening,
  Started,   // a rewarded video began playing
  Rewarded,  // rewardType and rewardAmount
  Closed,
  LeftApplication,
  Impression,
  Clicked,
};

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;
  std::string rewardType;
  double rewardAmount = 0;
};

// Loads answer a load; every other event answers a show.
constexpr bool AnswersLoad(AdEventKind kind) {
  return kind == AdEventKind::Loaded || kind == AdEventKind::FailedToLoad;
}

// The game's handlers, run on the main thread; an unset one ignores its event.
struct AdCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(const std::string& type, double amount)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void()> impression;
  std::function<void()> clicked;
};

}  // namespace m3
