/*
 * Paints the match pieces with their striped and wrapped forms, the colour bomb and the
 * ingredients, and queues a job for each drawing. A piece is built in two steps: the body, which
 * hands back its shape, then the gloss clipped to that shape, so that stripes can go between them.
 * The wrapped piece and the bomb reuse the whole piece painter by shrinking the canvas view around
 * it, and must put the view back before painting at full size again. Drawings are in units around
 * (0, 0), with y growing downwards.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

// The values index kPieceColors and kSparkles and select the shape in PieceShape, so a change of
// order here must be made in both tables as well.
enum PieceColour { kRed, kOrange, kYellow, kGreen, kBlue, kPurple };

constexpr std::array<Color, kPieceColours> kPieceColors = {
    Color::FromBytes(240, 48, 74), Color::FromBytes(255, 124, 22), Color::FromBytes(255, 214, 32),
    Color::FromBytes(76, 200, 60), Color::FromBytes(45, 140, 240), Color::FromBytes(165, 82, 232),
};

// Two circles on the upper edges of a square stood on its corner.
Shape Heart() {
  const float side = 0.94f;
  const float bottom = 0.757f;
  // Half the square's diagonal, 0.94 / 1.414 = 0.665, which is the distance from its middle to
  // each corner. The upper edges then have their midpoints at x = -k / 2 and k / 2, y = bottom -
  // 1.5 * k, and a circle of radius side / 2 there spans its edge exactly.
  const float k = side / std::numbers::sqrt2_v<float>;
  const Shape square =
      Polygon({{0, bottom}, {-k, bottom - k}, {0, bottom - 2 * k}, {k, bottom - k}});
  const Shape lobes = Union(Circle({-k / 2, bottom - 1.5f * k}, side / 2),
                            Circle({k / 2, bottom - 1.5f * k}, side / 2));
  return Grown(Union(square, lobes), 0.05f);
}

// Two circles' common part, laid along the rising diagonal, with a stalk.
Shape Leaf() {
  const float length = 1.06f;  // centre to tip
  const float width = 0.5f;    // centre to side
  // Both circles must pass through the tips, so offset² + length² = (offset + width)², solved here
  // for offset. With 1.06 and 0.5 it is 0.874, for a radius of 1.374. The length has to exceed the
  // width, or the centres change sides.
  const float offset = (length * length - width * width) / (2 * width);
  const Shape lens =
      Intersection(Circle({0, offset}, offset + width), Circle({0, -offset}, offset + width));
  // Starts 0.1 inside the tip at -1.06 and ends 0.1 beyond it, so that the stalk and the blade
  // overlap. The turn below carries this end to the lower left.
  const Shape stalk = Capsule({-length + 0.1f, 0}, {-length - 0.1f, 0}, 0.05f);
  return Turned(Grown(Union(lens, stalk), 0.05f), -45);
}

// A circle drawn out to a point above it.
Shape Drop() {
  const Vector2 center{0, 0.24f};
  const float radius = 0.56f;
  const Vector2 apex{0, -0.82f};
  const float distance = center.y - apex.y;
  // The straight sides are the tangents from the apex, so they run into the circle without a
  // corner. The cosine is that of the angle at the centre between the apex and a touching point:
  // 0.56 / 1.06 = 0.528, which puts those points at about (-0.476, -0.056) and (0.476, -0.056).
  // The apex must lie outside the circle, or the square root below gets a negative number.
  const float cosine = radius / distance;
  const float sine = std::sqrt(1 - cosine * cosine);
  const Vector2 left = center + Vector2{-sine, -cosine} * radius;
  const Vector2 right = center + Vector2{sine, -cosine} * radius;
  return Grown(Union(Circle(center, radius), Polygon({apex, left, right})), 0.06f);
}

// Top, right, bottom, left. The outline and the facets both start from these corners, so they stay
// aligned when one is moved; PaintFacets relies on the order.
std::array<Vector2, 4> DiamondCorners() {
  return {Vector2{0, -0.79f}, Vector2{0.7f, -0.14f}, Vector2{0, 0.8f}, Vector2{-0.7f, -0.14f}};
}

Shape Diamond() {
  const auto corners = DiamondCorners();
  return Grown(Polygon({corners.begin(), corners.end()}), 0.06f);
}

// Lighter and darker cut faces around the stone's middle.
void PaintFacets(Canvas& canvas, const Shape& body) {
  const auto corners = DiamondCorners();
  const Vector2 middle{0, -0.14f};
  // Entry i belongs to the face between corner i and the next: upper right, lower right, lower
  // left, upper left. The sign picks white or black and the size is the opacity, so -0.22 darkens
  // the lower left face by 22%. The last face wraps round to corner 0.
  const std::array<float, 4> light = {0.35f, 0.12f, -0.22f, 0.05f};
  for (int i = 0; i < 4; ++i) {
    const Shape face = Intersection(body, Polygon({middle, corners[i], corners[(i + 1) % 4]}));
    const Color tint = light[i] > 0 ? Color::White() : Color::Black();
    canvas.Fill(face, Faded(tint, std::abs(light[i])), Blend::Atop);
  }
  const Shape table = Polygon({{0, -0.5f}, {0.28f, -0.14f}, {0, 0.22f}, {-0.28f, -0.14f}});
  canvas.Fill(Intersection(body, table), Faded(Color::White(), 0.18f), Blend::Atop, 0.01f);
}

void PaintVeins(Canvas& canvas, const Shape& body, Color base) {
  const Color vein = Faded(Shade(base, -0.45f), 0.55f);
  // The midrib follows the diagonal on which Leaf lays its blade, from the stalk's end to the tip,
  // so the two must be turned together.
  const Vector2 from{-0.62f, 0.62f};
  const Vector2 to{0.58f, -0.58f};
  canvas.Fill(Intersection(body, Capsule(from, to, 0.03f)), vein, Blend::Atop);
  for (const float t : {0.3f, 0.55f, 0.78f}) {
    const Vector2 at = from + (to - from) * t;
    // Side veins shorten towards the tip, from 0.209 at t = 0.3 to 0.156 at t = 0.78. The two at
    // each spot, one running right and one up, mirror each other across the midrib.
    const float reach = 0.22f * (1.1f - t * 0.5f);
    canvas.Fill(Intersection(body, Capsule(at, at + Vector2{reach, reach * 0.15f}, 0.022f)), vein,
                Blend::Atop);
    canvas.Fill(Intersection(body, Capsule(at, at + Vector2{-reach * 0.15f, -reach}, 0.022f)), vein,
                Blend::Atop);
  }
}

// Everything below the gloss. The returned shape is what later layers are clipped to.
Shape PaintPieceBody(Canvas& canvas, int colour) {
  const Color base = kPieceColors[colour];
  const Shape body = PaintBody(canvas, PieceShape(colour), base);
  if (colour == kGreen) PaintVeins(canvas, body, base);
  if (colour == kPurple) PaintFacets(canvas, body);
  return body;
}

// Where each silhouette catches the light: inside it, high on the left.
constexpr std::array<Vector2, kPieceColours> kSparkles = {
    Vector2{-0.42f, -0.36f}, {-0.4f, -0.38f}, {-0.08f, -0.4f},
    {-0.12f, -0.3f},         {-0.16f, -0.2f}, {-0.26f, -0.3f},
};

void PaintPieceGloss(Canvas& canvas, const Shape& body, int colour) {
  PaintGloss(canvas, body, {-0.08f, -0.5f}, {0.72f, 0.42f});
  const Vector2 at = kSparkles[colour];
  // Pulled in by 0.04 so that neither sparkle touches the silhouette's edge.
  const Shape inside = Grown(body, -0.04f);
  canvas.Fill(Intersection(inside, Circle(at, 0.075f)), Faded(Color::White(), 0.9f), Blend::Atop,
              0.01f);
  canvas.Fill(Intersection(inside, Circle(at + Vector2{0.17f, -0.12f}, 0.035f)),
              Faded(Color::White(), 0.8f), Blend::Atop, 0.01f);
}

void PaintStripes(Canvas& canvas, const Shape& body, Color base, bool horizontal) {
  for (const float at : {-0.36f, 0.0f, 0.36f}) {
    // The bands reach 1.2 each way, past the piece, and are cut to the body. The dark one has to
    // be painted first: it is 0.12 to either side of its centre line against 0.085 for the light
    // one, which leaves a soft 0.035 border showing along both edges.
    const Shape band = RoundedBox({0, at}, {1.2f, 0.085f}, 0);
    const Shape wide = RoundedBox({0, at}, {1.2f, 0.12f}, 0);
    const float turn = horizontal ? 0.0f : 90.0f;
    canvas.Fill(Intersection(body, Turned(wide, turn)), Faded(Shade(base, -0.55f), 0.5f),
                Blend::Atop, 0.02f);
    canvas.Fill(Intersection(body, Turned(band, turn)), Faded(Shade(base, 0.9f), 0.95f),
                Blend::Atop);
  }
}

// A wrapped box in the piece's colour with the piece itself as its emblem.
void PaintPackage(Canvas& canvas, int colour) {
  const Color base = kPieceColors[colour];
  const Shape box = RoundedBox({0, 0}, {0.86f, 0.86f}, 0.3f);
  const Shape body = PaintBody(canvas, box, Shade(base, 0.15f));
  const Color ribbon = Color::FromBytes(255, 246, 214);
  for (const float turn : {0.0f, 90.0f}) {
    const Shape band = Turned(RoundedBox({0, 0}, {0.17f, 1.2f}, 0), turn);
    canvas.Fill(Intersection(body, Grown(band, 0.035f)), Faded(Shade(base, -0.6f), 0.35f),
                Blend::Atop, 0.02f);
    canvas.Fill(Intersection(body, band),
                Paint::Linear({-0.17f, 0}, {0.17f, 0}, ribbon, Shade(ribbon, -0.12f)), Blend::Atop);
  }
  PaintGloss(canvas, body, {-0.1f, -0.55f}, {0.8f, 0.35f}, 0.6f);
  // The scale is read before the view changes, since it is needed to restore it. At 100 pixels per
  // unit the emblem is painted at 64, so its shape, gloss and sparkles all shrink together.
  const float ppu = canvas.pixelsPerUnit();
  canvas.SetView({canvas.width() / 2.0f, canvas.height() / 2.0f}, ppu * 0.64f);
  PaintPiece(canvas, colour);
  canvas.SetView({canvas.width() / 2.0f, canvas.height() / 2.0f}, ppu);
}

// A dark sphere carrying every colour.
void PaintColorBomb(Canvas& canvas) {
  const Shape ball = Circle({0, 0}, 0.84f);
  const Shape body = PaintBody(canvas, ball, Color::FromBytes(92, 52, 36), 0.07f);
  canvas.Fill(Grown(body, -0.1f),
              Paint::Radial({0, 0}, 0.7f, Color::FromBytes(58, 28, 22), Faded(Color::Black(), 0)),
              Blend::Atop, 0.1f);
  const Vector2 center{canvas.width() / 2.0f, canvas.height() / 2.0f};
  const float ppu = canvas.pixelsPerUnit();
  for (int colour = 0; colour < kPieceColours; ++colour) {
    // Starts straight up and goes clockwise; steps of 60 degrees fill the ring evenly with six
    // pieces. The view's centre is in pixels, hence the product with ppu: at 100 pixels per unit,
    // the first piece sits 47 pixels above the middle.
    const Vector2 at = Direction(-90 + 60.0f * colour) * 0.47f;
    canvas.SetView(center + at * ppu, ppu * 0.24f);
    PaintPiece(canvas, colour);
  }
  // Without this the star and the gloss would land in the last piece's small view.
  canvas.SetView(center, ppu);
  const Shape sparkle = Grown(Star({0, 0}, 0.3f, 0.08f, 4), 0.02f);
  canvas.Fill(sparkle, Faded(Color::FromBytes(255, 236, 160), 0.5f), Blend::Over, 0.08f);
  canvas.Fill(sparkle,
              Paint::Radial({0, 0}, 0.3f, Color::White(), Color::FromBytes(255, 220, 120)));
  PaintGloss(canvas, body, {-0.1f, -0.52f}, {0.62f, 0.32f}, 0.55f);
}

void PaintMushroom(Canvas& canvas) {
  // Painted before the cap, which then hides the stem's upper end.
  const Shape stem =
      Grown(Polygon({{-0.22f, 0.05f}, {0.22f, 0.05f}, {0.3f, 0.78f}, {-0.3f, 0.78f}}), 0.08f);
  PaintBody(canvas, stem, Color::FromBytes(250, 236, 206));
  // The box ends at y = 0.12 and cuts the ellipse there, giving the cap its flat underside.
  const Shape cap =
      Grown(Intersection(Ellipse({0, 0.06f}, {0.8f, 0.72f}), RoundedBox({0, -0.4f}, {1, 0.52f}, 0)),
            0.08f);
  const Shape body = PaintBody(canvas, cap, Color::FromBytes(226, 60, 44));
  const Color spot = Color::FromBytes(255, 250, 240);
  // The first entry names std::pair because the list's element type is deduced from it.
  for (const auto& [at, radius] : {std::pair{Vector2{-0.38f, -0.12f}, 0.14f},
                                   {Vector2{0.1f, -0.4f}, 0.16f},
                                   {Vector2{0.46f, -0.08f}, 0.12f},
                                   {Vector2{-0.04f, 0.0f}, 0.08f},
                                   {Vector2{-0.62f, 0.08f}, 0.07f}}) {
    canvas.Fill(Intersection(body, Ellipse(at, {radius, radius * 0.85f})), spot, Blend::Atop,
                0.01f);
  }
  PaintGloss(canvas, body, {-0.15f, -0.5f}, {0.6f, 0.25f}, 0.5f);
}

void PaintBell(Canvas& canvas) {
  const Color gold = Color::FromBytes(250, 190, 40);
  // The ring and the clapper come before the bell, which covers their inner parts: the clapper
  // reaches down to y = 0.81 and the bell to 0.65, so only its lower end shows.
  canvas.Fill(Outline(Circle({0, -0.72f}, 0.12f), 0.08f), Shade(gold, -0.5f));
  PaintBody(canvas, Circle({0, 0.66f}, 0.15f), Shade(gold, -0.15f));
  const Shape dome =
      Union(Circle({0, -0.2f}, 0.42f),
            Polygon({{-0.42f, -0.2f}, {0.42f, -0.2f}, {0.7f, 0.48f}, {-0.7f, 0.48f}}));
  const Shape bell = Grown(Union(dome, RoundedBox({0, 0.5f}, {0.78f, 0.11f}, 0.1f)), 0.04f);
  const Shape body = PaintBody(canvas, bell, gold);
  canvas.Fill(Intersection(body, RoundedBox({0, 0.28f}, {1, 0.045f}, 0)),
              Faded(Shade(gold, -0.5f), 0.6f), Blend::Atop, 0.01f);
  PaintGloss(canvas, body, {-0.28f, -0.1f}, {0.14f, 0.5f}, 0.7f);
  canvas.Fill(Circle({-0.2f, -0.42f}, 0.07f), Faded(Color::White(), 0.9f), Blend::Atop, 0.01f);
}

}  // namespace

// Throws std::out_of_range for an index outside the table, unlike the painters, which index it
// unchecked.
Color PieceColor(int colour) {
  return kPieceColors.at(colour);
}

Shape PieceShape(int colour) {
  switch (colour) {
    case kRed:
      return Heart();
    case kOrange:
      return RoundedBox({0, 0}, {0.74f, 0.74f}, 0.28f);
    case kYellow:
      return Grown(Star({0, 0.06f}, 0.8f, 0.4f, 5), 0.1f);
    case kGreen:
      return Leaf();
    case kBlue:
      return Drop();
    // Purple, and also any value outside the enum.
    default:
      return Diamond();
  }
}

void PaintPiece(Canvas& canvas, int colour) {
  // The body is the gloss's argument, so it is sure to be painted first.
  PaintPieceGloss(canvas, PaintPieceBody(canvas, colour), colour);
}

void PaintIngredient(Canvas& canvas, int index) {
  if (index == 0) {
    PaintMushroom(canvas);
  } else {
    PaintBell(canvas);
  }
}

void AddPieces(SpriteJobs& jobs, int pieceSize) {
  const float pixelsPerUnit = pieceSize / kPieceWorldSize;
  for (int colour = 0; colour < kPieceColours; ++colour) {
    // One job emits three sprites, because the plain piece and both striped ones share a body that
    // is painted once. The captures are copies, so the job does not refer to this function's
    // variables.
    jobs.Add([=](const SpriteJobs::Emit& emit) {
      Canvas bare = UnitCanvas(pieceSize);
      const Shape body = PaintPieceBody(bare, colour);
      // 0 is plain, 1 has horizontal stripes and 2 vertical ones.
      for (const int stripes : {0, 1, 2}) {
        // A fresh copy each time keeps one variant's stripes and gloss out of the next.
        Canvas canvas = bare;
        if (stripes > 0) PaintStripes(canvas, body, kPieceColors[colour], stripes == 1);
        PaintPieceGloss(canvas, body, colour);
        emit(stripes == 0 ? PieceSprite(colour) : StripedSprite(colour, stripes == 1), canvas,
             pixelsPerUnit);
      }
    });
    jobs.Add(PackageSprite(colour), pixelsPerUnit, [=] {
      Canvas canvas = UnitCanvas(pieceSize);
      PaintPackage(canvas, colour);
      return canvas;
    });
  }
  jobs.Add(kColorBomb, pixelsPerUnit, [=] {
    Canvas canvas = UnitCanvas(pieceSize);
    PaintColorBomb(canvas);
    return canvas;
  });
  for (int index = 0; index < kIngredientKinds; ++index) {
    jobs.Add(IngredientSprite(index), pixelsPerUnit, [=] {
      Canvas canvas = UnitCanvas(pieceSize);
      PaintIngredient(canvas, index);
      return canvas;
    });
  }
}

}  // namespace m3::art
