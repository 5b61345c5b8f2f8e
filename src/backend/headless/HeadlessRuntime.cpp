#include "backend/headless/HeadlessRuntime.h"

#include <cmath>

namespace m3 {

namespace {

Services WithAudio(Services services, AudioOutput& audio) {
  if (!services.audio) services.audio = &audio;
  return services;
}

}  // namespace

HeadlessRuntime::HeadlessRuntime(uint64_t seed, Services services)
    : world_(seed, WithAudio(services, audio_)) {
  // Services answering from threads of their own then answer at the same frame on every run.
  world_.mainThread().SetWaitForPromises(true);
}

void HeadlessRuntime::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    RunFrame();
}

void HeadlessRuntime::RunFor(double seconds) {
  // Whole frames; a remainder shorter than a frame still takes one.
  const auto frames = static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-9));
  RunFrames(frames);
}

bool HeadlessRuntime::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  double elapsed = 0;
  while (!condition()) {
    if (elapsed >= timeoutSeconds) return false;
    RunFrame();
    elapsed += frameDelta_;
  }
  return true;
}

void HeadlessRuntime::Drag(Vector3 from, Vector3 to, int steps) {
  PointerDown(world_.WorldToScreen(from));
  RunFrame();
  for (int step = 1; step <= steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    PointerMove(world_.WorldToScreen(Vector3::Lerp(from, to, t)));
    RunFrame();
  }
  PointerUp(world_.WorldToScreen(to));
  RunFrame();
}

}  // namespace m3
