#pragma once

#include <cstdint>

namespace m3 {

// splitmix64's step: a well-mixed 64-bit value from any input, neighbouring inputs included.
constexpr uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The seed of run `run` of level `level` in a sweep of seed `seed`: the same game on every number
// of workers and in every shard.
constexpr uint64_t GameSeed(uint64_t seed, int level, int run) {
  return SplitMix64(SplitMix64(SplitMix64(seed) ^ static_cast<uint64_t>(level)) ^
                    static_cast<uint64_t>(run));
}

// The bot's own random choices come from a stream apart from the game's.
constexpr uint64_t BotSeed(uint64_t gameSeed) {
  return SplitMix64(gameSeed ^ 0x626F74ull);
}

}  // namespace m3
