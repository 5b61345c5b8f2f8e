/*
 * Builds a boss out of separately painted stone parts, a skeleton that places them and the clips
 * that move them. GolemArt lists the painters with their sprite names and sizes; GolemRig looks up
 * sprites by those same names, hangs them on joints and then adds the idle, hit, attack and dizzy
 * clips, which address parts by the names given there. The painters work around the part's own
 * middle with y growing downwards, while the joints have y growing upwards. A name changed in one
 * place must be changed in the others, since they are joined only by text.
 */
#include <memory>
#include <utility>
#include <vector>

#include "art/CreatureArt.h"

// The rock golem: a mossy boulder of a boss with fists to match and a scowl of stone.
namespace m3::art {
namespace {

constexpr Color kStone = Color::FromBytes(152, 146, 164);
constexpr Color kMoss = Color::FromBytes(118, 178, 84);
constexpr Color kGlow = Color::FromBytes(255, 182, 72);

// Joints, y up, the feet at the origin.
constexpr Vector2 kBody{0, 1.45f};
// The right-hand side; GolemRig and PaintHead negate x for the left, so the pairs stay mirrored.
constexpr Vector2 kLeg{0.65f, 0.3f};
constexpr Vector2 kShoulder{1.3f, 2.05f};
// The upper arm and the fist are measured from the shoulder joint, not from each other, so both
// swing rigidly with it.
constexpr Vector2 kUpperArm{0, -0.3f};
constexpr Vector2 kFist{0, -0.85f};
constexpr Vector2 kNeck{0, 2.45f};
// In the neck's frame.
constexpr Vector2 kHead{0, 0.5f};
// Read twice: GolemRig puts the glowing eye here and PaintHead paints its socket at the same spot.
constexpr Vector2 kEye{0.3f, 0.5f};
constexpr Vector2 kBrow{0, 0.7f};
constexpr Vector2 kMouth{0, 0.18f};
// Degrees each arm is turned at rest, with the sign of its side.
constexpr float kArmRest = 8;

void PaintMoss(Canvas& canvas, const Shape& on, std::vector<Shape> tufts) {
  // Tufts may hang over the edge, since the intersection cuts them to the stone. On the head, a
  // tuft centred at -0.58 with radius 0.26 shows only from the head's top at -0.5 down to -0.32.
  canvas.Fill(Intersection(on, Union(tufts)), Faded(kMoss, 0.95f), Blend::Atop, 0.03f);
}

void PaintCrack(Canvas& canvas, std::vector<Vector2> path) {
  // Joins each point to the one before it, so it starts at 1; a path of no points or one paints
  // nothing.
  for (size_t i = 1; i < path.size(); ++i) {
    canvas.Fill(Capsule(path[i - 1], path[i], 0.03f), Faded(Shade(kStone, -0.55f), 0.7f),
                Blend::Atop, 0.01f);
  }
}

void PaintBodyStone(Canvas& canvas) {
  // The two circles are the shoulders: a negative y is up here, though not in the joints above.
  const Shape outline = Union({RoundedBox({0, 0.1f}, {1.15f, 0.9f}, 0.55f),
                               Circle({-0.72f, -0.5f}, 0.55f), Circle({0.72f, -0.5f}, 0.55f)});
  const Shape body = PaintBody(canvas, outline, kStone, 0.06f);
  PaintCrack(canvas, {{-0.62f, -0.2f}, {-0.42f, 0.12f}, {-0.56f, 0.42f}});
  PaintCrack(canvas, {{0.58f, 0.08f}, {0.8f, 0.42f}});
  PaintMoss(canvas, body,
            {Circle({-0.85f, -0.95f}, 0.32f), Circle({-0.5f, -1.02f}, 0.24f),
             Circle({0.9f, -0.98f}, 0.26f)});
  // A glowing rune on the chest.
  canvas.Fill(Circle({0, 0.05f}, 0.42f),
              Paint::Radial({0, 0.05f}, 0.42f, Faded(kGlow, 0.6f), Faded(kGlow, 0)), Blend::Atop);
  canvas.Fill(
      Outline(Grown(Polygon({{0, -0.18f}, {0.15f, 0.05f}, {0, 0.28f}, {-0.15f, 0.05f}}), 0.02f),
              0.05f),
      Color::FromBytes(255, 226, 150));
  PaintGloss(canvas, body, {-0.45f, -0.6f}, {0.7f, 0.3f}, 0.3f);
}

void PaintLeg(Canvas& canvas) {
  const Shape leg =
      PaintBody(canvas, RoundedBox({0, 0}, {0.3f, 0.27f}, 0.12f), Shade(kStone, -0.15f), 0.05f);
  PaintGloss(canvas, leg, {-0.1f, -0.15f}, {0.18f, 0.08f}, 0.25f);
}

void PaintUpperArm(Canvas& canvas) {
  const Shape arm = PaintBody(canvas, RoundedBox({0, 0}, {0.26f, 0.36f}, 0.22f), kStone, 0.05f);
  PaintGloss(canvas, arm, {-0.08f, -0.2f}, {0.12f, 0.14f}, 0.3f);
}

void PaintFist(Canvas& canvas) {
  const Shape fist = PaintBody(canvas, RoundedBox({0, 0}, {0.42f, 0.38f}, 0.28f), kStone, 0.055f);
  for (const float x : {-0.14f, 0.1f})
    PaintCrack(canvas, {{x, 0.12f}, {x + 0.02f, 0.3f}});
  PaintMoss(canvas, fist, {Circle({-0.3f, -0.38f}, 0.18f)});
  PaintGloss(canvas, fist, {-0.12f, -0.22f}, {0.25f, 0.12f}, 0.35f);
}

void PaintHead(Canvas& canvas) {
  // The first entry spells out the pair's type, and the other two can then be plain braces. Each
  // holds the root of a moss blade and its lean in degrees.
  for (const auto& [from, lean] : {std::pair{Vector2{-0.16f, -0.48f}, -20.0f},
                                   {Vector2{0.02f, -0.52f}, 5.0f},
                                   {Vector2{0.2f, -0.47f}, 25.0f}}) {
    // Turned about the root rather than the blade's middle, so leaning moves the tip and leaves
    // the root in place. The blades are painted before the head, which then covers their lower
    // ends.
    const Shape blade = Turned(Ellipse(from + Vector2{0, -0.12f}, {0.06f, 0.16f}), lean, from);
    PaintBody(canvas, blade, kMoss, 0.025f);
  }
  const Shape head =
      PaintBody(canvas, RoundedBox({0, 0.05f}, {0.72f, 0.55f}, 0.38f), kStone, 0.055f);
  PaintMoss(canvas, head,
            {Circle({-0.3f, -0.58f}, 0.26f), Circle({0.05f, -0.62f}, 0.3f),
             Circle({0.4f, -0.55f}, 0.22f)});
  for (const float side : {-1.0f, 1.0f}) {
    // Turns the eye's height from the neck's frame, y up, into the head's picture, y down: 0.5 -
    // 0.5 = 0, level with the picture's middle.
    canvas.Fill(Ellipse({side * kEye.x, kHead.y - kEye.y}, {0.2f, 0.14f}),
                Faded(Shade(kStone, -0.6f), 0.75f), Blend::Atop, 0.03f);
  }
  PaintGloss(canvas, head, {-0.25f, -0.3f}, {0.4f, 0.15f}, 0.3f);
}

void PaintBrow(Canvas& canvas) {
  const Shape brow = Grown(
      Polygon(
          {{-0.6f, -0.12f}, {0, 0.06f}, {0.6f, -0.12f}, {0.6f, 0.02f}, {0, 0.16f}, {-0.6f, 0.02f}}),
      0.05f);
  const Shape body = PaintBody(canvas, brow, Shade(kStone, -0.08f), 0.045f);
  PaintGloss(canvas, body, {-0.2f, -0.1f}, {0.3f, 0.05f}, 0.3f);
}

void PaintGlowEye(Canvas& canvas) {
  canvas.Fill(Ellipse({0, 0}, {0.2f, 0.15f}), Faded(kGlow, 0.45f), Blend::Over, 0.08f);
  canvas.Fill(Ellipse({0, 0}, {0.11f, 0.075f}),
              Paint::Radial({-0.03f, -0.02f}, 0.12f, Color::FromBytes(255, 250, 220), kGlow));
}

void PaintFrown(Canvas& canvas) {
  // With y downwards, 270 degrees is the top of the circle, so the arc bows upwards: its middle is
  // at 0.2 - 0.28 = -0.08 and its corners at about 0.08, lower down.
  canvas.Fill(Arc({0, 0.2f}, 0.28f, 205, 335, 0.055f), Color::FromBytes(62, 42, 56));
}

void AddIdle(SkeletonData& rig) {
  SkeletonClip& idle = rig.AddAnimation("idle", 2.0f);
  // Height and width swing with opposite signs, so the body narrows as it rises and seems to keep
  // its bulk.
  Wave(idle, "body", &PartCurves::scaleY, 1, 0.015f);
  Wave(idle, "body", &PartCurves::scaleX, 1, -0.01f);
  Wave(idle, "neck", &PartCurves::offsetY, 0, 0.04f);
  Wave(idle, "neck", &PartCurves::rotation, 0, 2, 2);
  // Opposite signs mirror the arms, so they open and close together.
  Wave(idle, "armL", &PartCurves::rotation, 0, -3);
  Wave(idle, "armR", &PartCurves::rotation, 0, 3);
  Wave(idle, "brow", &PartCurves::offsetY, 0, 0.015f);
  for (const char* eye : {"eyeL", "eyeR"})
    Blink(idle, eye, 1.4f);
}

// A recoil with a squint, back in place at the end so that idle takes over smoothly.
void AddHit(SkeletonData& rig) {
  SkeletonClip& hit = rig.AddAnimation("hit", 0.5f);
  // Keys are pairs of time and value. The tracks here begin and end at the rest value, 0 for
  // offsets and turns and 1 for scales, as the clip must leave no pose behind.
  Keys(hit, "root", &PartCurves::offsetX, {{0, 0}, {0.07f, 0.16f}, {0.5f, 0}});
  Keys(hit, "root", &PartCurves::rotation, {{0, 0}, {0.07f, -5}, {0.22f, 2}, {0.5f, 0}});
  Keys(hit, "neck", &PartCurves::rotation, {{0, 0}, {0.08f, 9}, {0.5f, 0}});
  Keys(hit, "body", &PartCurves::scaleY, {{0, 1}, {0.07f, 0.95f}, {0.2f, 1.02f}, {0.5f, 1}});
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(hit, eye, &PartCurves::scaleY, {{0, 1}, {0.05f, 0.2f}, {0.32f, 0.25f}, {0.46f, 1}});
  Keys(hit, "brow", &PartCurves::offsetY, {{0, 0}, {0.06f, -0.08f}, {0.34f, -0.07f}, {0.5f, 0}});
  Keys(hit, "mouth", &PartCurves::scaleX, {{0, 1}, {0.07f, 0.75f}, {0.5f, 1}});
}

// Both fists go up, come down in a slam at the strike and the golem settles back.
constexpr float kStrike = 0.7f;
void AddAttack(SkeletonData& rig) {
  SkeletonClip& attack = rig.AddAnimation("attack", 1.2f);
  // The sign mirrors the swing: at 0.48 seconds the left arm is at -155 degrees and the right at
  // 155.
  for (const auto& [part, way] : {std::pair{"armL", -1.0f}, std::pair{"armR", 1.0f}}) {
    Keys(attack, part, &PartCurves::rotation,
         {{0, 0},
          {0.12f, way * -12},
          {0.48f, way * 155},
          {0.56f, way * 158},
          {kStrike, way * -6, way * -300},
          {0.84f, way * 4},
          {1.2f, 0}});
  }
  Keys(attack, "root", &PartCurves::offsetY,
       {{0, 0},
        {0.14f, -0.06f},
        {0.5f, 0.18f},
        {kStrike, -0.04f, -2.5f},
        {0.85f, 0.02f},
        {1.2f, 0}});
  // Squash and stretch: crouched and wide at 0.14, tall and thin at 0.5, flattest 0.02 seconds
  // after the strike. The width moves against the height at each key.
  Keys(attack, "root", &PartCurves::scaleY,
       {{0, 1}, {0.14f, 0.94f}, {0.5f, 1.06f}, {kStrike + 0.02f, 0.9f}, {0.9f, 1.02f}, {1.2f, 1}});
  Keys(attack, "root", &PartCurves::scaleX,
       {{0, 1}, {0.14f, 1.04f}, {0.5f, 0.97f}, {kStrike + 0.02f, 1.08f}, {0.9f, 0.99f}, {1.2f, 1}});
  Keys(attack, "neck", &PartCurves::offsetY,
       {{0, 0}, {0.5f, 0.06f}, {kStrike + 0.03f, -0.1f}, {1.2f, 0}});
  Keys(attack, "brow", &PartCurves::offsetY, {{0, 0}, {0.3f, -0.09f}, {1.0f, -0.09f}, {1.2f, 0}});
  Keys(attack, "mouth", &PartCurves::scaleY, {{0, 1}, {0.4f, 1.5f}, {0.9f, 1.5f}, {1.2f, 1}});
  // Both scales get the same keys, so the shadow keeps its shape. It shrinks to 0.92 as the body
  // rises and spreads to 1.08 just after the slam.
  for (Channel scale : {&PartCurves::scaleX, &PartCurves::scaleY}) {
    Keys(attack, "shadow", scale,
         {{0, 1}, {0.5f, 0.92f}, {kStrike + 0.02f, 1.08f}, {1.0f, 1}, {1.2f, 1}});
  }
}

// Swaying on the spot with its eyes screwed up while the stars go round.
void AddDizzy(SkeletonData& rig) {
  SkeletonClip& dizzy = rig.AddAnimation("dizzy", 1.2f);
  Wave(dizzy, "root", &PartCurves::rotation, 0, 4);
  // The head turns against the body's sway and further than it, which makes it loll.
  Wave(dizzy, "neck", &PartCurves::rotation, 0, -9);
  Wave(dizzy, "neck", &PartCurves::offsetX, 0, 0.08f, 1, 0.25f);
  Wave(dizzy, "armL", &PartCurves::rotation, 6, 5, 1, 0.2f);
  Wave(dizzy, "armR", &PartCurves::rotation, -6, 5, 1, 0.2f);
  for (const char* eye : {"eyeL", "eyeR"})
    Wave(dizzy, eye, &PartCurves::scaleY, 0.3f, 0.06f, 2);
  Wave(dizzy, "mouth", &PartCurves::rotation, 0, 8, 2);
  // The 0.9 matches the one GolemRig passes to AddDizzyStars; change both together.
  CircleDizzyStars(dizzy, 0.9f);
}

}  // namespace

// Sizes are full widths and heights, so a painter has half of each to either side of its middle:
// the body's 3.0 leaves 1.5, and its stone reaches about 1.27. A part that is made bigger may need
// a larger size here.
std::vector<PartArt> GolemArt() {
  return {
      {"golem_body", {3.0f, 2.6f}, PaintBodyStone}, {"golem_leg", {0.9f, 0.8f}, PaintLeg},
      {"golem_arm", {0.8f, 1.0f}, PaintUpperArm},   {"golem_fist", {1.2f, 1.1f}, PaintFist},
      {"golem_head", {1.9f, 1.7f}, PaintHead},      {"golem_brow", {1.5f, 0.56f}, PaintBrow},
      {"golem_eye", {0.5f, 0.4f}, PaintGlowEye},    {"golem_mouth", {0.8f, 0.4f}, PaintFrown},
  };
}

BossRig GolemRig(const SpriteLibrary& sprites) {
  auto rig = std::make_shared<SkeletonData>();
  AddShadow(*rig, sprites, 4.0f);
  AddPart(*rig, sprites, "root", "", {});
  AddPart(*rig, sprites, "legL", "root", {-kLeg.x, kLeg.y}, "golem_leg");
  AddPart(*rig, sprites, "legR", "root", kLeg, "golem_leg");
  AddPart(*rig, sprites, "body", "root", kBody, "golem_body");
  // A joint with no picture. The head, eyes, brow and mouth all hang on it, so one turn of the
  // neck carries the whole face.
  AddPart(*rig, sprites, "neck", "root", kNeck);
  AddPart(*rig, sprites, "head", "neck", kHead, "golem_head");
  AddPart(*rig, sprites, "eyeL", "neck", {-kEye.x, kEye.y}, "golem_eye");
  AddPart(*rig, sprites, "eyeR", "neck", kEye, "golem_eye");
  AddPart(*rig, sprites, "brow", "neck", kBrow, "golem_brow");
  AddPart(*rig, sprites, "mouth", "neck", kMouth, "golem_mouth");
  for (const auto& [arm, side] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}}) {
    const std::string joint = std::string("arm") + arm;
    // The arm is also a bare joint, at the shoulder: turning it swings upper arm and fist as one.
    // The last argument turns the left arm by -8 and the right by 8.
    AddPart(*rig, sprites, joint, "root", {side * kShoulder.x, kShoulder.y}, {}, side * kArmRest);
    AddPart(*rig, sprites, std::string("upperArm") + arm, joint, kUpperArm, "golem_arm");
    AddPart(*rig, sprites, std::string("fist") + arm, joint, kFist, "golem_fist");
  }
  // Comes before AddDizzy, whose clip sets these stars circling.
  AddDizzyStars(*rig, sprites, "neck", {0, 1.25f}, 0.9f);
  AddIdle(*rig);
  AddHit(*rig);
  AddAttack(*rig);
  AddDizzy(*rig);
  // The rig is given away here and the local pointer is empty afterwards, so parts and clips have
  // to be added above.
  return MakeBossRig("golem", std::move(rig), kStrike, {0, 1.6f}, kTopCanyon);
}

}  // namespace m3::art
