/*
 * Times one World frame, first with 200 objects that each have an update hook and a running
 * routine, then with 100 more created and destroyed in every frame. Both run one untimed frame
 * before the loop, so starting the pieces is not measured.
 */
#include <benchmark/benchmark.h>

#include "platform/World.h"

namespace m3 {
namespace {

// An every-frame hook and a routine that moves its object once per fixed step: the shape of a
// board piece.
class Busy : public Component {
 public:
  int updates = 0;

 protected:
  void Start() override { StartRoutine(Drift()); }
  void Update() override { ++updates; }

 private:
  // Never finishes by itself: each turn nudges the object up by 0.001 and waits, so there is
  // routine work at every fixed step.
  Routine Drift() {
    for (;;) {
      const Vector3 position = transform().localPosition();
      transform().SetLocalPosition({position.x, position.y + 0.001f, 0});
      co_await NextFixedStep();
    }
  }
};

void BM_FrameOf200BusyObjects(benchmark::State& state) {
  World world(1);
  GameObject& board = world.CreateObject("Board");
  for (int i = 0; i < 200; ++i) {
    world.CreateObject("Piece", &board).AddComponent<Busy>();
  }
  world.Frame(1.0 / 60.0);  // starts the routines
  for (auto _ : state)
    world.Frame(1.0 / 60.0);
  state.counters["objects"] = world.objectCount();
}
BENCHMARK(BM_FrameOf200BusyObjects)->Unit(benchmark::kMicrosecond);

// Overrides no hook, so a spark costs its creation and removal but no update or routine of its
// own.
class Empty : public Component {};

void BM_Create100AndDestroy100InAFrame(benchmark::State& state) {
  World world(1);
  GameObject& board = world.CreateObject("Board");
  for (int i = 0; i < 200; ++i)
    world.CreateObject("Piece", &board).AddComponent<Busy>();
  world.Frame(1.0 / 60.0);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      GameObject& piece = world.CreateObject("Spark", &board);
      piece.AddComponent<Empty>();
      world.Destroy(&piece);
    }
    world.Frame(1.0 / 60.0);
  }
  state.counters["objects"] = world.objectCount();
}
BENCHMARK(BM_Create100AndDestroy100InAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
