/*
 * Paints a single rocket sprite from distance shapes and queues the painting as a job. Layers go
 * on from back to front: nozzle, side fins, hull, nose and band, middle fin, then the window and
 * the gloss, so their order decides what covers what. The job captures the piece size by value and
 * needs nothing from the caller's frame when it runs.
 */
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3::art {
namespace {

const Color kHullRed = Color::FromBytes(228, 58, 62);
const Color kHullCream = Color::FromBytes(250, 244, 232);
const Color kWindowBlue = Color::FromBytes(90, 190, 245);
const Color kNozzleGrey = Color::FromBytes(120, 126, 140);

// A toy rocket standing nose up: a cream hull with a red nose, band and fins, and a round window.
Canvas RocketBody(int size) {
  Canvas canvas = UnitCanvas(size * 3 / 4, size * 3 / 2);
  PaintBody(canvas, RoundedBox({0, 1.62f}, {0.3f, 0.16f}, 0.08f), kNozzleGrey, 0.05f);
  std::vector<Shape> fins;
  // Mirroring by the sign of x also reverses the winding of one fin, which Polygon's inside test
  // does not mind.
  for (const float side : {-1.0f, 1.0f})
    fins.push_back(Polygon({{0.35f * side, 0.45f},
                            {0.95f * side, 1.35f},
                            {0.92f * side, 1.78f},
                            {0.4f * side, 1.38f}}));
  PaintBody(canvas, Grown(Union(fins), 0.04f), kHullRed, 0.06f);

  const Shape hull = Ellipse({0, 0.02f}, {0.54f, 1.58f});
  const Shape body = PaintBody(canvas, hull, kHullCream, 0.06f);
  // The box reaches down to y = -1.5 + 0.62 = -0.88, so the nose is the part of the hull above
  // that line.
  const Shape nose = Intersection(body, RoundedBox({0, -1.5f}, {1, 0.62f}, 0));
  canvas.Fill(
      nose,
      Paint::Linear({-0.5f, -1.6f}, {0.5f, -0.9f}, Shade(kHullRed, 0.15f), Shade(kHullRed, -0.15f)),
      Blend::Atop, 0.01f);
  const Shape band = Intersection(body, RoundedBox({0, 0.98f}, {1, 0.13f}, 0));
  canvas.Fill(band, kHullRed, Blend::Atop, 0.01f);
  PaintBody(canvas, Capsule({0, 0.85f}, {0, 1.7f}, 0.1f), Shade(kHullRed, -0.1f), 0.05f);

  const Shape window = PaintBody(canvas, Circle({0, -0.25f}, 0.3f), kNozzleGrey, 0.05f);
  // The glass is the window shrunk by 0.06, which leaves a grey rim showing around it.
  const Shape glass = Grown(window, -0.06f);
  canvas.Fill(glass, Paint::Radial({-0.08f, -0.35f}, 0.3f, Shade(kWindowBlue, 0.35f),
                                   Shade(kWindowBlue, -0.2f)));
  PaintGloss(canvas, glass, {-0.07f, -0.34f}, {0.12f, 0.08f}, 0.8f);
  PaintGloss(canvas, body, {-0.22f, -0.6f}, {0.12f, 0.7f}, 0.55f);
  return canvas;
}

}  // namespace

void AddRocket(SpriteJobs& jobs, int pieceSize) {
  jobs.Add(kRocket, pieceSize / kPieceWorldSize, [=] { return RocketBody(pieceSize); });
}

}  // namespace m3::art
