/*
 * Paints the eight boost icons and the tray behind them, and queues each as a named sprite job. An
 * icon painter takes a canvas from Token with the coloured disc already on it, then lays its
 * symbol on top, so the order of calls within a painter decides what covers what. Details that
 * must stay inside a symbol are intersected with the shape PaintBody returned for it. AddBoosts
 * ties painters to sprite names by index and hands over closures that hold their own copies, so
 * they can run after it has returned.
 */
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

constexpr Color kInk = Color::FromBytes(86, 52, 130);
const Color kCream = Color::FromBytes(255, 250, 238);

// An icon is 1.25 times the piece, rounded down: 100 gives 125 and 50 gives 62. Multiplying before
// dividing keeps the fraction from being lost in integer arithmetic. The floor of 8 keeps tiny or
// zero piece sizes from giving an empty canvas, and BoostBar relies on it when it divides by the
// canvas width.
int IconSide(int pieceSize) {
  return std::max(8, pieceSize * 160 / 128);
}

// Every boost sits on a round token of its own colour, so the bar reads at a glance.
Canvas Token(int pieceSize, Color base) {
  Canvas canvas = UnitCanvas(IconSide(pieceSize));
  const Shape body = PaintBody(canvas, Circle({0, 0}, 0.9f), base, 0.07f);
  PaintGloss(canvas, body, {-0.15f, -0.5f}, {0.55f, 0.28f}, 0.45f);
  return canvas;
}

// The bar radius follows the size, so the sign keeps its proportions: size 0.2 gives a radius of
// 0.06.
Shape PlusSign(Vector2 center, float size) {
  return Union(Capsule({center.x - size, center.y}, {center.x + size, center.y}, size * 0.3f),
               Capsule({center.x, center.y - size}, {center.x, center.y + size}, size * 0.3f));
}

// Two arrows stepping to the right and a plus: more moves.
Canvas ExtraMoves(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(72, 190, 92));
  // Each arrow is one six-point outline with its tip at x + 0.32 and its notch at x. The first tip
  // lands at -0.1 and the second notch at 0.02, which leaves a gap between the two.
  for (const float x : {-0.42f, 0.02f})
    PaintBody(canvas,
              Polygon({{x - 0.12f, -0.42f},
                       {x + 0.32f, 0.02f},
                       {x - 0.12f, 0.46f},
                       {x - 0.3f, 0.3f},
                       {x + 0.0f, 0.02f},
                       {x - 0.3f, -0.26f}}),
              kCream, 0.05f);
  PaintBody(canvas, PlusSign({0.48f, -0.42f}, 0.2f), Color::FromBytes(255, 214, 64), 0.05f);
  return canvas;
}

// A clock face with a plus: more seconds.
Canvas ExtraTime(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(64, 150, 235));
  const Shape face = PaintBody(canvas, Circle({-0.04f, 0.06f}, 0.52f), kCream, 0.06f);
  // Both hands start at the face's own centre and show about four o'clock. If the face moves,
  // these points have to move with it.
  canvas.Fill(Intersection(face, Union(Capsule({-0.04f, 0.06f}, {-0.04f, -0.3f}, 0.06f),
                                       Capsule({-0.04f, 0.06f}, {0.22f, 0.2f}, 0.06f))),
              kInk);
  PaintBody(canvas, PlusSign({0.5f, -0.46f}, 0.2f), Color::FromBytes(255, 214, 64), 0.05f);
  return canvas;
}

// A wrapped box with a bow: the package.
Canvas Packages(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(160, 92, 220));
  const Color paper = Color::FromBytes(255, 120, 170);
  const Shape box = PaintBody(canvas, RoundedBox({0, 0.12f}, {0.44f, 0.38f}, 0.08f), paper, 0.06f);
  // The ribbon is taller than the box, 0.5 against 0.38 each way from the same centre, so the
  // intersection trims it to the box's edge.
  canvas.Fill(Intersection(box, RoundedBox({0, 0.12f}, {0.09f, 0.5f}, 0)),
              Color::FromBytes(255, 214, 64));
  // The loops are 0.18 wide either side of centres at 0.17, so they just meet in the middle, and
  // they reach 0.01 below the box's top to look tied on.
  for (const float side : {-1.0f, 1.0f})
    PaintBody(canvas, Ellipse({0.17f * side, -0.36f}, {0.18f, 0.11f}),
              Color::FromBytes(255, 214, 64), 0.05f);
  return canvas;
}

// A candy with bold stripes: the striped pieces.
Canvas Stripes(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(240, 150, 40));
  const Shape candy =
      PaintBody(canvas, RoundedBox({0, 0}, {0.5f, 0.36f}, 0.3f), Color::FromBytes(235, 64, 70));
  // The stripes are wider than the candy and cut to it by intersection. Blend::Atop alone would
  // not hold them in, because the token around the candy is covered too.
  for (const float y : {-0.17f, 0.09f})
    canvas.Fill(Intersection(candy, RoundedBox({0, y}, {0.7f, 0.06f}, 0)), kCream);
  return canvas;
}

// A round black bomb with a lit fuse.
Canvas Bomb(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(230, 70, 60));
  const Shape bomb =
      PaintBody(canvas, Circle({-0.06f, 0.12f}, 0.46f), Color::FromBytes(52, 50, 66));
  PaintGloss(canvas, bomb, {-0.2f, -0.1f}, {0.16f, 0.1f}, 0.7f);
  PaintBody(canvas, RoundedBox({0.2f, -0.34f}, {0.12f, 0.1f}, 0.03f),
            Color::FromBytes(130, 130, 150), 0.04f);
  // The arc starts straight left of its centre, at x = 0.5 - 0.24 = 0.26, which is inside the cap
  // spanning 0.08 to 0.32.
  canvas.Fill(Arc({0.5f, -0.34f}, 0.24f, 180, 260, 0.04f), Color::FromBytes(210, 170, 110));
  PaintBody(canvas, Star({0.5f, -0.6f}, 0.2f, 0.08f, 6), Color::FromBytes(255, 214, 64), 0.03f);
  return canvas;
}

