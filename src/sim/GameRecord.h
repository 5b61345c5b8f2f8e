#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// What one game of a sweep came to.
struct GameRecord {
  int level = 0;
  int run = 0;  // from 1
  uint64_t seed = 0;
  bool timed = false;  // the level's limit is seconds, else moves
  bool won = false;
  int stars = 0;  // 0 on a loss
  int left = 0;   // moves or seconds left as the level was won; 0 on a loss
  int64_t score = 0;
  int reshuffles = 0;
  int moves = 0;                   // accepted moves
  std::vector<int> cascadeDepths;  // the cascade steps of each accepted move
  int64_t cpuNanoseconds = 0;      // not in the games file: it differs from run to run

  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The games file's column names, and one record as a line of it (no line break), without CPU time.
inline constexpr std::string_view kGamesHeader =
    "level,run,seed,limit,won,stars,left,score,reshuffles,moves,cascadeDepths";
std::string GameLine(const GameRecord& record);
// A line of the games file; none, with the reason, when it is not one.
std::optional<GameRecord> ParseGameLine(std::string_view line, std::string& error);

}  // namespace m3
