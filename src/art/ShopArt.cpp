// The shops' and the offer to continue's art: balances' signs, price tags and the banner.

#include <algorithm>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

constexpr Color kGold = Color::FromBytes(255, 196, 46);
constexpr Color kRuby = Color::FromBytes(236, 58, 108);
constexpr Color kBlue = Color::FromBytes(64, 170, 255);

// A cut gem: a crown over a pointed pavilion, the facets in lighter and darker tones.
Canvas Gem(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 80));
  const Shape gem =
      Polygon({{-0.8f, -0.3f}, {-0.45f, -0.72f}, {0.45f, -0.72f}, {0.8f, -0.3f}, {0, 0.82f}});
  const Shape body = PaintBody(canvas, gem, kBlue, 0.08f);
  // The pavilion: the part below the line y = -0.3, darkened. Intersecting with the body keeps the
  // tone within what PaintBody returned.
  canvas.Fill(Intersection(body, Polygon({{-0.8f, -0.3f}, {0.8f, -0.3f}, {0, 0.82f}})),
              Faded(Shade(kBlue, -0.3f), 0.55f));
  // The middle facet shares the pavilion's lower tip and is blended over the dark tone, so it has
  // to come second.
  canvas.Fill(Intersection(body, Polygon({{-0.28f, -0.3f}, {0.28f, -0.3f}, {0, 0.82f}})),
              Faded(Shade(kBlue, 0.45f), 0.5f));
  PaintGloss(canvas, body, {-0.15f, -0.55f}, {0.45f, 0.12f}, 0.7f);
  return canvas;
}

// A gold coin with a thin darker ring inside its edge and a five-pointed star stamped in the
// middle. Growing the star by 0.03 rounds its tips.
Canvas Coin(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 80));
  const Shape body = PaintBody(canvas, Circle({0, -0.02f}, 0.84f), kGold, 0.08f);
  canvas.Fill(Outline(Circle({0, -0.02f}, 0.58f), 0.05f), Faded(Shade(kGold, -0.45f), 0.7f));
  canvas.Fill(Grown(Star({0, 0.0f}, 0.4f, 0.18f, 5), 0.03f), Shade(kGold, -0.35f));
  PaintGloss(canvas, body, {-0.2f, -0.45f}, {0.45f, 0.22f}, 0.6f);
  return canvas;
}

// A heart from two circles and a triangle. The circles reach 0.44 - 0.38 = 0.06 past the centre
// line, so they overlap and leave a notch at the top, and the triangle brings the sides down to
// the point at y = 0.8.
Canvas Heart(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 80));
  const Shape heart = Union({Circle({-0.38f, -0.28f}, 0.44f), Circle({0.38f, -0.28f}, 0.44f),
                             Polygon({{-0.8f, -0.12f}, {0.8f, -0.12f}, {0, 0.8f}})});
  const Shape body = PaintBody(canvas, heart, kRuby, 0.08f);
  PaintGloss(canvas, body, {-0.35f, -0.42f}, {0.22f, 0.14f}, 0.8f);
  return canvas;
}

// A tag with a punched hole on its left, for a price written over it.
Canvas PriceTag(int pieceSize) {
  const int width = Scaled(pieceSize, 128);
  Canvas canvas = UnitCanvas(width, Scaled(pieceSize, 56));
  // The box starts at x = 0.12 - 0.8 = -0.68, exactly where the triangle's upright side stands, so
  // the two join into one outline. Move one and the other has to follow.
  const Shape tag = Union(RoundedBox({0.12f, 0}, {0.8f, 0.34f}, 0.12f),
                          Polygon({{-0.68f, -0.34f}, {-0.94f, 0}, {-0.68f, 0.34f}}));
  const Shape body = PaintBody(canvas, tag, kGold, 0.04f);
  // Only a dark disc painted on the tag; the tag itself stays opaque there.
  canvas.Fill(Circle({-0.7f, 0}, 0.07f), Shade(kGold, -0.55f));
  PaintGloss(canvas, body, {0.1f, -0.2f}, {0.75f, 0.08f}, 0.55f);
  return canvas;
}

// A ribbon across the offer to continue, its ends folded behind.
Canvas Banner(int pieceSize) {
  const int width = Scaled(pieceSize, 320);
  Canvas canvas = UnitCanvas(width, Scaled(pieceSize, 96));
  const Color end = Shade(kRuby, -0.35f);
  for (const float side : {-1.0f, 1.0f}) {
    // Each end starts at 0.78, under the ribbon that reaches 0.84, so no gap shows at the join.
    // The point at 0.9 lies halfway between the outer corners, y = -0.12 and 0.2, and cuts the
    // swallowtail notch. The ends are filled first so that the ribbon covers them.
    canvas.Fill(Polygon({{side * 0.78f, -0.12f},
                         {side * 0.99f, -0.12f},
                         {side * 0.9f, 0.04f},
                         {side * 0.99f, 0.2f},
                         {side * 0.78f, 0.2f}}),
                end);
  }
  const Shape ribbon = RoundedBox({0, -0.02f}, {0.84f, 0.2f}, 0.04f);
  const Shape body = PaintBody(canvas, ribbon, kRuby, 0.03f);
  // A faint white line of stitching width, set 0.03 in from the ribbon's edge.
  canvas.Fill(Outline(Grown(body, -0.03f), 0.012f), Faded(Color::White(), 0.5f));
  PaintGloss(canvas, body, {0, -0.12f}, {0.8f, 0.06f}, 0.5f);
  return canvas;
}

}  // namespace

void AddShops(SpriteJobs& jobs, int pieceSize) {
  // The helper borrows `jobs` by reference and is used only during this call. The painters below
  // capture pieceSize by value, so they can run after this function has returned.
  const auto add = [&](const char* name, std::function<Canvas()> paint) {
    jobs.Add(name, kInterfacePixelsPerUnit, std::move(paint));
  };
  add(kGem, [=] { return Gem(pieceSize); });
  add(kCoin, [=] { return Coin(pieceSize); });
  add(kHeart, [=] { return Heart(pieceSize); });
  add(kPriceTag, [=] { return PriceTag(pieceSize); });
  add(kCountdownBanner, [=] { return Banner(pieceSize); });
}

}  // namespace m3::art
