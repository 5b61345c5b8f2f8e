#include "support/TestWorld.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace m3::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "match3-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

FreshStore::FreshStore() : store_(folder_.path() / "progress.db") {}

Store& FreshStore::Reopen() {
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
