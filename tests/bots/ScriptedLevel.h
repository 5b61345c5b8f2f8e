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

// A 6 x 6 level of our own, played headless, with its pieces laid from a layout once it can be
// played: `goal` holds the level file's lines before its grid (MODE and what goes with it),
// `grid` its six rows of cell tokens, `layout` the pieces (ParsePieceLayout).
class ScriptedLevel {
 public:
  ScriptedLevel(std::string_view goal, std::string_view grid, std::string_view layout,
                uint64_t seed = 1);
  Scenario& scenario() { return *scenario_; }

 private:
  ScratchFolder assets_;
  FreshStore store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Scenario> scenario_;
};

// Six rows of plain cells.
inline constexpr std::string_view kPlainGrid =
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n";

}  // namespace m3::test
