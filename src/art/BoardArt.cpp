#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

// Cell sprites are drawn with the cell spanning -1 to 1; outline geometry is given in cell-local
// units, where the cell spans kCellLocalSize.
constexpr float kUnitsPerLocal = 2 / kCellLocalSize;
constexpr float Local(float value) {
  return value * kUnitsPerLocal;
}

// The frame around the playing area: a dark edge, a violet band and a light line down its middle,
// all opaque so that overlapping pieces join without a seam.
constexpr float kFrameWidth = Local(0.12f);
constexpr float kFrameEdge = Local(0.018f);
// Straight pieces and corner arms reach this far past the cell edge, under their neighbours.
constexpr float kFrameOverlap = Local(0.02f);

Canvas CellCanvas(int pieceSize, float widthLocal, float heightLocal) {
  const float pixelsPerUnit = pieceSize / 2.0f;
  const int width = static_cast<int>(std::lround(Local(widthLocal) * pixelsPerUnit));
  const int height = static_cast<int>(std::lround(Local(heightLocal) * pixelsPerUnit));
  Canvas canvas(width, height);
  canvas.SetView({width / 2.0f, height / 2.0f}, pixelsPerUnit);
  return canvas;
}

// `path` is drawn as a band of the frame's width centred on its outline, then cut to `clip` in one
// pass, so that a cut end fades as a whole and lies unseen over the neighbouring piece.
void PaintFrame(Canvas& canvas, const Shape& path, const Shape& clip) {
  canvas.Fill(Outline(path, kFrameWidth), Color::FromBytes(52, 30, 96));
  canvas.Fill(Outline(path, kFrameWidth - 2 * kFrameEdge), Color::FromBytes(150, 112, 226));
  canvas.Fill(Outline(path, kFrameWidth * 0.3f), Color::FromBytes(206, 186, 250));
  canvas.Fill(Subtraction(RoundedBox({0, 0}, {4, 4}, 0), clip), Color::White(), Blend::Erase);
}

Shape VerticalLine(float x) {
  return Shape([=](Vector2 p) { return p.x - x; }, {{x, -1e3f}, {x, 1e3f}});
}

// A vertical bar centred on the sprite; rotation 0 is the left edge of the board.
Canvas OutlineEdge(int pieceSize) {
  Canvas canvas = CellCanvas(pieceSize, 0.15f, kCellLocalSize + 0.06f);
  const float half = Local(kCellLocalSize / 2) + kFrameOverlap;
  PaintFrame(canvas, VerticalLine(0), RoundedBox({0, 0}, {1, half}, 0));
  return canvas;
}

// Rotation 0 closes the lower right corner: arms along the right and the bottom, on the cell's
// edges once the sprite is placed (0.015, -0.015) off the cell's centre.
Canvas OutlineOuterCorner(int pieceSize) {
  Canvas canvas = CellCanvas(pieceSize, 0.96f, 0.96f);
  const float arm = Local(kCellLocalSize / 2 - 0.015f);
  const float reach = Local(kCellLocalSize / 2 + 0.015f) + kFrameOverlap;
  const float radius = Local(0.1f);
  const Shape path = RoundedBox({arm - 2, arm - 2}, {2, 2}, radius);
  const float far = arm + kFrameWidth;
  PaintFrame(canvas, path,
             RoundedBox({(far - reach) / 2, (far - reach) / 2},
                        {(far + reach) / 2, (far + reach) / 2}, 0));
  return canvas;
}

// Rotation 0 lines a hole whose left and upper neighbours are cells: arms along the left and the
// top, where the hole's straight pieces run.
Canvas OutlineInnerCorner(int pieceSize) {
  Canvas canvas = CellCanvas(pieceSize, 0.94f, 0.94f);
  const float arm = -Local(0.395f);
  const float reach = Local(kCellLocalSize / 2) + kFrameOverlap;
  const Shape path = RoundedBox({arm + 2, arm + 2}, {2, 2}, Local(0.04f));
  const float far = arm - kFrameWidth;
  PaintFrame(canvas, path,
             RoundedBox({(far + reach) / 2, (far + reach) / 2},
                        {(reach - far) / 2, (reach - far) / 2}, 0));
  return canvas;
}

Canvas Cell(int pieceSize, Color color) {
  Canvas canvas = UnitCanvas(pieceSize);
  const Shape tile = RoundedBox({0, 0}, {1, 1}, 0);
  canvas.Fill(tile, Paint::Radial({-0.2f, -0.25f}, 1.5f, Shade(color, 0.18f), color));
  canvas.Fill(Subtraction(tile, Moved(tile, {0.04f, 0.04f})), Faded(Color::White(), 0.25f),
              Blend::Atop);
  canvas.Fill(Subtraction(tile, Moved(tile, {-0.04f, -0.04f})), Faded(Color::Black(), 0.08f),
              Blend::Atop);
  return canvas;
}

