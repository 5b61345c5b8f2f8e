#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/LevelFile.h"
#include "platform/Device.h"

namespace m3 {

// Whole numbers from `least` to `most`, both included.
struct LevelRange {
  int32_t least = 0;
  int32_t most = 0;

  constexpr bool Holds(int32_t value) const { return value >= least && value <= most; }
};

// "3 to 6", for messages.
std::string RangeText(LevelRange range);

// What the game plays. Nine columns fill the width of the portrait level screen and ten rows reach
// from the characters' feet to the pause button; a board of three by three is the smallest that
// holds a line with a piece beside it to swap in.
inline constexpr LevelRange kColumns{3, 9};
inline constexpr LevelRange kRows{3, 10};
// Small enough that the seconds a piece's time bonus adds, the boosts and the offer to continue
// stay far from overflowing, and the counter shows them in two digits (moves) or as mm:ss.
inline constexpr LevelRange kMoves{1, 99};
inline constexpr LevelRange kSeconds{1, 600};
inline constexpr LevelRange kColours{3, 6};
inline constexpr LevelRange kStarScores{1, 999999};
inline constexpr LevelRange kCollectCounts{0, 999};
// The number only marks a boss level; the boss is drawn at random.
inline constexpr LevelRange kBossNumbers{1, 99};

// A level file is a few hundred bytes; a larger one is refused before it is read.
inline constexpr uintmax_t kLargestLevelFile = 64 * 1024;

// The level file as the game, `match3-cli play` and `match3-cli check` read it: the grammar
// (ParseLevelFile), then, once that reads, the rules of what the game plays. MODE, LIMIT,
// COLOR LIMIT and STARS are required, and COLLECT COUNT and COLLECT ITEMS on a collect or
// ingredient level, since a key left out would keep whatever the level played before left; the
// values lie in the ranges above; a collect or ingredient level has something to collect that
// can appear, and a blocks level has block layers; and the grid has room for a move.
LevelFile ReadLevelFile(std::string_view text);

// The same for a file read with at most kLargestLevelFile bytes: one that is larger or cannot be
// read has that one problem, on line 0.
LevelFile ReadLevelFile(const FileRead& read);

}  // namespace m3
