#pragma once

#include <string>

namespace m3 {

struct MatchState;

// Watches one cascade. A cascade that has not settled long after any real one would have means
// the board never will; the watch then logs, once, what the cascade still waits on, so such a
// fault is found from one log line. It changes nothing on the board.
class SettleWatch {
 public:
  // Seconds of game time from the cascade's start; a real cascade settles within a quarter of it.
  static constexpr double kPatienceSeconds = 30;

  explicit SettleWatch(double startTime) : startTime_(startTime) {}

  // At each of the cascade's waits.
  void Check(MatchState& level);

 private:
  double startTime_;
  bool told_ = false;
};

// What keeps the board from settling: the pieces falling or still being destroyed, each with its
// cell and how far it stands from it, the pieces queued for destruction and the lines still on
// the board.
std::string DescribeUnsettledBoard(MatchState& level);

}  // namespace m3
