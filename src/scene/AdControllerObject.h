#pragma once

namespace m3 {

class InitScript;
class World;

// The "AdController" object with the Audience Network placements, kept across scene loads (a
// later scene's copy removes itself), and the progress controller's hooks into its flags.
void AddAdController(World& world, InitScript& progress);

}  // namespace m3
