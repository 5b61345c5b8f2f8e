#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3::test {

// A 6 x 6 level of our own, number `number` (a multiple of three for a boss), played headless, with
// its pieces laid from a layout once it can be played: `goal` holds the level file's lines before
// its grid (MODE and what goes with it, BOSS NUMBER for a boss with kBossHealth), `grid` its six
// rows of cell tokens, `layout` the pieces (ParsePieceLayout).
class ScriptedLevel {
 public:
  ScriptedLevel(std::string_view goal, std::string_view grid, std::string_view layout,
                int number = 1);
  Scenario& scenario() { return *scenario_; }

 private:
  ScratchFolder assets_;
  FreshStore store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Scenario> scenario_;
};

// The boss's health, on a level with a boss.
inline constexpr int kBossHealth = 8;

// Six rows of plain cells.
inline constexpr std::string_view kPlainGrid =
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n";

}  // namespace m3::test
