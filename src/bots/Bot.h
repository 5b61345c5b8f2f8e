#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "scenario/SwapOrder.h"

namespace m3 {

class Scenario;

// A way of choosing moves on a settled board. The bots never touch a boost: a game that uses
// them says so itself.
class Bot {
 public:
  virtual ~Bot() = default;
  // The swaps to try, best first: the game may refuse one (a swap the bot thought would line up),
  // and the next is tried. Empty, or all refused: the possible-move search's move is played.
  virtual std::vector<SwapOrder> Choose(Scenario& scenario) = 0;
};

// The bots by name, in the order the tools list them.
std::span<const std::string_view> BotNames();
// The bot called `name`, drawing any random choice from `seed`; none for a name it does not know.
std::unique_ptr<Bot> MakeBot(std::string_view name, uint64_t seed);

}  // namespace m3
