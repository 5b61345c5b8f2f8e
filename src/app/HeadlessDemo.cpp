/*
 * Runs a small scene without a window and turns its outcome into an exit code. RunHeadlessDemo
 * sets up a spawner, whose repeating calls drop one piece per column and print how many pieces
 * exist; each piece falls in its own routine and then destroys itself. The spawner's count and the
 * pieces' tag together tell the runtime when to stop.
 */
#include "app/HeadlessDemo.h"

#include <fmt/format.h>

#include "backend/headless/HeadlessRuntime.h"
#include "platform/Store.h"

namespace m3 {

namespace {

constexpr const char* kPieceTemplate = "Prefabs/Demo/piece";

// Falls from its start to the floor, one fixed step at a time, then reports and goes.
class FallingPiece : public Component {
 public:
  FallingPiece(std::ostream& out, int column) : out_(out), column_(column) {}

 protected:
  void Start() override { StartRoutine(Fall()); }

 private:
  Routine Fall() {
    float speed = 0;
    while (transform().position().y > 0) {
      speed += 0.2f;
      const Vector3 position = transform().position();
      // Speed grows by 0.2 a step, so the first two steps drop 0.004 and 0.008; the clamp leaves
      // the piece at exactly 0, which ends the loop.
      transform().SetPosition({position.x, std::max(0.0f, position.y - speed * 0.02f), 0});
      co_await NextFixedStep();
    }
    out_ << fmt::format("{:6.2f}s  piece in column {} landed\n", world().time().time, column_);
    co_await WaitForSeconds(0.5);
    world().Destroy(&gameObject());
  }

  std::ostream& out_;
  int column_;
};

// Drops a piece into each column in turn and counts them down.
class Spawner : public Component {
 public:
  Spawner(std::ostream& out, int columns) : out_(out), columns_(columns) {}

  int dropped() const { return dropped_; }

 protected:
  void Awake() override {
    // These names must match the ones passed to InvokeRepeating and CancelInvoke.
    RegisterOperation("Drop", [this] { Drop(); });
    RegisterOperation("Announce", [this] {
      const size_t pieces = world().FindGameObjectsWithTag("Item").size();
      out_ << fmt::format("{:6.2f}s  {} piece{} on the board\n", world().time().time, pieces,
                          pieces == 1 ? "" : "s");
    });
  }
  void Start() override {
    InvokeRepeating("Drop", 0.1, 0.25);
    InvokeRepeating("Announce", 0.5, 0.5);
  }

 private:
  void Drop() {
    // The call after the last drop ends the repetition: with six columns, the seventh call drops
    // nothing.
    if (dropped_ == columns_) {
      CancelInvoke("Drop");
      return;
    }
    const float height = world().random().Range(2.0f, 6.0f);
    GameObject* piece = world().Instantiate(kPieceTemplate, {dropped_ * 1.2f, height, 0});
    piece->AddComponent<FallingPiece>(out_, dropped_);
    out_ << fmt::format("{:6.2f}s  dropped a piece into column {} from height {:.2f}\n",
                        world().time().time, dropped_, height);
    ++dropped_;
  }

  std::ostream& out_;
  int columns_;
  int dropped_ = 0;
};

}  // namespace

int RunHeadlessDemo(const Services& services, uint64_t seed, std::ostream& out) {
  HeadlessRuntime runtime(seed, services);
  World& world = runtime.world();
  Store& store = world.store();
  // A store without the key counts as 0, so the first run is 1; a failed save only changes the
  // line printed.
  const int run = store.GetInt("DemoRuns", 0) + 1;
  store.SetInt("DemoRuns", run);
  const bool saved = store.Save();
  out << fmt::format("Headless demo, run {} (seed {}){}\n", run, seed,
                     saved ? "" : "; the run count could not be saved");

  world.templates().Register(kPieceTemplate, [](GameObject& root) { root.SetTag("Item"); });
  constexpr int kColumns = 6;
  Spawner* spawner = nullptr;
  world.RegisterScene("demo", [&](World& w) {
    spawner = &w.CreateObject("Spawner").AddComponent<Spawner>(out, kColumns);
  });
  world.LoadScene("demo");

  // Both conditions are needed: no piece exists before the first drop, and the last drop leaves a
  // piece still falling. The scene's builder must have set spawner before the first check.
  const bool finished = runtime.RunUntil(
      [&] { return spawner->dropped() == kColumns && world.FindWithTag("Item") == nullptr; }, 10);
  out << fmt::format("{:6.2f}s  {} after {} frames\n", world.time().time,
                     finished ? "all pieces landed and cleared" : "stopped by the time limit",
                     world.time().frameCount);
  return finished ? 0 : 1;
}

}  // namespace m3
