// The house ads' art: the poster of our own game's next levels and the close button.

#include "art/ArtKit.h"
#include "art/ArtParts.h"
#include "art/Shape.h"

namespace m3::art {
namespace {

constexpr Color kDusk = Color::FromBytes(92, 56, 178);
constexpr Color kRose = Color::FromBytes(255, 128, 170);
constexpr Color kTrail = Color::FromBytes(255, 236, 196);
constexpr Color kStop = Color::FromBytes(255, 196, 46);
constexpr Color kInk = Color::FromBytes(46, 24, 84);

// A trail of level stops winding up through an evening sky, pieces scattered beside it and three
// stars over the last stop: the levels still to come.
Canvas Poster(int pieceSize) {
  const int side = Scaled(pieceSize, 500);
  Canvas canvas = UnitCanvas(side);
  // Both the middle of the square canvas and its pixels per unit, which is why the views below use
  // it for placing as well as scaling.
  const float half = side / 2.0f;
  const Shape card = RoundedBox({0, 0}, {1, 1}, 0.12f);
  canvas.Fill(card, Paint::Linear({0, -1}, {0, 1}, Shade(kDusk, -0.2f), kRose));
  // Cut to a slightly smaller card, so the pale disc stops short of the card's edge.
  canvas.Fill(Intersection(Circle({0.55f, -0.6f}, 0.5f), Grown(card, -0.04f)),
              Faded(Color::White(), 0.12f));
  // In order from the bottom of the card to the top, y growing downwards; the trail joins
  // neighbours in this list.
  const std::vector<Vector2> stops{{-0.55f, 0.78f}, {0.1f, 0.6f},    {0.55f, 0.3f},
                                   {-0.05f, 0.05f}, {-0.5f, -0.22f}, {0.05f, -0.5f}};
  for (size_t i = 1; i < stops.size(); ++i)
    canvas.Fill(Capsule(stops[i - 1], stops[i], 0.05f), Faded(kTrail, 0.85f));
  // Painted after the trail, so the stops cover the places where its stretches meet.
  for (const Vector2 stop : stops) {
    const Shape body = PaintBody(canvas, Circle(stop, 0.1f), kStop, 0.025f);
    PaintGloss(canvas, body, {stop.x - 0.02f, stop.y - 0.04f}, {0.06f, 0.03f}, 0.6f);
  }
  for (const float x : {-0.22f, 0.05f, 0.32f}) {
    // The exact comparison holds because both sides are the same literal. It lifts the middle star
    // 0.1 above its neighbours.
    const float y = x == 0.05f ? -0.86f : -0.76f;
    const Shape body = PaintBody(canvas, Star({x, y}, 0.15f, 0.07f, 5), kStop, 0.02f);
    PaintGloss(canvas, body, {x - 0.02f, y - 0.04f}, {0.07f, 0.03f}, 0.6f);
  }
  const struct {
    Vector2 at;
    float size;
    int colour;
  } pieces[] = {{{0.62f, 0.72f}, 0.15f, 0}, {{-0.7f, 0.28f}, 0.13f, 4},
                {{0.7f, -0.05f}, 0.12f, 2}, {{-0.68f, -0.6f}, 0.12f, 3},
                {{0.6f, -0.7f}, 0.11f, 5},  {{0.25f, 0.86f}, 0.09f, 1}};
  for (const auto& piece : pieces) {
    // Moves the view so that the piece can paint itself in its own units. On a 500 pixel card the
    // first piece is centred at 250 + 0.62 * 250 = 405 across and 430 down, with 0.15 * 250 = 37.5
    // pixels to its unit.
    canvas.SetView({half + piece.at.x * half, half + piece.at.y * half}, piece.size * half);
    PaintPiece(canvas, piece.colour);
  }
  // Puts the whole-card view back; otherwise the canvas would be returned with the view of the
  // last small piece.
  canvas.SetView({half, half}, half);
  return canvas;
}

Canvas CloseButton(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  const Shape body = PaintBody(canvas, Circle({0, 0}, 0.86f), Shade(kInk, 0.25f), 0.08f);
  // The two strokes are joined before filling, so the cross is one shape with one colour.
  canvas.Fill(Union(Capsule({-0.32f, -0.32f}, {0.32f, 0.32f}, 0.1f),
                    Capsule({-0.32f, 0.32f}, {0.32f, -0.32f}, 0.1f)),
              Color::White());
  PaintGloss(canvas, body, {-0.15f, -0.45f}, {0.45f, 0.2f}, 0.35f);
  return canvas;
}

}  // namespace

void AddHouseAds(SpriteJobs& jobs, int pieceSize) {
  // The poster is the larger canvas by far, 500 against 96 in the same measure, and is queued
  // through a different call from the button.
  jobs.AddPaintedOnUse(kHouseAdPoster, kInterfacePixelsPerUnit, [=] { return Poster(pieceSize); });
  jobs.Add(kHouseAdClose, kInterfacePixelsPerUnit, [=] { return CloseButton(pieceSize); });
}

}  // namespace m3::art
