/*
 * Paints the energy bar in layers that are made to lie over one another, and the orb that is
 * thrown. EnergyBack and EnergyFill use equal canvas sizes and take their outline from EnergyTube,
 * so the fill sits inside the back without any offset. EnergyFull has a larger canvas with its own
 * ring, sized to go round that tube. AddEnergy queues a job for each; the bar's sprites take the
 * interface scale, while the orb takes the scale of the pieces.
 */
#include <algorithm>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

// The energy bar, its full state and the object the bubble character throws.
namespace m3::art {
namespace {

constexpr Color kInk = Color::FromBytes(86, 52, 130);
constexpr Color kEnergyLow = Color::FromBytes(255, 170, 40);
constexpr Color kEnergyHigh = Color::FromBytes(255, 64, 72);
constexpr Color kFlashRed = Color::FromBytes(255, 40, 60);
constexpr Color kThrowGlow = Color::FromBytes(255, 80, 225);

// Upright, so that it fills from the bottom up; both states share the outline.
Shape EnergyTube(const Canvas& canvas) {
  // Half the height in units of half the width: 168 by 32 gives 5.25. The cast matters, since
  // whole-number division would give 5 and shorten the tube.
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  // The corner radius equals the half width, which makes the ends full half circles.
  return RoundedBox({0, 0}, {0.84f, half * 0.97f}, 0.84f);
}

Canvas EnergyBack(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 32), Scaled(pieceSize, 168));
  const Shape tube = EnergyTube(canvas);
  canvas.Fill(tube, Faded(kInk, 0.9f));
  const Shape inside = Grown(tube, -0.16f);
  canvas.Fill(inside, Faded(Color::FromBytes(30, 16, 56), 0.75f));
  // Notches every fifth of the way, so the rise reads at a glance.
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  for (int notch = 1; notch < 5; ++notch) {
    // Runs from the bottom up, y growing downwards: 0.6, 0.2, -0.2 and -0.6 of the half height.
    // Notches 0 and 5 would fall on the canvas ends, so the loop leaves them out.
    const float y = half * (1 - 0.4f * static_cast<float>(notch));
    canvas.Fill(Capsule({-0.45f, y}, {0.45f, y}, 0.05f), Faded(Color::White(), 0.18f), Blend::Atop);
  }
  return canvas;
}

Canvas EnergyFill(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 32), Scaled(pieceSize, 168));
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  // Drawn in by 0.2 where the back's hollow is drawn in by 0.16, which leaves a dark gap of 0.04
  // round the fill. Change the two together.
  const Shape body = Grown(EnergyTube(canvas), -0.2f);
  canvas.Fill(body, Paint::Linear({0, half}, {0, -half}, kEnergyLow, kEnergyHigh), Blend::Over,
              0.08f);
  // Cutting the shine to the body keeps it inside the rounded ends if either shape is altered.
  canvas.Fill(Intersection(body, RoundedBox({-0.3f, 0}, {0.16f, half * 0.85f}, 0.16f)),
              Faded(Color::White(), 0.45f), Blend::Atop, 0.06f);
  return canvas;
}

// A red glow round the full bar, with a bolt above it.
Canvas EnergyFull(int pieceSize) {
  Canvas canvas = UnitCanvas(Scaled(pieceSize, 72), Scaled(pieceSize, 216));
  const float half = static_cast<float>(canvas.height()) / canvas.width();
  // In the sizes given to Scaled, the ring's half extents are 0.5 * 36 = 18 by 86.4, against 13.4
  // by 81.5 for the tube, so it clears the tube by nearly 5 on each side. It sits 0.12 of the half
  // height below the middle to leave room for the bolt.
  const Shape ring = RoundedBox({0, half * 0.12f}, {0.5f, half * 0.8f}, 0.5f);
  canvas.Fill(Grown(ring, 0.3f), Faded(kFlashRed, 0.45f), Blend::Over, 0.3f);
  canvas.Fill(Outline(ring, 0.14f), Faded(kFlashRed, 0.95f), Blend::Over, 0.04f);
  canvas.Fill(Outline(ring, 0.05f), Faded(Color::FromBytes(255, 220, 200), 0.9f));
  // Heights are shares of the half height but widths are plain units, so a canvas of other
  // proportions would stretch the bolt. With a half height of 3 its lower tip is at -1.92, just
  // over the ring's top at -2.04, hence it is painted after the ring.
  const Shape bolt = Grown(Polygon({{0.18f, -half * 0.99f},
                                    {-0.42f, -half * 0.8f},
                                    {-0.02f, -half * 0.8f},
                                    {-0.2f, -half * 0.64f},
                                    {0.42f, -half * 0.86f},
                                    {0.04f, -half * 0.86f}}),
                           0.03f);
  canvas.Fill(Grown(bolt, 0.08f), kInk);
  canvas.Fill(bolt, Paint::Linear({0, -half}, {0, -half * 0.6f}, Color::FromBytes(255, 250, 190),
                                  Color::FromBytes(255, 196, 46)));
  return canvas;
}

// A glowing magenta orb with a white heart and a sparkle: no piece has its colour.
Canvas Throw(int size) {
  Canvas canvas = UnitCanvas(size);
  canvas.Fill(Circle({0, 0}, 0.62f), Faded(kThrowGlow, 0.5f), Blend::Over, 0.32f);
  // The gradient's centre is moved up and to the left of the orb's, so the light seems to fall
  // from there.
  canvas.Fill(Circle({0, 0}, 0.48f), Paint::Radial({-0.12f, -0.12f}, 0.55f,
                                                   {{0, Color::White()},
                                                    {0.3f, Color::FromBytes(255, 190, 245)},
                                                    {0.6f, kThrowGlow},
                                                    {1, Color::FromBytes(200, 40, 190)}}));
  canvas.Fill(Grown(Star({0.16f, -0.18f}, 0.3f, 0.06f, 4), 0.02f), Faded(Color::White(), 0.9f));
  return canvas;
}

}  // namespace

void AddEnergy(SpriteJobs& jobs, int pieceSize) {
  // Each job copies the piece size and needs nothing from this call once it has returned.
  jobs.Add(kEnergyBack, kInterfacePixelsPerUnit, [=] { return EnergyBack(pieceSize); });
  jobs.Add(kEnergyFill, kInterfacePixelsPerUnit, [=] { return EnergyFill(pieceSize); });
  jobs.Add(kEnergyFull, kInterfacePixelsPerUnit, [=] { return EnergyFull(pieceSize); });
  jobs.Add(kThrow, pieceSize / kPieceWorldSize, [=] { return Throw(pieceSize); });
}

}  // namespace m3::art
