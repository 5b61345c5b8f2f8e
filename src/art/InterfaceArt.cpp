/*
 * Paints the panels, buttons, goal icons, badges and progress bar of the interface. Each painter
 * scales its canvas from the piece size, layers shapes from back to front and returns the canvas;
 * pairs of states, such as a pressed button or an empty star, come from one painter with a flag,
 * so their outlines agree. Where an icon shows a real piece or ingredient, the canvas view is
 * moved and the shared piece painter called. AddInterface binds each painter to its sprite name
 * and queues it at the interface scale.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

constexpr Color kInk = Color::FromBytes(86, 52, 130);
constexpr Color kGold = Color::FromBytes(255, 196, 46);
constexpr Color kGreen = Color::FromBytes(88, 204, 76);

Canvas Panel(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  // Set slightly high to leave room for the shadow, whose lower edge reaches 0.84 + 0.06 + 0.06 =
  // 0.96 with its blur.
  const Shape panel = RoundedBox({0, -0.04f}, {0.9f, 0.88f}, 0.5f);
  canvas.Fill(Moved(panel, {0, 0.06f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.06f);
  canvas.Fill(panel, kInk);
  const Shape inside = Grown(panel, -0.12f);
  canvas.Fill(inside, Paint::Linear({0, -0.8f}, {0, 0.8f}, Color::FromBytes(255, 250, 238),
                                    Color::FromBytes(252, 232, 204)));
  canvas.Fill(Outline(Grown(panel, -0.06f), 0.04f), Faded(Color::White(), 0.35f));
  return canvas;
}

// A pill with a darker lip under it; pressed, the pill sits down on the lip.
Canvas Button(int pieceSize, bool pressed) {
  const int width = Scaled(pieceSize, 160);
  Canvas canvas = UnitCanvas(width, Scaled(pieceSize, 72));
  // Top and lip always add up to 0.05, so the lip's lower edge stays at 0.35 in both states while
  // the pill itself drops by 0.05. Change them as a pair, or the button's foot will jump when
  // pressed.
  const float lip = pressed ? 0.03f : 0.08f;
  const float top = pressed ? 0.02f : -0.03f;
  const Shape pill = RoundedBox({0, top}, {0.92f, 0.3f}, 0.3f);
  const Color base = pressed ? Shade(kGreen, -0.12f) : kGreen;
  canvas.Fill(Moved(pill, {0, lip + 0.04f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.04f);
  // The lip is the same pill moved down and darkened; the pill painted next hides all but its
  // lower edge.
  canvas.Fill(Moved(pill, {0, lip}), Shade(base, -0.45f));
  canvas.Fill(pill, Shade(base, -0.5f));
  const Shape body = Grown(pill, -0.035f);
  canvas.Fill(
      body, Paint::Linear({0, top - 0.3f}, {0, top + 0.3f}, Shade(base, 0.3f), Shade(base, -0.1f)));
  PaintGloss(canvas, body, {0, top - 0.22f}, {0.95f, 0.14f}, pressed ? 0.35f : 0.6f);
  return canvas;
}

Canvas StarMark(int pieceSize, bool filled) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  // A five-pointed star reaches 0.78 up from its centre but only about 0.63 down, so moving it
  // down by 0.07 centres it on the canvas. Both states use this shape and so cover each other
  // exactly.
  const Shape star = Grown(Star({0, 0.07f}, 0.78f, 0.4f, 5), 0.12f);
  if (filled) {
    const Shape body = PaintBody(canvas, star, kGold, 0.08f);
    PaintGloss(canvas, body, {-0.1f, -0.45f}, {0.7f, 0.35f}, 0.7f);
  } else {
    canvas.Fill(star, Faded(kInk, 0.55f));
    canvas.Fill(Grown(star, -0.09f), Faded(Color::FromBytes(40, 24, 70), 0.45f));
    // Taking away a copy moved down by 0.06 leaves a thin strip along the upper edges, a shadow
    // that makes the empty star look sunken.
    canvas.Fill(Subtraction(Grown(star, -0.09f), Moved(Grown(star, -0.09f), {0, 0.06f})),
                Faded(Color::Black(), 0.3f), Blend::Atop, 0.02f);
  }
  return canvas;
}

Canvas Trophy(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  // A box from -0.45 downwards, the height of the ellipse's centre, so the intersection below
  // keeps just the lower half of the ellipse as the bowl.
  const Shape halfBelow = RoundedBox({0, 0.55f}, {2, 1}, 0);
  for (const float side : {-1.0f, 1.0f}) {
    // Keeps the half of the ring on the outer side of x = 0.5, or -0.5 on the left; the cup
    // painted later covers where it joins.
    const Shape handle = Intersection(Outline(Circle({side * 0.5f, -0.3f}, 0.2f), 0.1f),
                                      RoundedBox({side * 0.8f, -0.3f}, {0.3f, 1}, 0));
    PaintBody(canvas, handle, kGold, 0.03f);
  }
  PaintBody(canvas, RoundedBox({0, 0.66f}, {0.46f, 0.14f}, 0.07f), Shade(kGold, -0.15f), 0.04f);
  // Spans 0.14 to 0.58, so it overlaps both the bowl, which ends at 0.2, and the foot, which
  // starts at 0.52, and no gap can open between them.
  PaintBody(canvas, RoundedBox({0, 0.36f}, {0.1f, 0.22f}, 0.03f), kGold, 0.04f);
  const Shape cup = Union(RoundedBox({0, -0.5f}, {0.58f, 0.12f}, 0.06f),
                          Intersection(Ellipse({0, -0.45f}, {0.58f, 0.65f}), halfBelow));
  const Shape body = PaintBody(canvas, cup, kGold, 0.06f);
  canvas.Fill(Grown(Star({0, -0.22f}, 0.26f, 0.12f, 5), 0.02f), Faded(Color::White(), 0.85f),
              Blend::Atop, 0.01f);
  PaintGloss(canvas, body, {-0.3f, -0.3f}, {0.14f, 0.3f}, 0.6f);
  return canvas;
}

// Three pieces in a heap: a heart, a drop and a star.
Canvas Collect(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  // The centre and scale are read before the first SetView, so each piece is placed from the full
  // view and not from the previous piece's.
  const Vector2 center{canvas.width() / 2.0f, canvas.height() / 2.0f};
  const float ppu = canvas.pixelsPerUnit();
  for (const auto& [at, colour] : {std::pair{Vector2{-0.36f, -0.3f}, 0},
                                   {Vector2{0.36f, -0.3f}, 4},
                                   {Vector2{0.0f, 0.36f}, 2}}) {
    // On a canvas of 96 pixels the scale is 48, which puts the heart at about (30.7, 33.6) with
    // 26.9 pixels to its unit.
    canvas.SetView(center + at * ppu, ppu * 0.56f);
    PaintPiece(canvas, colour);
  }
  return canvas;
}

// The tip is the point that is placed, and the rest is built upwards from it in shares of the
// size. The shaft starts 0.6 of the size above the tip and the head ends at 0.66, so the two
// overlap.
Shape ArrowDown(Vector2 tip, float size) {
  return Union(
      RoundedBox(tip + Vector2{0, -size * 1.15f}, {size * 0.28f, size * 0.55f}, size * 0.1f),
      Grown(Polygon({tip, tip + Vector2{-size * 0.62f, -size * 0.66f},
                     tip + Vector2{size * 0.62f, -size * 0.66f}}),
            size * 0.06f));
}

Canvas Ingredient(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  const Vector2 center{canvas.width() / 2.0f, canvas.height() / 2.0f};
  const float ppu = canvas.pixelsPerUnit();
  canvas.SetView(center + Vector2{-0.18f, -0.12f} * ppu, ppu * 0.8f);
  PaintIngredient(canvas, 0);
  // Back to the full view, so that the arrow's position and size are in units of the whole icon.
  canvas.SetView(center, ppu);
  PaintBody(canvas, ArrowDown({0.58f, 0.9f}, 0.38f), kGreen, 0.05f);
  return canvas;
}

// Four small glaze tiles.
Canvas Blocks(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  const Color glaze = Color::FromBytes(90, 190, 250);
  for (const float x : {-0.44f, 0.44f}) {
    for (const float y : {-0.44f, 0.44f}) {
      const Shape tile = RoundedBox({x, y}, {0.4f, 0.4f}, 0.12f);
      // The product is positive where x and y have the same sign, which gives one diagonal the
      // plain colour and the other the darker one.
      const Shape body = PaintBody(canvas, tile, x * y > 0 ? glaze : Shade(glaze, -0.25f), 0.05f);
      canvas.Fill(Outline(Grown(body, -0.05f), 0.04f), Faded(Color::White(), 0.6f), Blend::Atop);
      PaintGloss(canvas, body, {x - 0.1f, y - 0.25f}, {0.35f, 0.15f}, 0.6f);
    }
  }
  return canvas;
}

Canvas Stopwatch(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  const Color blue = Color::FromBytes(60, 150, 235);
  // The knobs come first, so the rim covers their lower ends: this one reaches down to -0.68 and
  // the rim's top is at -0.72.
  PaintBody(canvas, RoundedBox({0, -0.8f}, {0.16f, 0.12f}, 0.05f), blue, 0.04f);
  PaintBody(canvas, Turned(RoundedBox({0.55f, -0.62f}, {0.1f, 0.08f}, 0.04f), 40, {0.55f, -0.62f}),
            blue, 0.03f);
  const Shape rim = Circle({0, 0.08f}, 0.8f);
  PaintBody(canvas, rim, blue, 0.07f);
  const Shape face = Circle({0, 0.08f}, 0.6f);
  canvas.Fill(
      face, Paint::Radial({-0.2f, -0.15f}, 0.9f, Color::White(), Color::FromBytes(220, 232, 248)));
  for (int tick = 0; tick < 12; ++tick) {
    const Vector2 direction = Direction(tick * 30.0f);
    const Vector2 at = Vector2{0, 0.08f} + direction * 0.48f;
    // Every third tick, at the quarters, is the long one. It ends at 0.48 + 0.07 + 0.025 = 0.575
    // from the centre, inside the face of radius 0.6.
    canvas.Fill(Capsule(at, at + direction * (tick % 3 ? 0.03f : 0.07f), 0.025f), kInk);
  }
  canvas.Fill(Capsule({0, 0.08f}, {0, -0.3f}, 0.045f), kInk);
  canvas.Fill(Capsule({0, 0.08f}, {0.26f, 0.2f}, 0.045f), Color::FromBytes(230, 60, 60));
  // Painted after the hands to cover the spot where they cross.
  canvas.Fill(Circle({0, 0.08f}, 0.07f), kInk);
  PaintGloss(canvas, face, {-0.15f, -0.3f}, {0.45f, 0.2f}, 0.5f);
  return canvas;
}

// Two arrows chasing each other round a circle: a move is a swap.
Canvas Moves(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  const Color teal = Color::FromBytes(40, 190, 200);
  // Half a turn apart. Each arc spans 120 degrees, so 60 are left between an arrow's end and the
  // other's tail, and the head takes about 27 of them.
  for (const float start : {200.0f, 20.0f}) {
    const float end = start + 120;
    const Vector2 across = Direction(end);
    // At right angles to the radius in the direction of growing angles, so the head points along
    // the circle the way the arc runs.
    const Vector2 along = Direction(end + 90);
    const Vector2 tip = across * 0.6f;
    const Shape head =
        Grown(Polygon({tip + along * 0.3f, tip - across * 0.26f, tip + across * 0.26f}), 0.04f);
    PaintBody(canvas, Union(Arc({0, 0}, 0.6f, start, end, 0.12f), head), teal, 0.05f);
  }
  return canvas;
}

Canvas Lock(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 96));
  // The box cuts the ring at y = 0.1. What is left of its lower part lies behind the lock's body,
  // which starts at -0.15 and is painted later.
  const Shape shackle = Intersection(Outline(Circle({0, -0.28f}, 0.38f), 0.16f),
                                     RoundedBox({0, -0.4f}, {1, 0.5f}, 0));
  // The legs stand at the ring's radius, 0.38, and start near the height of its centre, so the
  // curve runs straight down into the body.
  const Shape legs = Union(RoundedBox({-0.38f, -0.1f}, {0.08f, 0.2f}, 0),
                           RoundedBox({0.38f, -0.1f}, {0.08f, 0.2f}, 0));
  PaintBody(canvas, Union(shackle, legs), Color::FromBytes(178, 186, 200), 0.04f);
  const Shape box = RoundedBox({0, 0.35f}, {0.66f, 0.5f}, 0.16f);
  const Shape body = PaintBody(canvas, box, kGold, 0.07f);
  const Shape keyhole =
      Union(Circle({0, 0.25f}, 0.12f),
            Polygon({{-0.06f, 0.28f}, {0.06f, 0.28f}, {0.1f, 0.58f}, {-0.1f, 0.58f}}));
  canvas.Fill(keyhole, Color::FromBytes(110, 60, 20), Blend::Atop);
  PaintGloss(canvas, body, {-0.1f, 0.0f}, {0.6f, 0.14f}, 0.6f);
  return canvas;
}

// A round green badge carrying a white mark.
Canvas Badge(int pieceSize, const Shape& mark) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 64));
  const Shape body = PaintBody(canvas, Circle({0, -0.04f}, 0.86f), kGreen, 0.09f);
  // The mark's own shadow, the same shape 0.06 lower, and painted before the white so that only
  // its lower edge shows.
  canvas.Fill(Moved(mark, {0, 0.06f}), Faded(Shade(kGreen, -0.6f), 0.5f), Blend::Atop, 0.03f);
  canvas.Fill(mark, Color::White());
  PaintGloss(canvas, body, {-0.1f, -0.5f}, {0.6f, 0.3f}, 0.45f);
  return canvas;
}

Shape PlusMark() {
  // Centred on y = -0.04 like the badge's disc, not on the canvas.
  return Union(Capsule({-0.42f, -0.04f}, {0.42f, -0.04f}, 0.13f),
               Capsule({0, -0.46f}, {0, 0.38f}, 0.13f));
}

Shape CheckMark() {
  // Both strokes end at (-0.12, 0.3), where their round caps make a smooth corner.
  return Union(Capsule({-0.42f, 0.0f}, {-0.12f, 0.3f}, 0.12f),
               Capsule({-0.12f, 0.3f}, {0.44f, -0.36f}, 0.12f));
}

Canvas Bar(int pieceSize, bool fill) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 192), Scaled(pieceSize, 40));
  // Half the height in units of half the width, about 0.21 for 192 by 40. Without the cast the
  // whole-number division would give 0.
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  const Shape pill = RoundedBox({0, 0}, {0.97f, half * 0.84f}, half * 0.84f);
  if (!fill) {
    canvas.Fill(pill, Faded(kInk, 0.85f));
    const Shape inside = Grown(pill, -0.025f);
    canvas.Fill(inside, Faded(Color::FromBytes(30, 16, 56), 0.7f));
    canvas.Fill(Subtraction(inside, Moved(inside, {0, 0.04f})), Faded(Color::Black(), 0.35f),
                Blend::Atop, 0.01f);
    return canvas;
  }
  // Slightly smaller than the back's groove, 0.03 in against 0.025, so the fill lies within it
  // when the two are drawn in the same place.
  const Shape body = Grown(pill, -0.03f);
  const Color pink = Color::FromBytes(255, 96, 160);
  canvas.Fill(body, Paint::Linear({0, -half}, {0, half}, Shade(pink, 0.35f), Shade(pink, -0.2f)));
  PaintGloss(canvas, body, {0, -half * 0.5f}, {1.2f, half * 0.4f}, 0.6f);
  return canvas;
}

}  // namespace

void AddInterface(SpriteJobs& jobs, int pieceSize) {
  // Takes a std::function because these painters need differing arguments, which the lambdas bind.
  // They copy the piece size, so a job doesn't depend on this call's locals.
  const auto add = [&](const char* name, std::function<Canvas()> paint) {
    jobs.Add(name, kInterfacePixelsPerUnit, std::move(paint));
  };
  add(kPanel, [=] { return Panel(pieceSize); });
  add(kButton, [=] { return Button(pieceSize, false); });
  add(kButtonPressed, [=] { return Button(pieceSize, true); });
  add(kStar, [=] { return StarMark(pieceSize, true); });
  add(kStarEmpty, [=] { return StarMark(pieceSize, false); });
  add(kGoalScore, [=] { return Trophy(pieceSize); });
  add(kGoalCollect, [=] { return Collect(pieceSize); });
  add(kGoalIngredient, [=] { return Ingredient(pieceSize); });
  add(kGoalBlocks, [=] { return Blocks(pieceSize); });
  add(kGoalTime, [=] { return Stopwatch(pieceSize); });
  add(kGoalMoves, [=] { return Moves(pieceSize); });
  add(kLock, [=] { return Lock(pieceSize); });
  // The mark is made inside the job and lasts until Badge returns, which is long enough for the
  // reference Badge takes.
  add(kPlus, [=] { return Badge(pieceSize, PlusMark()); });
  add(kCheck, [=] { return Badge(pieceSize, CheckMark()); });
  add(kBarBack, [=] { return Bar(pieceSize, false); });
  add(kBarFill, [=] { return Bar(pieceSize, true); });
}

}  // namespace m3::art
