#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"
#include "art/CharacterArt.h"

// What the characters' and the bosses' art shares; not for the game.
namespace m3::art {

// The bosses' top backgrounds, and the shadow every creature stands on; it is kShadowWidth units
// wide at scale 1.
inline constexpr const char* kTopCanyon = "top_canyon";
inline constexpr const char* kTopStorm = "top_storm";
inline constexpr const char* kTopGrove = "top_grove";
inline constexpr const char* kCreatureShadow = "creature_shadow";
inline constexpr float kShadowWidth = 2;

// Parts are painted a little less densely than the pieces: they are larger, and softer.
inline float CreaturePixelsPerUnit(int pieceSize) {
  return static_cast<float>(pieceSize) / kPieceWorldSize * 1.25f;
}

// The picture of one sprite, `size` units large. `paint` draws in those units about the sprite's
// centre, y down as on every canvas.
struct PartArt {
  std::string sprite;
  Vector2 size;
  std::function<void(Canvas&)> paint;
  float (*pixelsPerUnit)(int pieceSize) = CreaturePixelsPerUnit;
  bool paintedOnUse = false;  // see SpriteJobs::AddPaintedOnUse
};
void AddPartArt(SpriteJobs& jobs, int pieceSize, PartArt art);

// Adds a part at `offset` (y up) in its parent's frame, showing the kit's sprite `sprite`, or
// nothing when that is empty: then it only carries other parts.
void AddPart(SkeletonData& rig, const SpriteLibrary& sprites, std::string name, std::string parent,
             Vector2 offset, std::string_view sprite = {}, float rotation = 0,
             Vector2 scale = {1, 1});

// A part that only some animations show rests at this scale, too small to draw, and those
// animations scale it by Shown(...).
inline constexpr float kTucked = 1e-6f;
inline constexpr float Shown(float scale) {
  return scale / kTucked;
}

// A key of a curve; without a slope the curve is level at the ends and where it turns, and
// passes the other keys smoothly, so it neither overshoots nor jerks.
struct Key {
  Key(float at, float to) : time(at), value(to) {}
  Key(float at, float to, float slopeThere) : time(at), value(to), slope(slopeThere) {}

  float time;
  float value;
  std::optional<float> slope;
};
using Channel = AnimationCurve PartCurves::*;
void Keys(SkeletonClip& clip, std::string_view part, Channel channel,
          std::initializer_list<Key> keys);
// centre + amplitude × sin over the clip's whole duration, `cycles` periods starting `phase` of a
// period in: a loop that joins seamlessly.
void Wave(SkeletonClip& clip, std::string_view part, Channel channel, float centre, float amplitude,
          int cycles = 1, float phase = 0);
// Eyes that close for a moment `at` seconds into the clip.
void Blink(SkeletonClip& clip, std::string_view part, float at);

// A glossy dark eye of `radii` with the catch-lights of the kit's light from the upper left.
void PaintEye(Canvas& canvas, Vector2 center, Vector2 radii, Color iris);
// A white eye of `radii` with a dark pupil of `pupil` looking `look` off its middle.
void PaintWhiteEye(Canvas& canvas, Vector2 radii, Vector2 pupil, Vector2 look, Color iris);
// A soft blush laid on what is painted.
void PaintBlush(Canvas& canvas, Vector2 center, Vector2 radii, Color color);

// The shadow under a creature `width` wide.
void AddShadow(SkeletonData& rig, const SpriteLibrary& sprites, float width);

// Three stars on a flat ring of `radius` about `center` of `parent`, shown only by the
// animation that circles them.
void AddDizzyStars(SkeletonData& rig, const SpriteLibrary& sprites, const std::string& parent,
                   Vector2 center, float radius);
void CircleDizzyStars(SkeletonClip& clip, float radius);

// The parts of each creature, and its rig.
std::vector<PartArt> CritterArt();
std::vector<CharacterRig> CritterRigs(const SpriteLibrary& sprites);
// A boss whose animations go by the names every boss rig uses.
BossRig MakeBossRig(std::string name, std::shared_ptr<SkeletonData> rig, float shakeTime,
                    Vector2 hitPos, std::string background);

std::vector<PartArt> GolemArt();
BossRig GolemRig(const SpriteLibrary& sprites);
std::vector<PartArt> StormArt();
BossRig StormRig(const SpriteLibrary& sprites);
std::vector<PartArt> BeetleArt();
BossRig BeetleRig(const SpriteLibrary& sprites);
std::vector<PartArt> BubbleArt();
// The top backgrounds, the cracked glass, the dizzy star and the shadow.
std::vector<PartArt> BackdropArt();

}  // namespace m3::art
