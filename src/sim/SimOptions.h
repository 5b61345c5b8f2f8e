#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// The K-th of M slices of a sweep's games, K from 1.
struct Shard {
  int index = 1;
  int count = 1;

  friend bool operator==(const Shard&, const Shard&) = default;
};

// The games a sweep plays: every run of every level, each seeded from `seed`; a shard plays the
// games whose index (levels in order, each level's runs in order) falls in its slice.
struct Sweep {
  std::string bot;
  uint64_t seed = 1;
  int runs = 0;
  std::vector<int> levels;  // ascending, no level twice
  bool boosts = false;
  Shard shard;

  // The index of run `run` (from 1) of the level at `levelPosition` in `levels`.
  int64_t GameIndex(size_t levelPosition, int run) const {
    return static_cast<int64_t>(levelPosition) * runs + (run - 1);
  }
  bool InShard(int64_t gameIndex) const { return gameIndex % shard.count == shard.index - 1; }
};

struct SimOptions {
  Sweep sweep;
  int threads = 1;
  std::filesystem::path out = "sim";
  std::optional<std::filesystem::path> curve;   // the designed curve to check the rates against
  std::optional<std::filesystem::path> assets;  // --assets DIR
};

struct SimMergeOptions {
  std::filesystem::path out = "sim";
  std::vector<std::filesystem::path> shards;
};

// The words after "sim"; an empty result when they make a valid command, else the reason.
std::string ParseSimOptions(const std::vector<std::string>& args, SimOptions& options);
// The words after "sim-merge".
std::string ParseSimMergeOptions(const std::vector<std::string>& args, SimMergeOptions& options);

// "A-B" or "N", several joined by commas: the levels in ascending order; none, with the reason,
// for a malformed list or a level named twice.
std::optional<std::vector<int>> ParseLevelList(std::string_view text, std::string& error);
// The levels as the shortest such list: "1-30", "2,5-7".
std::string LevelListText(const std::vector<int>& levels);

}  // namespace m3