// A chocolate ball with sprinkles of every colour: the colour bomb.
Canvas ColourBomb(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(250, 200, 60));
  const Shape ball = PaintBody(canvas, Circle({0, 0.02f}, 0.56f), Color::FromBytes(112, 66, 40));
  for (int i = 0; i < 10; ++i) {
    // Sprinkles sit 36 degrees apart, alternating between an inner and an outer ring, and each is
    // tilted by a further 70 degrees so they look scattered. For i = 3 the place is at 118
    // degrees, 0.34 out, and the tilt is 210. The remainder keeps the colour index in range.
    const Vector2 at = Direction(static_cast<float>(i * 36 + 10)) * (i % 2 ? 0.34f : 0.18f);
    const Vector2 tip = at + Direction(static_cast<float>(i * 70)) * 0.08f;
    canvas.Fill(Intersection(ball, Capsule(at, tip, 0.05f)), PieceColor(i % kPieceColours));
  }
  return canvas;
}

// A glove pointing up, as a finger tapping the piece the rocket climbs from.
Canvas Hand(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(40, 180, 200));
  std::vector<Shape> parts{RoundedBox({0.02f, 0.22f}, {0.3f, 0.3f}, 0.16f),
                           Capsule({-0.08f, 0.0f}, {-0.08f, -0.58f}, 0.11f),
                           Capsule({0.12f, 0.0f}, {0.12f, -0.12f}, 0.1f),
                           Capsule({0.3f, 0.04f}, {0.3f, -0.06f}, 0.09f),
                           Capsule({-0.26f, 0.24f}, {-0.42f, 0.02f}, 0.09f)};
  // The fingers and palm are joined before painting, so they are shaded as one body without edges
  // where they overlap.
  const Shape glove = PaintBody(canvas, Union(parts), kCream, 0.06f);
  PaintGloss(canvas, glove, {-0.1f, -0.4f}, {0.06f, 0.12f}, 0.5f);
  canvas.Fill(Intersection(glove, RoundedBox({0.02f, 0.48f}, {0.34f, 0.06f}, 0)),
              Faded(kInk, 0.4f));
  return canvas;
}

// A wheel of the piece colours: new colours around a piece.
Canvas RandomColour(int pieceSize) {
  Canvas canvas = Token(pieceSize, Color::FromBytes(245, 245, 250));
  const Shape wheel = Circle({0, 0}, 0.6f);
  for (int colour = 0; colour < kPieceColours; ++colour) {
    // A wedge is the centre plus seven points over 60 degrees; colour 1 runs from 60 to 120. The
    // points lie at 0.8, well beyond the wheel's 0.6, so the round edge comes from the
    // intersection and not from the polygon's straight sides. Six colours close the circle
    // exactly.
    std::vector<Vector2> wedge{{0, 0}};
    for (int step = 0; step <= 6; ++step)
      wedge.push_back(Direction(static_cast<float>(colour * 60 + step * 10)) * 0.8f);
    canvas.Fill(Intersection(wheel, Polygon(wedge)), PieceColor(colour));
  }
  // The hub hides the point where the wedges meet, and the ring drawn last covers their cut outer
  // ends.
  PaintBody(canvas, Circle({0, 0}, 0.17f), kCream, 0.05f);
  canvas.Fill(Outline(wheel, 0.04f), kInk);
  return canvas;
}

// The tray the level's boost buttons stand on.
Canvas BoostBar(int pieceSize) {
  Canvas canvas = UnitCanvas(IconSide(pieceSize) * 2, IconSide(pieceSize) / 2);
  // Half the height in units where the width runs from -1 to 1. For a piece of 128 the canvas is
  // 320 by 80 and this is 0.25. The cast comes first because an integer division would give 0.
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  const Shape tray = RoundedBox({0, 0}, {0.96f, half * 0.8f}, half * 0.7f);
  canvas.Fill(Moved(tray, {0, 0.03f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.03f);
  canvas.Fill(tray, Faded(kInk, 0.9f));
  // Shrinking the tray by 0.03 leaves a rim of the darker fill showing around it.
  canvas.Fill(Grown(tray, -0.03f), Faded(Color::FromBytes(60, 34, 96), 0.85f));
  return canvas;
}

}  // namespace

void AddBoosts(SpriteJobs& jobs, int pieceSize) {
  const auto add = [&](std::string name, std::function<Canvas()> paint) {
    jobs.Add(std::move(name), kInterfacePixelsPerUnit, std::move(paint));
  };
  // The position here is the boost type that BoostSprite names, so type 4 is the bomb. Reordering
  // the list would put pictures under the wrong names, and a missing entry would leave an empty
  // function that throws when called.
  const std::function<Canvas(int)> icons[kBoostIcons] = {
      ExtraMoves, Packages, Stripes, ExtraTime, Bomb, ColourBomb, Hand, RandomColour};
  // The painter is copied into the closure because the array is gone once this function returns.
  for (int type = 0; type < kBoostIcons; ++type)
    add(BoostSprite(type), [=, paint = icons[type]] { return paint(pieceSize); });
  add(kBoostBar, [=] { return BoostBar(pieceSize); });
}

}  // namespace m3::art
