/*
 * Paints sprites for bursts, beams, flames and sparks purely from shapes and gradients. Each
 * painter takes the piece size in pixels, makes its own canvas, lays fills on it from back to
 * front and returns it, so the order of the fills decides what covers what. AddEffects is the way
 * in from outside: it queues one job per painter under a sprite name, with a common scale. The
 * painters keep no state between calls, so no job relies on another having run.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWarmWhite = Color::FromBytes(255, 250, 230);

Canvas StarBurst(int size) {
  Canvas canvas = UnitCanvas(size);
  canvas.Fill(Circle({0, 0}, 0.5f), Faded(Color::FromBytes(255, 230, 120), 0.45f), Blend::Over,
              0.45f);
  const Shape sparkle = Grown(Star({0, 0}, 0.82f, 0.16f, 4), 0.04f);
  canvas.Fill(sparkle, Paint::Radial({0, 0}, 0.8f,
                                     {{0, Color::White()},
                                      {0.5f, Color::FromBytes(255, 240, 150)},
                                      {1, Color::FromBytes(255, 200, 60)}}));
  // Four points stand 90 degrees apart, so a turn of 45 sets the small star's points midway
  // between the big one's.
  canvas.Fill(Turned(Grown(Star({0, 0}, 0.42f, 0.1f, 4), 0.02f), 45), Faded(Color::White(), 0.8f));
  return canvas;
}

Canvas Explosion(int size) {
  Canvas canvas = UnitCanvas(size);
  const Shape burst = Grown(Star({0, 0}, 0.86f, 0.56f, 12), 0.06f);
  canvas.Fill(burst, Paint::Radial({0, 0}, 0.95f,
                                   {{0, Color::White()},
                                    {0.35f, Color::FromBytes(255, 236, 120)},
                                    {0.7f, Color::FromBytes(255, 150, 40)},
                                    {1, Faded(Color::FromBytes(230, 70, 30), 0.6f)}}));
  // The outer star has a point every 30 degrees and this one every 45, so unturned they would line
  // up at each quarter. Turned by 11, the inner points fall 11 or 26 degrees past an outer one and
  // never on it.
  canvas.Fill(Turned(Grown(Star({0, 0}, 0.5f, 0.3f, 8), 0.05f), 11), Faded(Color::White(), 0.7f),
              Blend::Over, 0.05f);
  return canvas;
}

// A beam across the line being cleared: a hot core in a soft glow, thinning at its ends.
Canvas StripeFlash(int size) {
  // A unit is half the canvas width, so this 4:1 strip reaches only 0.25 up and down. The widest
  // ellipse with its soft edge takes 0.15 + 0.08 = 0.23 of that; a taller glow would be cut off.
  Canvas canvas = UnitCanvas(size * 2, size / 2);
  canvas.Fill(Ellipse({0, 0}, {0.96f, 0.15f}), Faded(Color::FromBytes(200, 240, 255), 0.6f),
              Blend::Over, 0.08f);
  canvas.Fill(Ellipse({0, 0}, {0.92f, 0.075f}), Faded(Color::White(), 0.9f), Blend::Over, 0.02f);
  canvas.Fill(Ellipse({0, 0}, {0.8f, 0.035f}), Color::White());
  return canvas;
}

Canvas Fire(int size) {
  Canvas canvas = UnitCanvas(size * 3 / 4, size);
  // A round bulb joined to a triangle whose tip points up, y growing downwards. The shift is added
  // after scaling, so it stays in canvas units: scale 0.55 with shift 0.55 puts the bulb's centre
  // at 0.62 * 0.55 + 0.55 = 0.891.
  const auto flame = [](float scale, Vector2 shift) {
    const Shape bulb = Circle(Vector2{0, 0.62f} * scale + shift, 0.62f * scale);
    const Shape tip =
        Polygon({Vector2{0.1f, -1.2f} * scale + shift, Vector2{0.6f, 0.45f} * scale + shift,
                 Vector2{-0.6f, 0.45f} * scale + shift});
    return Grown(Union(bulb, tip), 0.04f * scale);
  };
  // At full scale the bulb ends at 0.67 + 0.62 + 0.04 = 1.33, just inside the canvas, whose half
  // height is 4/3. A larger scale or shift would clip the bottom.
  canvas.Fill(flame(1, {0, 0.05f}), Faded(Color::FromBytes(255, 120, 30), 0.35f), Blend::Over,
              0.12f);
  canvas.Fill(flame(0.95f, {0, 0.05f}), Paint::Linear({0, 1.3f}, {0, -1.1f},
                                                      {{0, Color::FromBytes(255, 210, 60)},
                                                       {0.5f, Color::FromBytes(255, 120, 30)},
                                                       {1, Color::FromBytes(220, 40, 30)}}));
  canvas.Fill(flame(0.55f, {0, 0.55f}),
              Paint::Linear({0, 1.2f}, {0, -0.2f}, Color::White(), Color::FromBytes(255, 230, 90)),
              Blend::Over, 0.04f);
  return canvas;
}

Canvas Firework(int size) {
  Canvas canvas = UnitCanvas(size);
  canvas.Fill(Circle({0, 0}, 0.3f), Faded(kWarmWhite, 0.5f), Blend::Over, 0.3f);
  for (int ray = 0; ray < 12; ++ray) {
    const Vector2 direction = Direction(ray * 30.0f);
    // Odd rays are the short ones. The long ones end in a spark centred at 0.92, which with its
    // radius and soft edge reaches 0.995, almost the canvas edge.
    const float reach = ray % 2 ? 0.66f : 0.82f;
    canvas.Fill(Capsule(direction * 0.26f, direction * reach, 0.035f), kWarmWhite, Blend::Over,
                0.015f);
    canvas.Fill(Circle(direction * (reach + 0.1f), 0.055f), kWarmWhite, Blend::Over, 0.02f);
  }
  return canvas;
}

// Two arms winding out from the middle, thickening as they go.
Canvas Spiral(int size) {
  Canvas canvas = UnitCanvas(size);
  const float pitch = 0.34f;  // radius gained per turn
  // A distance function: negative inside the arms, positive outside. It measures along the radius
  // rather than square to the arm, which is close enough for a winding this tight.
  const Shape arms(
      [=](Vector2 p) {
        const float radius = p.Magnitude();
        // The angle is in turns, from -0.5 to 0.5. Its jump of one whole turn on the left side is
        // taken up by the rounding below, so no seam shows there.
        const float angle = std::atan2(p.y, p.x) / (2 * kPi);
        float nearest = 1e3f;
        for (const float arm : {0.0f, 0.5f}) {
          // Finds the winding nearest to the point. At (0.4, 0) the first arm gives 0.4 / 0.34 =
          // 1.18 turns, rounded to 1, so the arm runs at radius 0.34 and the point lies 0.06 from
          // its middle line.
          const float turns = radius / pitch - angle - arm;
          const float onArm = (std::round(turns) + angle + arm) * pitch;
          // Ends the arm at radius 0.92 and drops windings of negative radius. If both arms are
          // skipped, nearest stays huge and the middle disc below decides.
          if (onArm < 0 || onArm > 0.92f) continue;
          // Half the arm's thickness grows from 0.015 at the middle to about 0.07 at radius 0.92,
          // so its outer edge stays just within the box of -1 to 1.
          nearest = std::min(nearest, std::abs(radius - onArm) - 0.015f - onArm * 0.06f);
        }
        return std::min(nearest, radius - 0.06f);
      },
      {{-1, -1}, {1, 1}});
  canvas.Fill(arms, Faded(Color::FromBytes(220, 160, 255), 0.5f), Blend::Over, 0.06f);
  canvas.Fill(arms, Paint::Radial({0, 0}, 0.95f, Color::White(), Color::FromBytes(200, 130, 255)));
  return canvas;
}

Canvas Hit(int size) {
  Canvas canvas = UnitCanvas(size);
  canvas.Fill(Outline(Circle({0, 0}, 0.72f), 0.06f), Faded(kWarmWhite, 0.7f), Blend::Over, 0.04f);
  // Painted after the ring, whose radius is 0.72; the points reach 0.83 and so break through it.
  const Shape spikes = Grown(Star({0, 0}, 0.8f, 0.3f, 8), 0.03f);
  canvas.Fill(spikes, Paint::Radial({0, 0}, 0.8f,
                                    {{0, Color::White()},
                                     {0.55f, Color::FromBytes(255, 244, 170)},
                                     {1, Color::FromBytes(255, 180, 60)}}));
  return canvas;
}

Canvas Flower(int size) {
  Canvas canvas = UnitCanvas(size);
  std::vector<Shape> petals;
  for (int petal = 0; petal < 5; ++petal) {
    // Starts at -90, which is straight up, and goes round in fifths. Each ellipse is turned about
    // its own centre, so its long axis points outwards and its tip lies at 0.48 + 0.42 = 0.9.
    const float angle = -90 + petal * 72.0f;
    petals.push_back(
        Turned(Ellipse(Direction(angle) * 0.48f, {0.42f, 0.3f}), angle, Direction(angle) * 0.48f));
  }
  const Color pink = Color::FromBytes(255, 120, 180);
  // The petals are joined first so that they are shaded as one body rather than five overlapping
  // ones.
  const Shape body = PaintBody(canvas, Union(petals), pink, 0.06f);
  for (int petal = 0; petal < 5; ++petal) {
    const Vector2 direction = Direction(-90 + petal * 72.0f);
    // The creases start at 0.32 - 0.03 = 0.29, just clear of the yellow heart of radius 0.28.
    canvas.Fill(Capsule(direction * 0.32f, direction * 0.62f, 0.03f),
                Faded(Shade(pink, -0.3f), 0.5f), Blend::Atop);
  }
  const Shape heart =
      PaintBody(canvas, Circle({0, 0}, 0.28f), Color::FromBytes(255, 210, 50), 0.05f);
  PaintGloss(canvas, heart, {-0.05f, -0.15f}, {0.2f, 0.1f}, 0.7f);
  PaintGloss(canvas, body, {-0.2f, -0.7f}, {0.4f, 0.2f}, 0.4f);
  return canvas;
}

Canvas Dot(int size) {
  // A quarter of a piece, but at least 8 pixels: a size of 128 gives 32, while 20 would give 5 and
  // is raised to 8.
  Canvas canvas = UnitCanvas(std::max(8, size / 4));
  canvas.Fill(Circle({0, 0}, 0.9f), Paint::Radial({0, 0}, 0.95f,
                                                  {{0, Color::White()},
                                                   {0.45f, Faded(Color::White(), 0.8f)},
                                                   {1, Faded(Color::White(), 0)}}));
  return canvas;
}

}  // namespace

void AddEffects(SpriteJobs& jobs, int pieceSize) {
  // One scale for all the effects, so a canvas's size in pixels sets its size in the world: the
  // stripe flash is two pieces wide and the dot a quarter of one.
  const float pixelsPerUnit = pieceSize / kPieceWorldSize;
  const auto add = [&](const char* name, Canvas (*paint)(int)) {
    // The job copies the painter and the size, so it holds no reference to this function's locals
    // and may run after it returns.
    jobs.Add(name, pixelsPerUnit, [=] { return paint(pieceSize); });
  };
  add(kStarBurst, StarBurst);
  add(kExplosion, Explosion);
  add(kStripeFlash, StripeFlash);
  add(kFire, Fire);
  add(kFirework, Firework);
  add(kSpiral, Spiral);
  add(kHit, Hit);
  add(kFlower, Flower);
  add(kDot, Dot);
}

}  // namespace m3::art
