#pragma once

#include <vector>

namespace m3 {

class Item;
class World;

// Up to count distinct plain pieces (no kind, none pending) of the world, chosen at random.
std::vector<Item*> GetRandomItems(World& world, int count);

}  // namespace m3
