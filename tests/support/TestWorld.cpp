#include "support/TestWorld.h"

#include <random>
#include <string>

namespace m3::test {

TempFolder::TempFolder() {
  const auto base = std::filesystem::temp_directory_path();
  std::random_device entropy;
  for (;;) {
    path_ = base / ("match3-test-" + std::to_string(entropy()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TestWorld::TestWorld(uint64_t seed, Services services) : runtime_(seed, services) {}

void TestWorld::Tap(Vector3 worldPoint) {
  const Vector2 screen = world().WorldToScreen(worldPoint);
  runtime_.PointerDown(screen);
  runtime_.RunFrame();
  runtime_.PointerUp(screen);
  runtime_.RunFrame();
}

void TestWorld::Drag(Vector3 from, Vector3 to, int steps) {
  runtime_.PointerDown(world().WorldToScreen(from));
  runtime_.RunFrame();
  for (int step = 1; step <= steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    runtime_.PointerMove(world().WorldToScreen(Vector3::Lerp(from, to, t)));
    runtime_.RunFrame();
  }
  runtime_.PointerUp(world().WorldToScreen(to));
  runtime_.RunFrame();
}

}  // namespace m3::test
