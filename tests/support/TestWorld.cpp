/*
 * Keeps a store on one file across reopenings, and turns a world point into a press and a release.
 */
#include "support/TestWorld.h"

#include <stdexcept>
#include <string>

namespace m3::test {

FreshStore::FreshStore() : store_(folder_.path() / "progress.db") {}

Store& FreshStore::Reopen() {
  // emplace destroys the open store before it opens the same file again.
  store_.emplace(folder_.path() / "progress.db");
  return *store_;
}

TestWorld::TestWorld(uint64_t seed, Services services) : runtime_(seed, services) {}

void TestWorld::Tap(Vector3 worldPoint) {
  const Vector2 screen = world().WorldToScreen(worldPoint);
  runtime_.PointerDown(screen);
  runtime_.RunFrame();
  runtime_.PointerUp(screen);
  runtime_.RunFrame();
}

}  // namespace m3::test
