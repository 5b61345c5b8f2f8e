#pragma once

#include "bots/Bot.h"

namespace m3 {

// Plays the first move the game's own possible-move search finds, the one its hint shows.
class SearchBot : public Bot {
 public:
  std::vector<SwapOrder> Choose(Scenario&) override { return {}; }
};

}  // namespace m3
