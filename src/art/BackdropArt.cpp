/*
 * Paints the scenery behind a level and the menu, along with the cracks of a broken screen, a
 * dizzy star and a creature's shadow. BackdropArt hands out a table that pairs each picture's name
 * and size with its painter, and the painters run only when a caller invokes them. Each scene is
 * built from the back to the front out of shared helpers for sky, glow, clouds and hills, so the
 * order of the calls decides what hides what. Canvas y grows downwards, so negative values lie
 * above the middle. Whatever looks random comes from a Scatter with a fixed seed, so adding,
 * dropping or reordering a draw changes everything drawn after it from the same Scatter.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/CreatureArt.h"

namespace m3::art {
namespace {

// The tops are soft and seen behind everything: a low resolution does them no harm.
constexpr Vector2 kTopSize{11.5f, 4.6f};
// A piece size of 128 gives 25.6 pixels per unit, so a top is about 294 by 118 pixels.
float TopPixelsPerUnit(int pieceSize) {
  return static_cast<float>(pieceSize) * 0.2f;
}

// The cracks cover the interface's 1080 by 1920 reference pixels, painted at a quarter of that.
constexpr Vector2 kScreenSize{10.8f, 19.2f};  // interface units
// The quarter holds at a piece size of 128 and scales from there: 256 paints at half the
// interface's resolution.
float CrackPixelsPerUnit(int pieceSize) {
  return kInterfacePixelsPerUnit / 4 * static_cast<float>(pieceSize) / 128;
}

// Painting must give the same pixels every time: a fixed little generator, not the game's.
class Scatter {
 public:
  // The multiplication spreads small neighbouring seeds such as 1, 2 and 3 over the whole 32 bits.
  // Unsigned overflow wraps by definition, so the result is the same on every platform.
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // Uniform in [low, high].
  float Between(float low, float high) {
    // The new state depends only on the one before, so the number of earlier calls fixes each
    // result.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest 8 are dropped.
    // The 24 bits left fit a float exactly, which keeps the fraction below 1.
    return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t state_;
};

// Reaches 0.2 units past every edge of a top, so the shape's own border falls outside the canvas
// and can't show as a thin line.
Shape Everywhere() {
  return RoundedBox({0, 0}, kTopSize / 2 + Vector2{0.2f, 0.2f}, 0);
}

// The gradient runs from the top edge, y -2.3, to `horizonY`. The hills painted later cover the
// lower part.
void PaintSky(Canvas& canvas, Color top, Color horizon, float horizonY) {
  canvas.Fill(Everywhere(), Paint::Linear({0, -kTopSize.y / 2}, {0, horizonY}, top, horizon));
}

// A band of hills: overlapping humps along `y`, each `width` across, in one colour fading
// towards `under` lower down.
void PaintHills(Canvas& canvas, uint32_t seed, float y, float width, float height, Color color,
                Color under, float softness) {
  // Each band has its own generator, so retuning one leaves the others as they are.
  Scatter scatter(seed);
  std::vector<Shape> humps;
  // Humps start half a width beyond the left edge and go on past the right one. Centres are 0.7
  // widths apart and may each shift by 0.2, so at worst they are 1.1 widths apart. A hump is 1.2
  // widths across, so neighbours always overlap. With a width of 3.2 the loop makes 8 humps.
  for (float x = -kTopSize.x / 2 - width / 2; x < kTopSize.x / 2 + width; x += width * 0.7f) {
    const float rise = height * scatter.Between(0.7f, 1.2f);
    humps.push_back(Ellipse({x + scatter.Between(-0.2f, 0.2f) * width, y}, {width * 0.6f, rise}));
  }
  // The box's top edge lies exactly at `y`, where the humps have their centres, and fills all the
  // ground below them. Without it the lower halves of the ellipses would show.
  humps.push_back(RoundedBox({0, y + kTopSize.y / 2}, {kTopSize.x, kTopSize.y / 2}, 0));
  canvas.Fill(Union(humps), Paint::Linear({0, y - height}, {0, kTopSize.y / 2}, color, under),
              Blend::Over, softness);
}

// The colours passed in are translucent, so the three puffs are joined and filled once. Filled one
// by one they would be denser where they overlap.
void PaintCloud(Canvas& canvas, Vector2 at, float size, Color color) {
  const Shape puff = Union({Ellipse(at, Vector2{0.9f, 0.32f} * size),
                            Circle(at + Vector2{-0.32f, -0.22f} * size, 0.34f * size),
                            Circle(at + Vector2{0.18f, -0.3f} * size, 0.42f * size)});
  canvas.Fill(puff, color, Blend::Over, 0.12f * size);
}

// Fades to the same colour without opacity rather than to another one, so the rim of the glow
// keeps its hue.
void PaintGlow(Canvas& canvas, Vector2 at, float radius, Color color) {
  canvas.Fill(Circle(at, radius), Paint::Radial(at, radius, color, Faded(color, 0)));
}

// The edges fade into the scene's dark so that the top reads as a soft window, not a slab.
void PaintVignette(Canvas& canvas) {
  // The untouched window is 11 by 4.2 units with round corners, and the wide softness spreads the
  // fade around its border. Painters call this last, because anything painted afterwards would
  // keep its full opacity at the edges.
  const Shape inside = RoundedBox({0, 0}, kTopSize / 2 - Vector2{0.25f, 0.2f}, 0.6f);
  canvas.Fill(Subtraction(Everywhere(), inside), Faded(Color::Black(), 0.9f), Blend::Erase, 0.5f);
}

// White, pink and yellow dots scattered over the grass inside `area`.
void PaintFlowers(Canvas& canvas, uint32_t seed, int count, Box area) {
  Scatter scatter(seed);
  const Color petals[] = {Color::White(), Color::FromBytes(255, 200, 220),
                          Color::FromBytes(255, 236, 130)};
  // The colours take turns instead of being drawn: 26 flowers give 9 white, 9 pink and 8 yellow.
  for (int flower = 0; flower < count; ++flower) {
    // Braces evaluate their entries from left to right, so x is always drawn before y. As
    // arguments of an ordinary function call the order would be up to the compiler, and the pixels
    // could differ between builds.
    const Vector2 at{scatter.Between(area.min.x, area.max.x),
                     scatter.Between(area.min.y, area.max.y)};
    canvas.Fill(Circle(at, 0.05f), Faded(petals[flower % 3], 0.75f), Blend::Over, 0.02f);
  }
}

// The far hills are paler and softer than the near ones, which gives depth. The flowers come after
// the near hills, which would otherwise cover them.
void PaintMeadow(Canvas& canvas) {
  PaintSky(canvas, Color::FromBytes(132, 178, 222), Color::FromBytes(204, 226, 238), 0.6f);
  PaintGlow(canvas, {-3.9f, -1.3f}, 1.8f, Faded(Color::FromBytes(255, 248, 210), 0.8f));
  PaintCloud(canvas, {-1.6f, -1.2f}, 1.1f, Faded(Color::White(), 0.8f));
  PaintCloud(canvas, {3.1f, -1.55f}, 0.8f, Faded(Color::White(), 0.7f));
  PaintCloud(canvas, {1.0f, -0.6f}, 0.55f, Faded(Color::White(), 0.5f));
  PaintHills(canvas, 1, 0.6f, 3.2f, 0.7f, Color::FromBytes(142, 190, 170),
             Color::FromBytes(124, 176, 156), 0.1f);
  PaintHills(canvas, 2, 1.35f, 4.2f, 0.75f, Color::FromBytes(122, 184, 108),
             Color::FromBytes(88, 150, 94), 0.06f);
  PaintFlowers(canvas, 3, 26, {{-5.4f, 1.2f}, {5.4f, 2.2f}});
  PaintVignette(canvas);
}

// The meadow of the first level stood upright: a tall sky with clouds over the hills where the
// menu's characters stand.
void PaintMenuMeadow(Canvas& canvas) {
  const float top = -kMenuBackdropSize.y / 2;
  // PaintSky is measured for the tops, so the sky is filled here directly from the menu's own
  // size, again with 0.2 units to spare.
  const Shape whole = RoundedBox({0, 0}, kMenuBackdropSize / 2 + Vector2{0.2f, 0.2f}, 0);
  canvas.Fill(whole, Paint::Linear({0, top}, {0, 1.0f}, Color::FromBytes(96, 150, 214),
                                   Color::FromBytes(210, 230, 240)));
  PaintGlow(canvas, {-1.9f, -3.4f}, 1.6f, Faded(Color::FromBytes(255, 248, 210), 0.8f));
  PaintCloud(canvas, {-1.3f, -2.3f}, 0.9f, Faded(Color::White(), 0.8f));
  PaintCloud(canvas, {1.8f, -3.7f}, 0.7f, Faded(Color::White(), 0.7f));
  PaintCloud(canvas, {1.4f, -0.6f}, 0.55f, Faded(Color::White(), 0.55f));
  // PaintHills takes its reach from the size of a top here too. The box under the band at 1.9 ends
  // at 6.5, and the colour has fully turned by y 2.3.
  PaintHills(canvas, 11, 0.9f, 2.4f, 0.6f, Color::FromBytes(142, 190, 170),
             Color::FromBytes(124, 176, 156), 0.1f);
  PaintHills(canvas, 12, 1.9f, 3.2f, 0.7f, Color::FromBytes(122, 184, 108),
             Color::FromBytes(70, 132, 80), 0.06f);
  // No vignette follows, so the picture stays opaque right up to its edges.
  PaintFlowers(canvas, 13, 40, {{-2.7f, 2.4f}, {2.7f, 4.9f}});
}

// Half the menu's pixels: a soft sky needs no more, and the first screen waits for it.
float MenuBackdropPixelsPerUnit(int pieceSize) {
  // A piece size of 128 gives 70.4 pixels per unit, nearly three times as fine as the tops.
  return static_cast<float>(pieceSize) * 0.55f;
}

void PaintDuskHills(Canvas& canvas) {
  PaintSky(canvas, Color::FromBytes(116, 104, 176), Color::FromBytes(250, 184, 150), 0.7f);
  PaintGlow(canvas, {3.0f, 0.5f}, 2.2f, Faded(Color::FromBytes(255, 214, 150), 0.75f));
  // The sun's disc lies over its own glow and under the hills. Everything of it below y 0.65 is
  // hidden by the far band, so it seems to be setting.
  canvas.Fill(Circle({3.0f, 0.55f}, 0.5f), Faded(Color::FromBytes(255, 236, 190), 0.85f),
              Blend::Over, 0.1f);
  Scatter scatter(4);
  // Each star takes three numbers, in the order x, y, radius. The range of y keeps them in the
  // upper sky.
  for (int star = 0; star < 18; ++star) {
    const Vector2 at{scatter.Between(-5.4f, 5.4f), scatter.Between(-2.1f, -0.9f)};
    canvas.Fill(Circle(at, scatter.Between(0.025f, 0.05f)), Faded(Color::White(), 0.6f),
                Blend::Over, 0.02f);
  }
  PaintCloud(canvas, {-2.6f, -0.9f}, 1.0f, Faded(Color::FromBytes(255, 190, 190), 0.35f));
  PaintHills(canvas, 5, 0.65f, 3.6f, 0.8f, Color::FromBytes(150, 118, 170),
             Color::FromBytes(132, 104, 160), 0.1f);
  PaintHills(canvas, 6, 1.4f, 4.0f, 0.7f, Color::FromBytes(104, 86, 146),
             Color::FromBytes(80, 66, 124), 0.06f);
  // Round trees on the near hills.
  for (const float x : {-4.3f, -3.7f, 2.2f, 4.6f}) {
    // The sine only varies the height a little without drawing from the generator: a tree at -4.3
    // stands at about 1.19, one at -3.7 at about 1.13.
    const float y = 1.05f + std::abs(std::sin(x)) * 0.15f;
    canvas.Fill(Capsule({x, y}, {x, y + 0.4f}, 0.05f), Color::FromBytes(70, 56, 104));
    // The crown comes after the trunk and covers its upper end.
    canvas.Fill(Circle({x, y - 0.05f}, 0.3f), Color::FromBytes(84, 70, 128), Blend::Over, 0.03f);
  }
  PaintVignette(canvas);
}

// Flat-topped mesas under a smoky sunset.
void PaintCanyon(Canvas& canvas) {
  PaintSky(canvas, Color::FromBytes(120, 70, 80), Color::FromBytes(226, 136, 96), 0.8f);
  PaintGlow(canvas, {-1.0f, 0.7f}, 3.0f, Faded(Color::FromBytes(255, 180, 110), 0.5f));
  // Only the first entry names its type. It fixes the type of the list, so the others can be bare
  // braces.
  for (const auto& [x, top, half] :
       {std::tuple{-4.2f, -0.4f, 1.0f}, {-1.6f, 0.05f, 0.7f}, {2.6f, -0.7f, 1.3f}}) {
    // The foot is half as wide again as the top: the first mesa runs from -5.2 to -3.2 at its top
    // and from -5.7 to -2.7 at y 1.2.
    canvas.Fill(Grown(Polygon({{x - half, top},
                               {x + half, top},
                               {x + half * 1.5f, 1.2f},
                               {x - half * 1.5f, 1.2f}}),
                      0.06f),
                Paint::Linear({0, top}, {0, 1.2f}, Color::FromBytes(168, 88, 70),
                              Color::FromBytes(130, 66, 58)),
                Blend::Over, 0.06f);
  }
  // Painted after the mesas, so that the band covers their feet.
  PaintHills(canvas, 7, 1.3f, 3.0f, 0.5f, Color::FromBytes(112, 60, 54),
             Color::FromBytes(84, 46, 48), 0.05f);
  Scatter scatter(8);
  for (int rock = 0; rock < 7; ++rock) {
    const Vector2 at{scatter.Between(-5.2f, 5.2f), scatter.Between(1.5f, 2.1f)};
    canvas.Fill(Ellipse(at, {scatter.Between(0.2f, 0.4f), 0.14f}), Color::FromBytes(70, 38, 40),
                Blend::Over, 0.03f);
  }
  PaintVignette(canvas);
}

// Heavy clouds, slanting rain and a flash far off.
void PaintStormSky(Canvas& canvas) {
  PaintSky(canvas, Color::FromBytes(44, 50, 82), Color::FromBytes(92, 104, 136), 1.0f);
  // The flash comes before the clouds, which at 0.9 opacity hide most of it where they overlap.
  PaintGlow(canvas, {3.6f, -0.4f}, 1.6f, Faded(Color::FromBytes(200, 210, 255), 0.45f));
  for (const auto& [x, y, size] : {std::tuple{-4.0f, -1.6f, 1.6f},
                                   {-0.6f, -1.9f, 1.9f},
                                   {3.2f, -1.5f, 1.5f},
                                   {1.4f, -0.7f, 1.0f},
                                   {-2.6f, -0.5f, 0.9f}}) {
    PaintCloud(canvas, {x, y}, size, Faded(Color::FromBytes(66, 72, 104), 0.9f));
  }
  Scatter scatter(9);
  for (int drop = 0; drop < 60; ++drop) {
    const Vector2 at{scatter.Between(-5.8f, 5.8f), scatter.Between(-1.2f, 2.0f)};
    // Every drop slants by the same vector, down and to the left. At a piece size of 128 a streak
    // is under a pixel wide, so its edge coverage makes it fainter than its colour suggests.
    canvas.Fill(Capsule(at, at + Vector2{-0.12f, 0.4f}, 0.012f),
                Faded(Color::FromBytes(180, 196, 230), 0.35f));
  }
  // The hills follow the rain, so drops that reach low end behind them.
  PaintHills(canvas, 10, 1.4f, 3.4f, 0.6f, Color::FromBytes(54, 62, 88),
             Color::FromBytes(40, 46, 70), 0.06f);
  PaintVignette(canvas);
}

// A dark wood of round trees and tall toadstools, with fireflies.
void PaintGrove(Canvas& canvas) {
  PaintSky(canvas, Color::FromBytes(38, 34, 74), Color::FromBytes(82, 70, 120), 0.8f);
  PaintGlow(canvas, {-2.8f, -1.0f}, 1.4f, Faded(Color::FromBytes(210, 200, 255), 0.3f));
  canvas.Fill(Circle({-2.8f, -1.0f}, 0.34f), Faded(Color::FromBytes(236, 232, 255), 0.8f),
              Blend::Over, 0.05f);
  for (const auto& [x, size] :
       {std::pair{-4.6f, 1.3f}, {-0.4f, 1.1f}, {1.6f, 1.5f}, {4.6f, 1.2f}}) {
    canvas.Fill(Capsule({x, 0.2f}, {x, 1.6f}, 0.12f * size), Color::FromBytes(36, 40, 60));
    // The main crown rises with the size, while the smaller one beside it stays at y 0.1. For size
    // 1.5 the main one has its centre at -0.45 and its top at -1.5.
    canvas.Fill(
        Union(Circle({x, -0.3f * size}, 0.7f * size), Circle({x + 0.5f * size, 0.1f}, 0.5f * size)),
        Color::FromBytes(44, 66, 84), Blend::Over, 0.08f);
  }
  for (const auto& [x, size] : {std::pair{-2.3f, 1.0f}, {3.1f, 0.8f}}) {
    canvas.Fill(RoundedBox({x, 1.1f}, {0.09f * size, 0.6f * size}, 0.05f),
                Color::FromBytes(150, 134, 170));
    // The box cuts the ellipse at its centre line, which gives the cap a flat underside. Both lie
    // at 1.1 - 0.55 * size, so this holds for any size: for 1.0 the cap spans y 0.23 to 0.55 and
    // covers the stem's top at 0.5.
    canvas.Fill(Intersection(Ellipse({x, 1.1f - 0.55f * size}, {0.5f * size, 0.32f * size}),
                             RoundedBox({x, 1.1f - 0.8f * size}, {size, 0.25f * size}, 0)),
                Color::FromBytes(150, 70, 120), Blend::Over, 0.02f);
  }
  PaintHills(canvas, 11, 1.5f, 2.8f, 0.45f, Color::FromBytes(46, 52, 76),
             Color::FromBytes(34, 36, 60), 0.05f);
  Scatter scatter(12);
  for (int fly = 0; fly < 14; ++fly) {
    const Vector2 at{scatter.Between(-5.2f, 5.2f), scatter.Between(-1.4f, 1.6f)};
    // The fireflies follow the hills, so those that fly low glow in front of them.
    PaintGlow(canvas, at, 0.18f, Faded(Color::FromBytes(220, 255, 150), 0.7f));
  }
  PaintVignette(canvas);
}

// One crack that wanders out from `from` with a glassy edge: a dark line under a bright one.
void PaintCrackLine(Canvas& canvas, Vector2 from, Vector2 to, float width) {
  canvas.Fill(Capsule(from, to, width), Faded(Color::FromBytes(90, 100, 120), 0.55f), Blend::Over,
              width);
  // The bright line is half as wide and shifted to the upper left, so more of the dark one shows
  // at the lower right.
  canvas.Fill(Capsule(from + Vector2{-0.01f, -0.01f}, to + Vector2{-0.01f, -0.01f}, width * 0.5f),
              Faded(Color::White(), 0.95f));
}

// Nearly straight rays out from the impact, some to past the screen's edges, joined near it by
// broken rings; the middle is shattered into faintly lit shards.
void PaintCracks(Canvas& canvas, Vector2 impact, uint32_t seed) {
  Scatter scatter(seed);
  constexpr int kRays = 15;
  constexpr int kRings = 4;
  constexpr float kRingRadii[kRings] = {0.35f, 0.8f, 1.5f, 2.4f};
  std::vector<std::vector<Vector2>> rays;
  for (int ray = 0; ray < kRays; ++ray) {
    // Rays are 24 degrees apart and each strays by at most 8.4, so neighbours start at least 7.2
    // degrees apart and in the order of their index. The rings below rely on that order.
    float angle = 360.0f * (static_cast<float>(ray) + scatter.Between(-0.35f, 0.35f)) / kRays;
    // About two rays in five stop early. The others get 22 units, roughly the diagonal of the 10.8
    // by 19.2 screen.
    const float length = scatter.Between(0, 1) < 0.4f ? scatter.Between(2.5f, 7) : 22;
    std::vector<Vector2> points{impact};
    for (float reach = 0; reach < length;) {
      // Segments grow with the distance: 0.3 to 0.9 units at the impact, twice that at a reach of
      // 5. A step is never zero, so the loop ends, and each ray has at least one segment.
      const float step = scatter.Between(0.3f, 0.9f) * (1 + reach * 0.2f);
      angle += scatter.Between(-6, 6);
      points.push_back(points.back() + Direction(angle) * step);
      reach += step;
    }
    rays.push_back(std::move(points));
  }
  canvas.Fill(Circle(impact, 0.6f),
              Paint::Radial(impact, 0.6f, Faded(Color::White(), 0.5f), Faded(Color::White(), 0)));
  for (const std::vector<Vector2>& points : rays) {
    for (size_t i = 1; i < points.size(); ++i) {
      // Cracks thin from 0.044 on the first segment to the floor of 0.014, reached at the sixth.
      const float width = std::max(0.014f, 0.05f - 0.006f * static_cast<float>(i));
      PaintCrackLine(canvas, points[i - 1], points[i], width);
      // Twigs leave at points 2, 5, 8 and so on. These indices alternate between even and odd, so
      // the twigs alternate sides.
      if (i % 3 == 2) {
        const Vector2 along = points[i] - points[i - 1];
        const float side = i % 2 ? 1.0f : -1.0f;
        // The sideways vector is as long as the segment, so twigs grow with their segments and
        // leave at roughly 22 to 45 degrees.
        const Vector2 branch = points[i] +
                               Vector2{along.y, -along.x} * side * scatter.Between(0.2f, 0.5f) +
                               along * 0.5f;
        PaintCrackLine(canvas, points[i], branch, width * 0.7f);
      }
    }
  }
  // Each ring joins neighbouring rays where they are that far out, with a kink on the way.
  const auto pointAt = [&](const std::vector<Vector2>& points, float radius) {
    for (const Vector2& point : points) {
      if ((point - impact).Magnitude() >= radius) return point;
    }
    return points.back();
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int ray = 0; ray < kRays; ++ray) {
      // Gaps become likelier outwards: 15, 30, 45 and 60 percent of the links are left out.
      if (scatter.Between(0, 1) < 0.15f * static_cast<float>(ring + 1)) continue;
      const Vector2 a = pointAt(rays[ray], kRingRadii[ring]);
      // The remainder links the last ray to the first and closes the ring.
      const Vector2 b = pointAt(rays[(ray + 1) % kRays], kRingRadii[ring]);
      // The midpoint moves towards or away from the impact by up to 12 percent of its distance.
      const Vector2 kink = (a + b) / 2 + ((a + b) / 2 - impact) * scatter.Between(-0.12f, 0.12f);
      PaintCrackLine(canvas, a, kink, 0.022f);
      PaintCrackLine(canvas, kink, b, 0.022f);
      // Only the two inner rings get shards. Each shard reaches back to the impact, so those of
      // the second ring lie over those of the first and the middle turns out brightest.
      if (ring < 2) {
        canvas.Fill(Polygon({impact, a, kink, b}),
                    Faded(Color::White(), scatter.Between(0.04f, 0.2f)));
      }
    }
  }
}

// Measured from the screen's middle in interface units. Keep one entry per crack sprite: a missing
// one would silently become the middle of the screen.
constexpr Vector2 kImpacts[kCrackSprites] = {{-1.6f, -3.8f}, {2.2f, 0.8f}, {-0.8f, 4.6f}};

void PaintDizzyStar(Canvas& canvas) {
  const Shape star = Grown(Star({0, 0.02f}, 0.19f, 0.095f, 5), 0.04f);
  const Shape body = PaintBody(canvas, star, Color::FromBytes(255, 214, 50), 0.03f);
  PaintGloss(canvas, body, {-0.04f, -0.1f}, {0.15f, 0.07f}, 0.7f);
}

void PaintShadow(Canvas& canvas) {
  // The ellipse takes 84 percent of the sprite's width and leaves the rest for its soft edge.
  canvas.Fill(Ellipse({0, 0}, {kShadowWidth * 0.42f, 0.14f}),
              Faded(Color::FromBytes(24, 16, 48), 0.55f), Blend::Over, 0.12f);
}

}  // namespace

std::vector<PartArt> BackdropArt() {
  std::vector<PartArt> art = {
      {kTopNormal1, kTopSize, PaintMeadow, TopPixelsPerUnit},
      {kTopNormal2, kTopSize, PaintDuskHills, TopPixelsPerUnit},
      {kMenuBackdrop, kMenuBackdropSize, PaintMenuMeadow, MenuBackdropPixelsPerUnit},
      {kTopCanyon, kTopSize, PaintCanyon, TopPixelsPerUnit},
      {kTopStorm, kTopSize, PaintStormSky, TopPixelsPerUnit},
      {kTopGrove, kTopSize, PaintGrove, TopPixelsPerUnit},
      {kDizzyStar, {0.6f, 0.6f}, PaintDizzyStar},
      {kCreatureShadow, {kShadowWidth, 0.5f}, PaintShadow},
  };
  for (int index = 0; index < kCrackSprites; ++index) {
    // The index is captured by value, because the painter is kept in the list and outlives the
    // loop's variable. It also picks the seed, so each sprite breaks differently.
    art.push_back({CrackSprite(index), kScreenSize,
                   [index](Canvas& canvas) {
                     PaintCracks(canvas, kImpacts[index], static_cast<uint32_t>(index) + 20);
                   },
                   CrackPixelsPerUnit, true});
  }
  return art;
}

}  // namespace m3::art
