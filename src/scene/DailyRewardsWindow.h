#pragma once

namespace m3 {

class DailyRewards;
class SpriteLibrary;
class World;

// The daily prize: the scene object "DailyRewardsPortrait" carrying the calendar (DailyRewards,
// filled with the seven prizes the game grants) and its window, the canvas "Canvas" with a cell
// for each day, the day due marked, a claim and a close button. The canvas is hidden until a
// prize can be claimed.
DailyRewards& BuildDailyRewardsWindow(World& world, const SpriteLibrary& sprites);

}  // namespace m3
