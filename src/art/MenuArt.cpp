// The main menu's art: the game's logo and its play button.

#include <cmath>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"
#include "art/Shape.h"

namespace m3::art {
namespace {

constexpr Color kInk = Color::FromBytes(46, 24, 84);  // the interface's ink
constexpr Color kGreen = Color::FromBytes(88, 204, 76);
constexpr Color kGold = Color::FromBytes(255, 196, 46);

// Letters are drawn in units of their own: each stands 2 * kCap tall, its strokes 2 * kStroke
// thick, centred on (0, 0).
constexpr float kCap = 0.65f;
constexpr float kStroke = 0.125f;
constexpr float kCorner = 0.06f;
// The logo is this many letter units across.
constexpr float kTitleUnitsWide = 7.4f;
// Around every letter: its ink, and the ink's lip below it that makes the letter stand up.
constexpr float kInkWidth = 0.1f;
constexpr float kDepth = 0.11f;

struct Glyph {
  Shape shape;
  float width;
};

// A straight stroke from `from` to `to`, both on its centre line, square-ended and thick.
Shape Bar(Vector2 from, Vector2 to) {
  const Vector2 half{std::abs(to.x - from.x) / 2 + kStroke, std::abs(to.y - from.y) / 2 + kStroke};
  return RoundedBox((from + to) / 2, half, kCorner);
}

// A bowl of B: the band round a box rounded on its right, from the stem at `left` to `right`,
// from `top` to `bottom` (centre lines).
Shape Bowl(float left, float right, float top, float bottom) {
  const float radius = (bottom - top) / 2;
  const Shape loop = Outline(
      RoundedBox({(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, radius}, radius),
      2 * kStroke);
  // Square where the bowl meets the stem.
  return Union({loop, Bar({left, top}, {right - radius, top}),
                Bar({left, bottom}, {right - radius, bottom})});
}

Glyph Letter(char letter) {
  constexpr float top = -kCap + kStroke;
  constexpr float bottom = kCap - kStroke;
  switch (letter) {
    case 'T': {
      constexpr float w = 0.92f;
      return {
          Union(Bar({-w / 2 + kStroke, top}, {w / 2 - kStroke, top}), Bar({0, top}, {0, bottom})),
          w};
    }
    case 'U': {
      constexpr float w = 0.88f;
      constexpr float side = w / 2 - kStroke;
      constexpr float turn = bottom - side;
      return {Union({Bar({-side, top}, {-side, turn}), Bar({side, top}, {side, turn}),
                     Arc({0, turn}, side, 0, 180, kStroke)}),
              w};
    }
    case 'M': {
      constexpr float w = 1.12f;
      constexpr float side = w / 2 - kStroke;
      const Vector2 valley{0, 0.18f};
      return {
          Union({Bar({-side, top}, {-side, bottom}), Bar({side, top}, {side, bottom}),
                 Capsule({-side, top}, valley, kStroke), Capsule(valley, {side, top}, kStroke)}),
          w};
    }
    case 'B': {
      constexpr float w = 0.84f;
      constexpr float stem = -w / 2 + kStroke;
      constexpr float waist = -0.03f;
      return {
          Union({Bar({stem, top}, {stem, bottom}), Bowl(stem, w / 2 - kStroke - 0.05f, top, waist),
                 Bowl(stem, w / 2 - kStroke, waist, bottom)}),
          w};
    }
    case 'L': {
      constexpr float w = 0.74f;
      constexpr float stem = -w / 2 + kStroke;
      return {
          Union(Bar({stem, top}, {stem, bottom}), Bar({stem, bottom}, {w / 2 - kStroke, bottom})),
          w};
    }
    case 'E': {
      constexpr float w = 0.76f;
      constexpr float stem = -w / 2 + kStroke;
      constexpr float end = w / 2 - kStroke;
      return {Union({Bar({stem, top}, {stem, bottom}), Bar({stem, top}, {end, top}),
                     Bar({stem, 0}, {end - 0.08f, 0}), Bar({stem, bottom}, {end, bottom})}),
              w};
    }
    case 'S': {
      constexpr float loop = (bottom - top) / 4;
      return {
          Union(Arc({0, -loop}, loop, 90, 330, kStroke), Arc({0, loop}, loop, -90, 150, kStroke)),
          2 * (loop + kStroke)};
    }
  }
  // Any other is a gap a stroke wide.
  return {Grown(Circle({0, 0}, 0), -1), 2 * kStroke};
}

// A line of the logo: its letters tumble, each leaning (degrees, clockwise) and lifted its own way.
struct Line {
  std::string_view text;
  float y;
  std::vector<float> leans;
  std::vector<float> lifts;
  // The candy's colours from the top of a letter to its foot.
  Color top, middle, foot;
};

void PaintLetter(Canvas& canvas, const Glyph& glyph, Vector2 at, float lean, const Line& line) {
  const Shape letter = canvas.Baked(Turned(Moved(glyph.shape, at), lean, at));
  const Shape inked = Grown(letter, kInkWidth);
  canvas.Fill(Union(inked, Moved(inked, {0, kDepth})), kInk);
  canvas.Fill(Moved(letter, {0, kDepth * 0.7f}), Shade(line.foot, -0.45f));
  // The gradient leans with the letter.
  const Vector2 down = Direction(90 + lean);
  canvas.Fill(letter, Paint::Linear(at - down * kCap, at + down * kCap,
                                    {{0, line.top}, {0.45f, line.middle}, {1, line.foot}}));
  // Light along the top of every stroke, and a wide shine over the letter's upper half.
  canvas.Fill(Subtraction(letter, Moved(letter, {0, 0.07f})), Faded(Color::White(), 0.6f),
              Blend::Atop, 0.02f);
  PaintGloss(canvas, letter, at - down * (kCap * 0.55f), {glyph.width * 0.55f, kCap * 0.35f},
             0.55f);
}

Canvas Title(int pieceSize) {
  Canvas canvas(ShownPixels(pieceSize, kTitleSize.x), ShownPixels(pieceSize, kTitleSize.y));
  canvas.SetView({canvas.width() / 2.0f, canvas.height() / 2.0f}, canvas.width() / kTitleUnitsWide);
  const std::vector<Line> lines = {{"TUMBLE",
                                    -0.86f,
                                    {-8, 5, -4, 7, -6, 6},
                                    {0.02f, -0.07f, 0.04f, -0.05f, 0.05f, -0.04f},
                                    Color::FromBytes(255, 246, 156),
                                    Color::FromBytes(255, 196, 40),
                                    Color::FromBytes(255, 120, 44)},
                                   {"TUSSLE",
                                    0.68f,
                                    {6, -5, 8, -7, 5, -8},
                                    {-0.04f, 0.05f, -0.06f, 0.03f, -0.05f, 0.04f},
                                    Color::FromBytes(255, 232, 140),
                                    Color::FromBytes(255, 150, 70),
                                    Color::FromBytes(240, 70, 120)}};
  constexpr float advance = 2 * kInkWidth - 0.08f;
  struct Spot {
    Glyph glyph;
    Vector2 at;
    float lean;
    const Line* line;
  };
  std::vector<Spot> spots;
  for (const Line& line : lines) {
    std::vector<Glyph> glyphs;
    float width = -advance;
    for (const char letter : line.text) {
      glyphs.push_back(Letter(letter));
      width += glyphs.back().width + advance;
    }
    float x = -width / 2;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      spots.push_back(
          {glyphs[i], {x + glyphs[i].width / 2, line.y + line.lifts[i]}, line.leans[i], &line});
      x += glyphs[i].width + advance;
    }
  }
  std::vector<Shape> shadow;
  for (const Spot& spot : spots) {
    shadow.push_back(
        Grown(Turned(Moved(spot.glyph.shape, spot.at), spot.lean, spot.at), kInkWidth));
  }
  canvas.Fill(Moved(canvas.Baked(Union(shadow)), {0.05f, kDepth + 0.1f}),
              Faded(Color::Black(), 0.35f), Blend::Over, 0.08f);
  for (const Spot& spot : spots)
    PaintLetter(canvas, spot.glyph, spot.at, spot.lean, *spot.line);
  return canvas;
}

// A fat green pill with a gold rim and a white play arrow on its left; the caption sits in the
// middle.
Canvas PlayButton(int pieceSize) {
  Canvas canvas = UnitCanvas(ShownPixels(pieceSize, kPlayButtonSize.x),
                             ShownPixels(pieceSize, kPlayButtonSize.y));
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  const float lip = 0.05f;
  const Shape pill = RoundedBox({0, -lip / 2}, {0.95f, half - 0.06f - lip / 2}, half);
  canvas.Fill(Moved(pill, {0, lip + 0.01f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.03f);
  canvas.Fill(Moved(pill, {0, lip}), kInk);
  canvas.Fill(pill, kInk);
  const Shape rim = Grown(pill, -0.025f);
  canvas.Fill(rim, Paint::Linear({0, -half}, {0, half}, Shade(kGold, 0.35f), Shade(kGold, -0.3f)));
  const Shape body = Grown(pill, -0.06f);
  canvas.Fill(body,
              Paint::Linear({0, -half}, {0, half}, Shade(kGreen, 0.3f), Shade(kGreen, -0.3f)));
  canvas.Fill(Subtraction(body, Moved(body, {0, -0.04f})), Faded(Shade(kGreen, 0.5f), 0.6f),
              Blend::Atop, 0.01f);
  const Vector2 arrow{-0.68f, -lip / 2};
  const float size = half * 0.36f;
  const Shape play =
      Grown(Polygon({arrow + Vector2{-size * 0.45f, -size * 0.75f}, arrow + Vector2{size * 0.7f, 0},
                     arrow + Vector2{-size * 0.45f, size * 0.75f}}),
            0.025f);
  canvas.Fill(Moved(play, {0, 0.025f}), Shade(kGreen, -0.55f));
  canvas.Fill(play, Color::White());
  PaintGloss(canvas, body, {0, -half * 0.45f}, {0.9f, half * 0.35f}, 0.55f);
  return canvas;
}

}  // namespace

void AddMainMenu(SpriteJobs& jobs, int pieceSize) {
  jobs.Add(kTitle, kInterfacePixelsPerUnit, [=] { return Title(pieceSize); });
  jobs.Add(kPlayButton, kInterfacePixelsPerUnit, [=] { return PlayButton(pieceSize); });
}

}  // namespace m3::art
