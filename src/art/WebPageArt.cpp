// The house-ad pages' pictures: painted here, written out as JPEGs next to the pages.

#include "art/WebPageArt.h"

#include "art/ArtParts.h"
#include "art/Shape.h"

namespace m3::art {
namespace {

constexpr Color kDusk = Color::FromBytes(92, 56, 178);
constexpr Color kRose = Color::FromBytes(255, 128, 170);
constexpr Color kGold = Color::FromBytes(255, 196, 46);
constexpr Color kTrail = Color::FromBytes(255, 236, 196);
constexpr Color kSky = Color::FromBytes(120, 196, 255);
constexpr Color kMint = Color::FromBytes(96, 214, 170);
// The same colour as kExitPage, so the exit picture's disc fades into the page where its gradient
// runs out.
constexpr Color kNight = Color::FromBytes(36, 30, 92);
// The pages' own backgrounds, behind the round pictures (a JPEG has no transparency).
constexpr Color kExitPage = Color::FromBytes(36, 30, 92);
constexpr Color kRewardPage = Color::FromBytes(255, 244, 224);

// Rim, inner points and gloss are all fractions of `size`, so a star keeps its look at any scale.
void PaintStar(Canvas& canvas, Vector2 at, float size) {
  const Shape body = PaintBody(canvas, Star(at, size, size * 0.47f, 5), kGold, size * 0.14f);
  PaintGloss(canvas, body, {at.x - size * 0.15f, at.y - size * 0.3f}, {size * 0.45f, size * 0.2f},
             0.6f);
}

// `at` and `size` are in picture units, with `size` half the piece's width; `centre` and `half`
// are the picture's middle and half width in pixels. On the 320 by 120 banner, {-0.62, 0.02} at
// size 0.13 gives a view centred on pixel {60.8, 63.2} with 20.8 pixels to the unit.
void PaintPieceAt(Canvas& canvas, Vector2 at, float size, int colour, Vector2 centre, float half) {
  canvas.SetView({centre.x + at.x * half, centre.y + at.y * half}, size * half);
  PaintPiece(canvas, colour);
  // Puts the whole picture's view back; without it, whatever is drawn next would land inside the
  // piece's small view.
  canvas.SetView(centre, half);
}

// A winding trail of new level stops under an evening sky, pieces along it: "more levels".
Image CrossPromotion() {
  const int width = 320;
  const int height = 180;
  Canvas canvas = UnitCanvas(width, height);
  const Vector2 centre{width / 2.0f, height / 2.0f};
  const float half = width / 2.0f;
  // Units follow the width, so x runs from -1 to 1 and y only to 180 / 320 = 0.5625 either way.
  const float bottom = static_cast<float>(height) / width;
  canvas.Fill(RoundedBox({0, 0}, {1, bottom}, 0),
              Paint::Linear({0, -bottom}, {0, bottom}, Shade(kDusk, -0.25f), kRose));
  canvas.Fill(Circle({0.62f, -0.28f}, 0.22f), Faded(Color::White(), 0.15f));
  const std::vector<Vector2> stops{{-0.85f, 0.42f}, {-0.5f, 0.2f},  {-0.15f, 0.38f},
                                   {0.15f, 0.12f},  {0.45f, 0.28f}, {0.78f, 0.02f}};
  // Six stops make five links. Each link is a separate translucent fill, so they double up where
  // they meet; the discs painted next, twice as wide as the trail, cover those joints.
  for (size_t i = 1; i < stops.size(); ++i)
    canvas.Fill(Capsule(stops[i - 1], stops[i], 0.025f), Faded(kTrail, 0.85f));
  for (const Vector2 stop : stops) {
    const Shape body = PaintBody(canvas, Circle(stop, 0.05f), kGold, 0.012f);
    PaintGloss(canvas, body, {stop.x - 0.01f, stop.y - 0.02f}, {0.03f, 0.015f}, 0.6f);
  }
  PaintStar(canvas, {0.78f, -0.2f}, 0.1f);
  // Sizes are half widths, and the colours are the indices PaintPiece takes, numbered as in the
  // tutorial's PieceColour: 0 is red, 4 is blue.
  const struct {
    Vector2 at;
    float size;
    int colour;
  } pieces[] = {{{-0.72f, -0.3f}, 0.1f, 0},
                {{-0.42f, -0.12f}, 0.08f, 2},
                {{-0.1f, -0.32f}, 0.09f, 4},
                {{0.22f, -0.18f}, 0.08f, 1},
                {{0.4f, -0.4f}, 0.07f, 3}};
  for (const auto& piece : pieces)
    PaintPieceAt(canvas, piece.at, piece.size, piece.colour, centre, half);
  return canvas.ToImage();
}

// A treasure of gems and coins on a bright banner: the offers.
Image OfferWall() {
  const int width = 320;
  const int height = 120;
  Canvas canvas = UnitCanvas(width, height);
  const Vector2 centre{width / 2.0f, height / 2.0f};
  const float half = width / 2.0f;
  const float bottom = static_cast<float>(height) / width;
  canvas.Fill(RoundedBox({0, 0}, {1, bottom}, 0),
              Paint::Linear({-1, 0}, {1, 0}, kSky, Shade(kMint, 0.1f)));
  // Eight rays at 45 degree steps close the circle. Their length of 1.2 passes the corners, about
  // 1.07 from the middle, and the chest painted afterwards hides the point where they all meet.
  for (int ray = 0; ray < 8; ++ray)
    canvas.Fill(Turned(Polygon({{0, 0}, {-0.08f, -1.2f}, {0.08f, -1.2f}}), ray * 45.f),
                Faded(Color::White(), 0.12f));
  const Shape chest = PaintBody(canvas, RoundedBox({0, 0.12f}, {0.3f, 0.16f}, 0.05f),
                                Color::FromBytes(190, 110, 54), 0.02f);
  // The gold band is as tall as the chest and is cut to its shape, so it can't stick out past the
  // edge.
  canvas.Fill(Intersection(RoundedBox({0, 0.12f}, {0.04f, 0.16f}, 0), chest), kGold);
  // The coins reach down to y -0.02 and the chest's top is at -0.04, so, painted later, they
  // overlap its edge slightly. Their centres are at least 0.13 apart, just over one coin's width.
  for (const float x : {-0.2f, -0.07f, 0.07f, 0.2f}) {
    const Shape coin = PaintBody(canvas, Circle({x, -0.08f}, 0.06f), kGold, 0.012f);
    PaintGloss(canvas, coin, {x - 0.015f, -0.1f}, {0.03f, 0.015f}, 0.6f);
  }
  PaintPieceAt(canvas, {-0.62f, 0.02f}, 0.13f, 4, centre, half);
  PaintPieceAt(canvas, {0.62f, 0.02f}, 0.13f, 1, centre, half);
  PaintStar(canvas, {-0.85f, -0.22f}, 0.07f);
  PaintStar(canvas, {0.86f, -0.24f}, 0.06f);
  return canvas.ToImage();
}

// A crescent moon over sleeping pieces: see you tomorrow.
Image Exit() {
  const int side = 240;
  Canvas canvas = UnitCanvas(side);
  const Vector2 centre{side / 2.0f, side / 2.0f};
  const float half = side / 2.0f;
  // Fills the corners outside the round picture with the page's colour.
  canvas.Fill(RoundedBox({0, 0}, {1, 1}, 0), kExitPage);
  // The gradient's centre is raised by 0.2, so the disc's lowest point, 1.2 away, is past the 1.1
  // radius and fully kNight, while the top keeps some dusk.
  canvas.Fill(Circle({0, 0}, 1), Paint::Radial({0, -0.2f}, 1.1f, Shade(kDusk, 0.1f), kNight));
  for (const Vector2 at : std::vector<Vector2>{
           {-0.6f, -0.5f}, {0.5f, -0.65f}, {0.7f, -0.1f}, {-0.3f, -0.75f}, {-0.75f, 0.05f}})
    canvas.Fill(Star(at, 0.05f, 0.02f, 4), Faded(kTrail, 0.9f));
  // The circle cut away is smaller and shifted up and to the right, which leaves a crescent
  // thickest at the lower left, about 0.25 across.
  canvas.Fill(Subtraction(Circle({0.05f, -0.3f}, 0.34f), Circle({0.22f, -0.42f}, 0.3f)),
              Paint::Linear({-0.3f, -0.6f}, {0.3f, 0}, kTrail, kGold));
  // The ground is cut to the disc: at y 0.62 the ellipse is 0.9 wide to each side, but the disc
  // only about 0.78.
  canvas.Fill(Intersection(Ellipse({0, 0.62f}, {0.9f, 0.3f}), Circle({0, 0}, 1)),
              Shade(kMint, -0.35f));
  // Painted after the ground so the pieces stand in front of it; at 0.35 apart and 0.34 wide they
  // nearly touch.
  PaintPieceAt(canvas, {-0.35f, 0.38f}, 0.17f, 0, centre, half);
  PaintPieceAt(canvas, {0.0f, 0.42f}, 0.17f, 2, centre, half);
  PaintPieceAt(canvas, {0.35f, 0.38f}, 0.17f, 5, centre, half);
  return canvas.ToImage();
}

// A gift bursting with stars: the thank-you for watching.
Image Reward() {
  const int side = 240;
  Canvas canvas = UnitCanvas(side);
  canvas.Fill(RoundedBox({0, 0}, {1, 1}, 0), kRewardPage);
  canvas.Fill(Circle({0, 0}, 1), Paint::Radial({0, 0}, 1, Shade(kGold, 0.55f), kRose));
  // Twelve rays at 30 degree steps. They aren't cut to the disc, so their tips run about 0.1 past
  // its edge.
  for (int ray = 0; ray < 12; ++ray)
    canvas.Fill(Turned(Polygon({{0, 0}, {-0.09f, -1.1f}, {0.09f, -1.1f}}), ray * 30.f),
                Faded(Color::White(), 0.18f));
  const Color box = Color::FromBytes(72, 150, 240);
  PaintBody(canvas, RoundedBox({0, 0.35f}, {0.42f, 0.3f}, 0.06f), box, 0.03f);
  // The order builds the gift: the lid overlaps the box's top by 0.05, then the ribbon crosses
  // both and the bow goes above it.
  PaintBody(canvas, RoundedBox({0, 0.0f}, {0.5f, 0.1f}, 0.04f), Shade(box, 0.15f), 0.03f);
  canvas.Fill(RoundedBox({0, 0.3f}, {0.07f, 0.36f}, 0), kRose);
  canvas.Fill(
      Union(Ellipse({-0.14f, -0.15f}, {0.14f, 0.08f}), Ellipse({0.14f, -0.15f}, {0.14f, 0.08f})),
      kRose);
  PaintStar(canvas, {-0.5f, -0.5f}, 0.14f);
  PaintStar(canvas, {0.1f, -0.62f}, 0.18f);
  PaintStar(canvas, {0.58f, -0.38f}, 0.12f);
  return canvas.ToImage();
}

}  // namespace

// Paints all four pictures afresh on each call and keeps none of them, so a caller should hold on
// to the result.
std::vector<WebPagePicture> PaintWebPagePictures() {
  return {{"crosspromo", CrossPromotion()},
          {"offerwall", OfferWall()},
          {"exit", Exit()},
          {"reward", Reward()}};
}

}  // namespace m3::art
