/*
 * Paints the parts of a thundercloud as separate sprites and joins them into one animated
 * skeleton. StormArt pairs each painter with a sprite name and a size; StormRig asks for the
 * sprites by those same names, hangs them on joints and adds the idle, hit, attack and dizzy
 * clips. The clips reach the parts by the names given to AddPart, so a rename has to be made on
 * both sides. The painters work with y down, while the joints and the clips' offsets have y up.
 * The attack's keys and the finished rig share one strike time, kStrike.
 */
#include <memory>
#include <utility>
#include <vector>

#include "art/CreatureArt.h"

// The storm cloud: a sulking thundercloud that floats above the board and strikes with a bolt.
namespace m3::art {
namespace {

constexpr Color kCloud = Color::FromBytes(122, 132, 182);
constexpr Color kInk = Color::FromBytes(46, 50, 86);
constexpr Color kBolt = Color::FromBytes(255, 218, 64);

// Joints, y up, the origin on the ground under the cloud.
constexpr Vector2 kBody{0, 2.0f};
// The right hand; StormRig negates x for the left one, and does the same with the eyes and brows.
constexpr Vector2 kHand{2.05f, 1.55f};
// The eyes, brows and mouth are placed relative to this: the right eye rests at {0.48, 1.95 +
// 0.1}, that is {0.48, 2.05}.
constexpr Vector2 kFace{0, 1.95f};
constexpr Vector2 kBoltAt{0.3f, 0.45f};
// In the face's frame.
constexpr Vector2 kEye{0.48f, 0.1f};
constexpr Vector2 kBrow{0.48f, 0.42f};
constexpr Vector2 kMouth{0, -0.38f};
constexpr float kBrowTilt = 18;  // degrees, the inner ends down

void PaintCloudBody(Canvas& canvas) {
  // The puffs reach from -1.9 to 1.97 across and from -1.35 to 1.1 down, which leaves a margin for
  // the rim inside the 4.4 by 3.0 sprite. A bigger puff needs a bigger size in StormArt.
  const Shape outline =
      Union({RoundedBox({0, 0.5f}, {1.9f, 0.6f}, 0.6f), Circle({-1.15f, 0.1f}, 0.75f),
             Circle({0.15f, -0.35f}, 1.0f), Circle({1.25f, 0.05f}, 0.72f)});
  const Shape body = PaintBody(canvas, outline, kCloud, 0.06f);
  // Darkens the belly. The strip starts at y 0.55, where the gradient is still fully transparent,
  // so its upper edge doesn't show; the ink is strongest at 1.1, the bottom of the outline.
  canvas.Fill(Intersection(body, RoundedBox({0, 1.05f}, {2.2f, 0.5f}, 0)),
              Paint::Linear({0, 0.55f}, {0, 1.1f}, Faded(kInk, 0), Faded(kInk, 0.35f)),
              Blend::Atop);
  PaintGloss(canvas, body, {-0.3f, -1.0f}, {0.8f, 0.35f}, 0.45f);
  PaintGloss(canvas, body, {-1.3f, -0.45f}, {0.35f, 0.2f}, 0.35f);
}

void PaintHand(Canvas& canvas) {
  const Shape puff = Union({Circle({-0.18f, 0.05f}, 0.2f), Circle({0.05f, -0.08f}, 0.24f),
                            Circle({0.22f, 0.08f}, 0.18f)});
  const Shape body = PaintBody(canvas, puff, kCloud, 0.045f);
  PaintGloss(canvas, body, {-0.05f, -0.2f}, {0.2f, 0.1f}, 0.4f);
}

void PaintBolt(Canvas& canvas) {
  const Shape bolt = Grown(Polygon({{-0.16f, -1.16f},
                                    {0.36f, -1.16f},
                                    {0.08f, -0.3f},
                                    {0.42f, -0.3f},
                                    {-0.28f, 1.16f},
                                    {-0.05f, 0.1f},
                                    {-0.42f, 0.1f}}),
                           0.04f);
  // The glow goes down before the body, so only its rim shows around the bolt. It reaches 1.16 +
  // 0.04 + 0.1 = 1.3 up and down, close to the sprite's half height of 1.35.
  canvas.Fill(Grown(bolt, 0.1f), Faded(Color::FromBytes(255, 240, 160), 0.5f), Blend::Over, 0.12f);
  const Shape body = PaintBody(canvas, bolt, kBolt, 0.035f);
  PaintGloss(canvas, body, {-0.05f, -0.5f}, {0.2f, 0.4f}, 0.6f);
}

void PaintStormEye(Canvas& canvas) {
  // Glaring down at the board.
  PaintWhiteEye(canvas, {0.19f, 0.21f}, {0.09f, 0.11f}, {0.02f, 0.06f}, kInk);
}

// Symmetric, so one sprite serves both sides; the opposite tilts in StormRig make the pair a
// scowl.
void PaintBrow(Canvas& canvas) {
  PaintBody(canvas, RoundedBox({0, 0}, {0.22f, 0.06f}, 0.06f), kInk, 0.02f);
}

void PaintMouth(Canvas& canvas) {
  // With y down, 210 to 330 degrees is the upper part of the circle: the middle lies at y -0.05
  // and the ends near 0.06, so the mouth turns down.
  canvas.Fill(Arc({0, 0.17f}, 0.22f, 210, 330, 0.05f), kInk);
}

void AddIdle(SkeletonData& rig) {
  SkeletonClip& idle = rig.AddAnimation("idle", 1.6f);
  Wave(idle, "root", &PartCurves::offsetY, 0, 0.08f);
  // The two scales move in opposite directions, so the cloud narrows a little as it stretches. The
  // hands likewise bob against each other, and the shadow shrinks as the root rises.
  Wave(idle, "body", &PartCurves::scaleY, 1, 0.025f);
  Wave(idle, "body", &PartCurves::scaleX, 1, -0.02f);
  Wave(idle, "handL", &PartCurves::offsetY, 0, -0.1f);
  Wave(idle, "handR", &PartCurves::offsetY, 0, 0.1f);
  Wave(idle, "face", &PartCurves::offsetY, 0, 0.03f);
  Wave(idle, "browL", &PartCurves::rotation, 0, 3, 2);
  Wave(idle, "browR", &PartCurves::rotation, 0, -3, 2);
  Wave(idle, "shadow", &PartCurves::scaleX, 1, -0.05f);
  for (const char* eye : {"eyeL", "eyeR"})
    Blink(idle, eye, 1.0f);
}

void AddHit(SkeletonData& rig) {
  SkeletonClip& hit = rig.AddAnimation("hit", 0.5f);
  // A shove and squash that peaks at 0.07 s, where 1.1 wide by 0.88 high keeps the area at about
  // 0.97, then a small rebound at 0.22 s. Every channel is back at its rest value by the end of
  // the clip.
  Keys(hit, "root", &PartCurves::offsetX, {{0, 0}, {0.07f, 0.2f}, {0.5f, 0}});
  Keys(hit, "body", &PartCurves::scaleX, {{0, 1}, {0.07f, 1.1f}, {0.22f, 0.97f}, {0.5f, 1}});
  Keys(hit, "body", &PartCurves::scaleY, {{0, 1}, {0.07f, 0.88f}, {0.22f, 1.03f}, {0.5f, 1}});
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(hit, eye, &PartCurves::scaleY, {{0, 1}, {0.05f, 0.2f}, {0.32f, 0.25f}, {0.46f, 1}});
  for (const char* brow : {"browL", "browR"})
    Keys(hit, brow, &PartCurves::offsetY, {{0, 0}, {0.06f, -0.07f}, {0.34f, -0.06f}, {0.5f, 0}});
  Keys(hit, "mouth", &PartCurves::scaleX, {{0, 1}, {0.07f, 0.7f}, {0.5f, 1}});
}

// It swells, sinks hard at the strike and lets the bolt go.
constexpr float kStrike = 0.75f;
// Several keys are set relative to kStrike and others are fixed, so kStrike has to stay between
// 0.55 and 0.82 for the times to keep rising.
void AddAttack(SkeletonData& rig) {
  SkeletonClip& attack = rig.AddAnimation("attack", 1.3f);
  Keys(attack, "root", &PartCurves::offsetY,
       {{0, 0}, {0.55f, 0.22f}, {kStrike, -0.08f, -2.5f}, {0.95f, 0.02f}, {1.3f, 0}});
  // The squash lands 0.02 s after the root's lowest key, so the body seems to follow the drop.
  Keys(attack, "body", &PartCurves::scaleX,
       {{0, 1}, {0.55f, 1.14f}, {kStrike + 0.02f, 1.1f}, {1.0f, 0.98f}, {1.3f, 1}});
  Keys(attack, "body", &PartCurves::scaleY,
       {{0, 1}, {0.55f, 1.14f}, {kStrike + 0.02f, 0.9f}, {1.0f, 1.02f}, {1.3f, 1}});
  // `way` points outward for each hand: both spread and lift during the swell, then come in and
  // down at the strike.
  for (const auto& [hand, way] : {std::pair{"handL", -1.0f}, std::pair{"handR", 1.0f}}) {
    Keys(attack, hand, &PartCurves::offsetX,
         {{0, 0}, {0.55f, way * 0.25f}, {kStrike, 0}, {1.3f, 0}});
    Keys(attack, hand, &PartCurves::offsetY,
         {{0, 0}, {0.55f, 0.45f}, {kStrike, -0.2f, -4}, {1.0f, 0}, {1.3f, 0}});
  }
  for (const auto& [brow, way] : {std::pair{"browL", -1.0f}, std::pair{"browR", 1.0f}}) {
    // Adds to the resting tilt with the same sign, so the right brow goes from 18 to 30 degrees
    // and the left from -18 to -30.
    Keys(attack, brow, &PartCurves::rotation,
         {{0, 0}, {0.4f, way * 12}, {1.0f, way * 12}, {1.3f, 0}});
    Keys(attack, brow, &PartCurves::offsetY, {{0, 0}, {0.4f, -0.06f}, {1.0f, -0.06f}, {1.3f, 0}});
  }
  Keys(attack, "mouth", &PartCurves::scaleY, {{0, 1}, {0.5f, 1.6f}, {1.0f, 1.6f}, {1.3f, 1}});
  // Both axes get the same keys, so the bolt keeps its proportions. A key of 1 leaves it at its
  // tucked rest scale; Shown(1) holds from kStrike to 0.95, and the changes on either side take
  // 0.05 and 0.07 s.
  for (Channel scale : {&PartCurves::scaleX, &PartCurves::scaleY}) {
    Keys(attack, "bolt", scale,
         {{0, 1},
          {kStrike - 0.05f, 1},
          {kStrike, Shown(1)},
          {0.95f, Shown(1)},
          {1.02f, 1},
          {1.3f, 1}});
  }
  // The sideways jitter falls wholly within the time the bolt is shown.
  Keys(attack, "bolt", &PartCurves::offsetX,
       {{0, 0}, {kStrike, 0}, {0.82f, -0.06f}, {0.88f, 0.05f}, {0.95f, 0}, {1.3f, 0}});
}

void AddDizzy(SkeletonData& rig) {
  SkeletonClip& dizzy = rig.AddAnimation("dizzy", 1.2f);
  Wave(dizzy, "root", &PartCurves::rotation, 0, 5);
  Wave(dizzy, "root", &PartCurves::offsetY, -0.05f, 0.05f, 2);
  Wave(dizzy, "body", &PartCurves::scaleX, 1, 0.03f, 2);
  // Turns against the root, its parent: at the peak 5 - 8 leaves the face 3 degrees the other way.
  Wave(dizzy, "face", &PartCurves::rotation, 0, -8);
  for (const char* hand : {"handL", "handR"})
    Wave(dizzy, hand, &PartCurves::offsetY, -0.15f, 0.06f, 1, 0.3f);
  for (const char* eye : {"eyeL", "eyeR"})
    Wave(dizzy, eye, &PartCurves::scaleY, 0.3f, 0.06f, 2);
  Wave(dizzy, "mouth", &PartCurves::rotation, 0, 10, 2);
  // The 1.1 is the same as in StormRig's AddDizzyStars call; change the two together.
  CircleDizzyStars(dizzy, 1.1f);
}

}  // namespace

std::vector<PartArt> StormArt() {
  return {
      {"storm_body", {4.4f, 3.0f}, PaintCloudBody}, {"storm_hand", {0.9f, 0.75f}, PaintHand},
      {"storm_bolt", {1.4f, 2.7f}, PaintBolt},      {"storm_eye", {0.5f, 0.54f}, PaintStormEye},
      {"storm_brow", {0.56f, 0.26f}, PaintBrow},    {"storm_mouth", {0.7f, 0.36f}, PaintMouth},
  };
}

BossRig StormRig(const SpriteLibrary& sprites) {
  auto rig = std::make_shared<SkeletonData>();
  AddShadow(*rig, sprites, 3.0f);
  // Body, hands, face and bolt are siblings under the root, so they share its moves, but squashing
  // the body doesn't distort the face or the hands.
  AddPart(*rig, sprites, "root", "", {});
  AddPart(*rig, sprites, "bolt", "root", kBoltAt, "storm_bolt", 0, {kTucked, kTucked});
  AddPart(*rig, sprites, "body", "root", kBody, "storm_body");
  AddPart(*rig, sprites, "handL", "root", {-kHand.x, kHand.y}, "storm_hand");
  AddPart(*rig, sprites, "handR", "root", kHand, "storm_hand");
  AddPart(*rig, sprites, "face", "root", kFace);
  AddPart(*rig, sprites, "eyeL", "face", {-kEye.x, kEye.y}, "storm_eye");
  AddPart(*rig, sprites, "eyeR", "face", kEye, "storm_eye");
  AddPart(*rig, sprites, "browL", "face", {-kBrow.x, kBrow.y}, "storm_brow", -kBrowTilt);
  AddPart(*rig, sprites, "browR", "face", kBrow, "storm_brow", kBrowTilt);
  AddPart(*rig, sprites, "mouth", "face", kMouth, "storm_mouth");
  AddDizzyStars(*rig, sprites, "face", {0, 1.6f}, 1.1f);
  AddIdle(*rig);
  AddHit(*rig);
  AddAttack(*rig);
  AddDizzy(*rig);
  // Moving the pointer leaves `rig` null, so parts and clips have to be added before this.
  return MakeBossRig("storm", std::move(rig), kStrike, {0, 2.0f}, kTopStorm);
}

}  // namespace m3::art
