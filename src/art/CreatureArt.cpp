/*
 * Turns part pictures into paint jobs, assembles skeletons from named parts, and writes the curves
 * that move them. A rig is built by adding parts, then clips whose curves refer to the parts by
 * name, so the names must agree between the two. Curves work relative to a part's rest pose:
 * offsets and rotations are added to it and scales multiply it, so 0 and 1 mean unmoved.
 */
#include "art/CreatureArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "art/ArtKit.h"

namespace m3::art {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// Wave keys a period: Hermite segments through exact slopes stay within 0.1% of the sine.
constexpr int kWaveKeys = 8;
constexpr int kDizzyStars = 3;
// How flat the stars' ring looks, seen from a little above.
constexpr float kRingTilt = 0.3f;

std::string StarPart(int index) {
  return "star" + std::to_string(index);
}

}  // namespace

// The job holds its own copy of the art and of the paint function, so it can run after this call
// has returned and the sprite's name has been moved away.
void AddPartArt(SpriteJobs& jobs, int pieceSize, PartArt art) {
  const float pixelsPerUnit = art.pixelsPerUnit(pieceSize);
  auto painting = [=, paint = std::move(art.paint)] {
    // Rounded to whole pixels and never below one, so even a tiny part at a small piece size gets
    // a canvas.
    const int width = std::max(1, static_cast<int>(std::lround(art.size.x * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::lround(art.size.y * pixelsPerUnit)));
    Canvas canvas(width, height);
    // Puts the origin in the middle of the canvas, where the paint functions expect it.
    canvas.SetView({width / 2.0f, height / 2.0f}, pixelsPerUnit);
    paint(canvas);
    return canvas;
  };
  if (art.paintedOnUse)
    jobs.AddPaintedOnUse(std::move(art.sprite), pixelsPerUnit, std::move(painting));
  else
    jobs.Add(std::move(art.sprite), pixelsPerUnit, std::move(painting));
}

void AddPart(SkeletonData& rig, const SpriteLibrary& sprites, std::string name, std::string parent,
             Vector2 offset, std::string_view sprite, float rotation, Vector2 scale) {
  rig.AddPart({std::move(name), sprite.empty() ? nullptr : sprites.Find(sprite), std::move(parent),
               offset, rotation, scale});
}

// Slopes as in Fritsch and Carlson's monotone cubic: the average of the neighbouring slopes,
// limited so that no segment swings past its keys.
void Keys(SkeletonClip& clip, std::string_view part, Channel channel,
          std::initializer_list<Key> keys) {
  const std::vector<Key> list(keys);
  AnimationCurve curve;
  for (size_t i = 0; i < list.size(); ++i) {
    float slope = 0;
    // A slope given with the key wins, even at the ends or where the curve turns.
    if (list[i].slope) {
      slope = *list[i].slope;
    } else if (i > 0 && i + 1 < list.size()) {
      // Needs times that strictly increase, since it divides by the gap between keys.
      const float before = (list[i].value - list[i - 1].value) / (list[i].time - list[i - 1].time);
      const float after = (list[i + 1].value - list[i].value) / (list[i + 1].time - list[i].time);
      // Opposite signs mean a peak or a dip, and a zero means a level stretch; both keep slope 0,
      // so the curve stays within its keys.
      if (before * after > 0) {
        // Three times the gentler side. Keys of 108 at 0.24, 118 at 0.44 and -10 at 0.1 give
        // slopes of about 843 and 50 around the middle one; their average of 446 is cut to 150.
        const float limit = 3 * std::min(std::abs(before), std::abs(after));
        slope = std::copysign(std::min(std::abs(before + after) / 2, limit), before);
      }
    }
    curve.AddKey({list[i].time, list[i].value, slope, slope});
  }
  // Replaces the whole curve of this channel, so a second call for the same part and channel does
  // not add to the first.
  clip.parts[std::string(part)].*channel = std::move(curve);
}

void Wave(SkeletonClip& clip, std::string_view part, Channel channel, float centre, float amplitude,
          int cycles, float phase) {
  // Reads the clip's duration, which must be set by now. With 1.5 seconds and 2 cycles the period
  // is 0.75, and 17 keys are laid 0.09375 apart.
  const float period = clip.duration / static_cast<float>(cycles);
  AnimationCurve curve;
  const int steps = kWaveKeys * cycles;
  for (int i = 0; i <= steps; ++i) {
    // From the key's place in its own period, so the last key repeats the first exactly.
    const float angle = kTurn * (static_cast<float>(i % kWaveKeys) / kWaveKeys + phase);
    // The derivative of the sine below with respect to time, which makes the segments follow the
    // wave.
    const float slope = amplitude * kTurn / period * std::cos(angle);
    curve.AddKey({clip.duration * static_cast<float>(i) / static_cast<float>(steps),
                  centre + amplitude * std::sin(angle), slope, slope});
  }
  clip.parts[std::string(part)].*channel = std::move(curve);
}

// Shuts to a tenth of the height in 0.06 seconds and opens in 0.08. `at` must be above 0 and `at`
// + 0.14 below the clip's duration, or the keys fall out of order.
void Blink(SkeletonClip& clip, std::string_view part, float at) {
  Keys(clip, part, &PartCurves::scaleY,
       {{0, 1}, {at, 1}, {at + 0.06f, 0.1f}, {at + 0.14f, 1}, {clip.duration, 1}});
}

void PaintEye(Canvas& canvas, Vector2 center, Vector2 radii, Color iris) {
  const Shape eye = Ellipse(center, radii);
  canvas.Fill(eye, Paint::Linear(center - Vector2{0, radii.y}, center + Vector2{0, radii.y},
                                 Shade(iris, 0.1f), Shade(iris, -0.45f)));
  // The glow in the lower half is cut to the eye's outline. Canvas y runs down, so a positive y is
  // below the centre.
  canvas.Fill(Intersection(eye, Ellipse(center + Vector2{0, radii.y * 0.55f},
                                        {radii.x * 0.75f, radii.y * 0.35f})),
              Faded(Shade(iris, 0.45f), 0.6f), Blend::Atop, radii.y * 0.2f);
  canvas.Fill(Circle(center + Vector2{-0.3f * radii.x, -0.36f * radii.y}, 0.36f * radii.x),
              Faded(Color::White(), 0.95f), Blend::Over, 0.008f);
  canvas.Fill(Circle(center + Vector2{0.34f * radii.x, 0.28f * radii.y}, 0.16f * radii.x),
              Faded(Color::White(), 0.75f), Blend::Over, 0.006f);
}

// `look` is in canvas directions, so a positive y looks down. The dark, slightly grown ellipse
// goes first and is left showing as an outline.
void PaintWhiteEye(Canvas& canvas, Vector2 radii, Vector2 pupil, Vector2 look, Color iris) {
  const Shape white = Ellipse({0, 0}, radii);
  canvas.Fill(Grown(white, 0.025f), Faded(Color::FromBytes(40, 30, 50), 0.85f));
  canvas.Fill(white, Paint::Linear({0, -radii.y}, {0, radii.y}, Color::White(),
                                   Color::FromBytes(214, 220, 236)));
  PaintEye(canvas, look, pupil, iris);
}

void PaintBlush(Canvas& canvas, Vector2 center, Vector2 radii, Color color) {
  canvas.Fill(Ellipse(center, radii), Faded(color, 0.6f), Blend::Atop,
              std::min(radii.x, radii.y) * 0.7f);
}

void AddShadow(SkeletonData& rig, const SpriteLibrary& sprites, float width) {
  const float scale = width / kShadowWidth;
  AddPart(rig, sprites, "shadow", "", {0, 0.02f}, kCreatureShadow, 0, {scale, scale});
}

void AddDizzyStars(SkeletonData& rig, const SpriteLibrary& sprites, const std::string& parent,
                   Vector2 center, float radius) {
  // Carries no sprite; it only places the ring's centre.
  AddPart(rig, sprites, "stars", parent, center);
  for (int star = 0; star < kDizzyStars; ++star) {
    const float angle = kTurn * static_cast<float>(star) / kDizzyStars;
    AddPart(rig, sprites, StarPart(star), "stars",
            {radius * std::cos(angle), radius * kRingTilt * std::sin(angle)}, kDizzyStar, 0,
            {kTucked, kTucked});
  }
}

// Round the ring once a loop; a star on the far side is smaller.
void CircleDizzyStars(SkeletonClip& clip, float radius) {
  // The radius must be the one given to AddDizzyStars, because the curves subtract the rest places
  // worked out from it there.
  for (int star = 0; star < kDizzyStars; ++star) {
    const std::string part = StarPart(star);
    const float phase = static_cast<float>(star) / kDizzyStars;
    // The rest offset is the star's place at the start; the curves add the way round from there.
    const float start = kTurn * phase;
    const float restX = radius * std::cos(start);
    const float restY = radius * kRingTilt * std::sin(start);
    // A quarter period ahead turns the sine into a cosine. At time 0 it equals restX, so the
    // offset starts at 0.
    Wave(clip, part, &PartCurves::offsetX, -restX, radius, 1, phase + 0.25f);
    Wave(clip, part, &PartCurves::offsetY, -restY, radius * kRingTilt, 1, phase);
    // Undoes the tucked rest scale: the size runs from 0.65 at the top of the ring, its far side,
    // to 1.05 at the bottom.
    Wave(clip, part, &PartCurves::scaleX, Shown(0.85f), -Shown(0.2f), 1, phase);
    Wave(clip, part, &PartCurves::scaleY, Shown(0.85f), -Shown(0.2f), 1, phase);
    Wave(clip, part, &PartCurves::rotation, 0, 25, 2, phase);
  }
}

// The four clip names are fixed here, so a boss's rig has to add its animations under exactly
// these.
BossRig MakeBossRig(std::string name, std::shared_ptr<SkeletonData> rig, float shakeTime,
                    Vector2 hitPos, std::string background) {
  return {.name = std::move(name),
          .skeleton = std::move(rig),
          .idle = "idle",
          .hit = "hit",
          .attack = "attack",
          .dizzy = "dizzy",
          .shakeTime = shakeTime,
          .hitPos = hitPos,
          .background = std::move(background)};
}

}  // namespace m3::art
