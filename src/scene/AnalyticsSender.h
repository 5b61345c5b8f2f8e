#pragma once

namespace m3 {

class World;

// The game's analytics sender, which counts each event under the level open at the time.
void AddAnalytics(World& world);

}  // namespace m3
