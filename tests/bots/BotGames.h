#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace m3::test {

struct BotGame {
  bool won = false;
  int moves = 0;  // accepted moves
  int score = 0;
};

// One game of shipped level `number` with the bot `bot` made from `botSeed`, to its result; the
// reason in `error` when it has none.
BotGame PlayShippedLevel(int number, std::string_view bot, uint64_t gameSeed, uint64_t botSeed,
                         std::string& error);

}  // namespace m3::test
