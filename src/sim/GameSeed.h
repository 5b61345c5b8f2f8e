#pragma once

#include <cstdint>

#include "platform/Random.h"

namespace m3 {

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