// A glassy glaze over the cell, under the piece.
Canvas BlockLayer(int pieceSize, bool twice) {
  Canvas canvas = UnitCanvas(pieceSize);
  const Color glaze = twice ? Color::FromBytes(70, 110, 240) : Color::FromBytes(110, 214, 255);
  const Shape tile = RoundedBox({0, 0}, {0.92f, 0.92f}, 0.24f);
  canvas.Fill(tile, Paint::Linear({0, -1}, {0, 1}, Faded(Shade(glaze, 0.3f), twice ? 0.8f : 0.62f),
                                  Faded(glaze, twice ? 0.88f : 0.7f)));
  canvas.Fill(Outline(Grown(tile, -0.04f), 0.07f), Faded(Color::White(), 0.75f));
  if (twice) {
    canvas.Fill(Outline(Grown(tile, -0.2f), 0.05f), Faded(Color::White(), 0.55f));
  }
  canvas.Fill(Intersection(Grown(tile, -0.12f), Turned(RoundedBox({-0.2f, 0}, {0.09f, 2}, 0), 35)),
              Faded(Color::White(), 0.35f), Blend::Atop, 0.02f);
  canvas.Fill(Intersection(Grown(tile, -0.12f), Turned(RoundedBox({0.05f, 0}, {0.04f, 2}, 0), 35)),
              Faded(Color::White(), 0.25f), Blend::Atop, 0.02f);
  return canvas;
}

// A steel lattice over the piece, which stays visible through it.
Canvas WireBlock(int pieceSize) {
  Canvas canvas = UnitCanvas(pieceSize);
  const Shape frame = RoundedBox({0, 0}, {0.86f, 0.86f}, 0.2f);
  const Shape inside = Grown(frame, -0.05f);
  std::vector<Shape> bars;
  for (const float offset : {-0.62f, 0.0f, 0.62f}) {
    bars.push_back(Capsule({-1 + offset, -1}, {1 + offset, 1}, 0.05f));
    bars.push_back(Capsule({1 + offset, -1}, {-1 + offset, 1}, 0.05f));
  }
  const Shape lattice = Intersection(canvas.Baked(Union(bars)), inside);
  const Shape ring = Outline(frame, 0.12f);
  const Color steel = Color::FromBytes(176, 188, 204);
  for (const Shape& part : {lattice, ring}) {
    canvas.Fill(Moved(part, {0, 0.05f}), Faded(Color::Black(), 0.3f), Blend::Over, 0.04f);
  }
  for (const Shape& part : {lattice, ring}) {
    canvas.Fill(Grown(part, 0.025f), Color::FromBytes(60, 66, 84));
    canvas.Fill(part, Paint::Linear({-1, -1}, {1, 1}, Shade(steel, 0.5f), Shade(steel, -0.25f)));
  }
  for (const float x : {-0.62f, 0.62f}) {
    for (const float y : {-0.62f, 0.62f}) {
      PaintBody(canvas, Circle({x, y}, 0.09f), Color::FromBytes(150, 160, 176), 0.03f);
    }
  }
  return canvas;
}

// Sandstone bricks filling the cell.
Canvas SolidBlock(int pieceSize) {
  Canvas canvas = UnitCanvas(pieceSize);
  const Color stone = Color::FromBytes(214, 178, 130);
  const Shape block = RoundedBox({0, 0}, {0.92f, 0.92f}, 0.18f);
  const Shape body = PaintBody(canvas, block, stone, 0.07f);
  const Color mortar = Faded(Shade(stone, -0.55f), 0.8f);
  std::vector<Shape> joints = {RoundedBox({0, -0.28f}, {1, 0.03f}, 0),
                               RoundedBox({0, 0.3f}, {1, 0.03f}, 0)};
  for (const float x : {-0.3f, 0.45f})
    joints.push_back(RoundedBox({x, -0.6f}, {0.03f, 0.33f}, 0));
  for (const float x : {-0.6f, 0.1f})
    joints.push_back(RoundedBox({x, 0.01f}, {0.03f, 0.3f}, 0));
  for (const float x : {-0.25f, 0.5f})
    joints.push_back(RoundedBox({x, 0.62f}, {0.03f, 0.33f}, 0));
  const Shape mortarLines = canvas.Baked(Union(joints));
  canvas.Fill(Intersection(body, Moved(mortarLines, {0, 0.03f})), Faded(Color::White(), 0.35f),
              Blend::Atop);
  canvas.Fill(Intersection(body, mortarLines), mortar, Blend::Atop);
  canvas.Fill(Intersection(body, Capsule({0.2f, -0.6f}, {0.05f, -0.42f}, 0.018f)), mortar,
              Blend::Atop);
  canvas.Fill(Intersection(body, Capsule({-0.55f, 0.45f}, {-0.4f, 0.62f}, 0.018f)), mortar,
              Blend::Atop);
  PaintGloss(canvas, body, {-0.2f, -0.7f}, {0.8f, 0.25f}, 0.4f);
  return canvas;
}

