/*
 * Runs the painting jobs that fill a sprite library, and holds the drawing helpers for shaded
 * bodies and gloss. Run spreads the jobs over threads, then adds the results from the calling
 * thread; RunSizesOnly does it all on one thread under a guard. Sprites painted on use enter last,
 * with a size and, after Run, a painter for later.
 */
#include "art/ArtParts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <numbers>
#include <string>
#include <thread>

namespace m3::art {
namespace {

// Painting is short; more threads than this cost more to start than they save.
constexpr unsigned kMaxThreads = 8;

}  // namespace

Vector2 Direction(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians)};
}

Canvas UnitCanvas(int width, int height) {
  Canvas canvas(width, height);
  // The origin is the middle and a unit is half the width: 100 by 200 pixels reach from -1 to 1
  // across and -2 to 2 in height.
  canvas.SetView({width / 2.0f, height / 2.0f}, width / 2.0f);
  return canvas;
}

void SpriteJobs::Add(std::string name, float pixelsPerUnit, std::function<Canvas()> paint) {
  Add([name = std::move(name), pixelsPerUnit, paint = std::move(paint)](const Emit& emit) {
    emit(name, paint(), pixelsPerUnit);
  });
}

void SpriteJobs::AddPaintedOnUse(std::string name, float pixelsPerUnit,
                                 std::function<Canvas()> paint) {
  onUse_.push_back({std::move(name), pixelsPerUnit, std::move(paint)});
}

SpriteRef SpriteJobs::SizedForUse(const OnUse& job, bool paintable) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = job.name;
  sprite->pixelsPerUnit = job.pixelsPerUnit;
  {
    // The guard covers just this block, where the painter runs for its canvas's size.
    const Canvas::SizesOnly sizesOnly;
    sprite->image = std::make_shared<const Image>(job.paint().ToImage());
  }
  // Copies the painter, since the job list may be gone when the sprite is first used.
  if (paintable) sprite->paintOnUse = [paint = job.paint] { return paint().ToImage(); };
  return sprite;
}

void SpriteJobs::RunJob(size_t index, std::vector<SpriteRef>& painted) const {
  jobs_[index]([&](std::string_view name, const Canvas& canvas, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    sprite->image = std::make_shared<const Image>(canvas.ToImage());
    sprite->pixelsPerUnit = pixelsPerUnit;
    painted.push_back(std::move(sprite));
  });
}

void SpriteJobs::Run(SpriteLibrary& library) const {
  // One list for each job: no two threads write to the same one, and sprites are added in job
  // order whichever thread finishes first.
  std::vector<std::vector<SpriteRef>> painted(jobs_.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    // The atomic counter hands each index to one thread; a thread stops once it draws one past the
    // end.
    for (size_t i = next++; i < jobs_.size(); i = next++)
      RunJob(i, painted[i]);
  };
  // The calling thread works too, hence the minus one: 16 cores give 7 helpers. An unknown count
  // is reported as 0 and gives none.
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads) - 1;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i)
    threads.emplace_back(work);
  work();
  // The helpers use this function's locals by reference, so they must end before the results are
  // read.
  for (std::thread& thread : threads)
    thread.join();
#if defined(__GLIBC__)
  // The canvases are gone, but the painting threads' heaps would keep their pages.
  malloc_trim(0);
#endif
  for (auto& sprites : painted) {
    for (SpriteRef& sprite : sprites)
      library.Add(std::move(sprite));
  }
  for (const OnUse& job : onUse_)
    library.Add(SizedForUse(job, true));
}

void SpriteJobs::RunSizesOnly(SpriteLibrary& library) const {
  const Canvas::SizesOnly sizesOnly;
  std::vector<SpriteRef> sprites;
  for (size_t i = 0; i < jobs_.size(); ++i)
    RunJob(i, sprites);
  for (SpriteRef& sprite : sprites)
    library.Add(std::move(sprite));
  for (const OnUse& job : onUse_)
    library.Add(SizedForUse(job, false));
}

Shape PaintBody(Canvas& canvas, const Shape& outline, Color base, float rim) {
  const Shape shape = canvas.Baked(outline);
  canvas.Fill(Moved(shape, {0, 0.07f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.07f);
  canvas.Fill(shape, Shade(base, -0.5f));
  const Shape body = Grown(shape, -rim);
  const Box box = outline.bounds();
  const float size = std::max(box.max.x - box.min.x, box.max.y - box.min.y) / 2;
  // Up and to the left of the middle, in proportion to the body: an outline from -0.8 to 0.8 both
  // ways has size 0.8 and its light at (-0.24, -0.36).
  const Vector2 light = (box.min + box.max) / 2 + Vector2{-0.3f, -0.45f} * size;
  canvas.Fill(body,
              Paint::Radial(light, 1.6f * size,
                            {{0, Shade(base, 0.45f)}, {0.4f, base}, {1, Shade(base, -0.3f)}}));
  // Light bounced up from below rounds the body off.
  canvas.Fill(Subtraction(body, Moved(body, {0, -0.09f})), Faded(Shade(base, 0.35f), 0.55f),
              Blend::Atop, 0.03f);
  // The body without its rim, for callers to clip further painting to.
  return body;
}

void PaintGloss(Canvas& canvas, const Shape& body, Vector2 center, Vector2 radii, float strength) {
  // Pulled in from the body's edge, so the shine never reaches the rim.
  const Shape gloss = Intersection(Grown(body, -0.05f), Ellipse(center, radii));
  const Box box = gloss.bounds();
  canvas.Fill(gloss,
              Paint::Linear({0, box.min.y}, {0, box.max.y}, Faded(Color::White(), strength),
                            Faded(Color::White(), 0.05f)),
              Blend::Atop, 0.015f);
}

}  // namespace m3::art
