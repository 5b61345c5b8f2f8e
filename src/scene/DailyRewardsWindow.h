#pragma once

namespace m3 {

class DailyRewards;
class GameObject;
class SpriteLibrary;
class World;

// The daily prize: the scene object "DailyRewardsPortrait" carrying the calendar (DailyRewards,
// filled with the seven prizes the game grants) and its window, the canvas "Canvas" with a cell
// for each day, the day due marked, a claim and a close button. The canvas is hidden until a
// prize can be claimed.
// Under `parent` (the map, where the prize is offered), else at the scene's root.
DailyRewards& BuildDailyRewardsWindow(World& world, const SpriteLibrary& sprites,
                                      GameObject* parent = nullptr);

}  // namespace m3