// A riveted steel plate: heavier and darker than anything that breaks.
Canvas UndestroyableBlock(int pieceSize) {
  Canvas canvas = UnitCanvas(pieceSize);
  const Color steel = Color::FromBytes(98, 110, 134);
  const Shape plate = RoundedBox({0, 0}, {0.92f, 0.92f}, 0.16f);
  const Shape body = PaintBody(canvas, plate, steel, 0.08f);
  const Shape inset = Grown(body, -0.14f);
  canvas.Fill(Outline(inset, 0.05f), Faded(Shade(steel, -0.6f), 0.6f), Blend::Atop);
  canvas.Fill(Moved(Outline(inset, 0.03f), {0.03f, 0.03f}), Faded(Color::White(), 0.25f),
              Blend::Atop);
  for (const float turn : {45.0f, -45.0f}) {
    const Shape bar = Turned(RoundedBox({0, 0}, {0.6f, 0.07f}, 0.07f), turn);
    canvas.Fill(Moved(bar, {0, 0.04f}), Faded(Color::Black(), 0.3f), Blend::Atop, 0.02f);
    canvas.Fill(bar, Paint::Linear({0, -0.6f}, {0, 0.6f}, Shade(steel, 0.35f), Shade(steel, -0.2f)),
                Blend::Atop);
  }
  for (const float x : {-0.66f, 0.66f}) {
    for (const float y : {-0.66f, 0.66f}) {
      PaintBody(canvas, Circle({x, y}, 0.1f), Shade(steel, 0.3f), 0.03f);
    }
  }
  canvas.Fill(Intersection(body, Turned(RoundedBox({-0.35f, 0}, {0.12f, 2}, 0), 30)),
              Faded(Color::White(), 0.16f), Blend::Atop, 0.03f);
  return canvas;
}

// A bubbling teal slime that fills the cell and spreads.
Canvas ThrivingBlock(int pieceSize) {
  Canvas canvas = UnitCanvas(pieceSize);
  std::vector<Shape> lumps = {RoundedBox({0, 0}, {0.72f, 0.72f}, 0.3f)};
  for (int i = 0; i < 8; ++i) {
    const float reach = i % 2 ? 0.6f : 0.5f;
    lumps.push_back(Circle(Direction(22.5f + 45.0f * i) * reach, i % 2 ? 0.32f : 0.36f));
  }
  const Color slime = Color::FromBytes(48, 196, 170);
  const Shape body = PaintBody(canvas, Union(lumps), slime, 0.07f);
  for (const auto& [at, radius] : {std::pair{Vector2{0.35f, 0.3f}, 0.14f},
                                   {Vector2{-0.4f, 0.42f}, 0.09f},
                                   {Vector2{0.5f, -0.3f}, 0.08f},
                                   {Vector2{-0.1f, 0.1f}, 0.06f}}) {
    canvas.Fill(Outline(Circle(at, radius), 0.035f), Faded(Shade(slime, 0.7f), 0.8f), Blend::Atop);
    canvas.Fill(Circle(at + Vector2{-radius * 0.35f, -radius * 0.35f}, radius * 0.25f),
                Faded(Color::White(), 0.9f), Blend::Atop);
  }
  PaintGloss(canvas, body, {-0.2f, -0.55f}, {0.65f, 0.3f}, 0.6f);
  return canvas;
}

}  // namespace

void AddBoard(SpriteJobs& jobs, int pieceSize) {
  const float pixelsPerUnit = pieceSize / kCellLocalSize;
  const auto add = [&](const char* name, std::function<Canvas()> paint) {
    jobs.Add(name, pixelsPerUnit, std::move(paint));
  };
  add(kCellLight, [=] { return Cell(pieceSize, Color::FromBytes(92, 110, 196, 190)); });
  add(kCellDark, [=] { return Cell(pieceSize, Color::FromBytes(66, 82, 166, 190)); });
  add(kBlockLayer, [=] { return BlockLayer(pieceSize, false); });
  add(kBlockLayerDouble, [=] { return BlockLayer(pieceSize, true); });
  add(kWireBlock, [=] { return WireBlock(pieceSize); });
  add(kSolidBlock, [=] { return SolidBlock(pieceSize); });
  add(kUndestroyableBlock, [=] { return UndestroyableBlock(pieceSize); });
  add(kThrivingBlock, [=] { return ThrivingBlock(pieceSize); });
  add(kOutlineEdge, [=] { return OutlineEdge(pieceSize); });
  add(kOutlineInnerCorner, [=] { return OutlineInnerCorner(pieceSize); });
  add(kOutlineOuterCorner, [=] { return OutlineOuterCorner(pieceSize); });
}

}  // namespace m3::art
