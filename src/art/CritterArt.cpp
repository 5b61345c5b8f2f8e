/*
 * Paints the parts of four animals and assembles them into rigs with idle, match, win and lose
 * animations, all driven by the kCritters table. CritterArt supplies the pictures and CritterRigs
 * the skeletons; the two meet through the sprite names from SpriteOf, so the pictures must be in
 * the library before the rigs are built. Paint functions draw about the sprite's centre with y
 * down, while joints are placed with y up, so a height changes sign between the two.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/CreatureArt.h"

namespace m3::art {
namespace {

// One body plan for the four characters: a round body, a big head on it, paws, feet and, for all
// but the frog, ears. Parts are placed in world units, y up, the feet at the origin.
enum class Kind { Bunny, Bear, Fox, Frog };

// The name is also the prefix of the sprite names, so it must be unique. The facing shifts the
// face and the belly, and decides on which side a tail grows.
struct Critter {
  Kind kind;
  const char* name;
  int facing;
  Color fur;
  Color light;   // belly and muzzle
  Color accent;  // inner ears, nose and blush
  float breath;  // seconds of the idle loop; each character breathes at its own pace
};

// The rigs come out in this order.
constexpr std::array<Critter, 4> kCritters = {{
    {Kind::Bunny, "bunny", 0, Color::FromBytes(255, 238, 244), Color::FromBytes(255, 255, 255),
     Color::FromBytes(255, 146, 182), 1.6f},
    {Kind::Bear, "bear", 1, Color::FromBytes(196, 126, 74), Color::FromBytes(246, 214, 170),
     Color::FromBytes(255, 136, 128), 1.8f},
    {Kind::Fox, "fox", -1, Color::FromBytes(250, 140, 50), Color::FromBytes(255, 246, 232),
     Color::FromBytes(255, 128, 128), 1.5f},
    {Kind::Frog, "frog", 0, Color::FromBytes(120, 204, 84), Color::FromBytes(224, 244, 164),
     Color::FromBytes(255, 140, 150), 1.7f},
}};

constexpr Color kEyeColor = Color::FromBytes(52, 32, 48);
constexpr Color kDarkFur = Color::FromBytes(92, 52, 44);
constexpr float kRim = 0.045f;

// The rig's joints.
constexpr Vector2 kBody{0, 0.62f};
constexpr Vector2 kNeck{0, 1.1f};
// The right side's joint; the left one is the same with x negated, as for the feet and the ears.
constexpr Vector2 kShoulder{0.5f, 0.9f};
constexpr Vector2 kFoot{0.3f, 0.12f};
constexpr Vector2 kHand{0, -0.2f};  // the paw's centre below its shoulder
// In the neck's frame.
constexpr Vector2 kHead{0, 0.56f};
constexpr float kMouthY = 0.3f;
constexpr float kArmRest = 14;  // degrees out from hanging straight down

// The bear's head is "bear_head". Painting and rigging both build names here, so a part word must
// be spelled alike in both.
std::string SpriteOf(const Critter& critter, const char* part) {
  return std::string(critter.name) + "_" + part;
}

// The face is drawn off centre towards the side the character looks to.
float FaceShift(const Critter& critter) {
  // Gives 0.13 for the bear, -0.13 for the fox and 0 for the two that look straight out.
  return 0.13f * static_cast<float>(critter.facing);
}

bool HasEars(const Critter& critter) {
  return critter.kind != Kind::Frog;
}

// Only the fox's shows; the others' hide behind them.
bool HasTail(const Critter& critter) {
  return critter.kind == Kind::Fox;
}

// The frog's eyes sit on bumps on top of its head.
Vector2 EyeOffset(const Critter& critter, float side) {
  const float shift = FaceShift(critter);
  // Must match the bumps in HeadShape: they lie 0.36 above the head's centre, which is 0.56 above
  // the neck, hence 0.92. The sideways places use the same 0.6 of the shift and 0.36 to each side.
  if (critter.kind == Kind::Frog) return {shift * 0.6f + side * 0.36f, 0.92f};
  return {shift + side * 0.23f, 0.64f};
}

// Drawn about the head sprite's centre. A shape that grows here must still fit the size given for
// the head in CritterArt, which is 1.9 by 1.6, or 2 wide for the frog.
Shape HeadShape(const Critter& critter) {
  switch (critter.kind) {
    case Kind::Bunny:
      return Ellipse({0, 0}, {0.68f, 0.58f});
    case Kind::Bear:
      return Ellipse({0, 0}, {0.72f, 0.6f});
    case Kind::Fox: {
      std::vector<Shape> head = {Ellipse({0, -0.02f}, {0.68f, 0.56f})};
      for (const float side : {-1.0f, 1.0f}) {
        // Cheek tufts, below the middle since y runs down; growing the triangle by 0.04 rounds its
        // corners.
        head.push_back(Grown(
            Polygon({{side * 0.5f, 0.06f}, {side * 0.8f, 0.4f}, {side * 0.3f, 0.42f}}), 0.04f));
      }
      return Union(head);
    }
    case Kind::Frog: {
      // Only 0.6 of the face's shift, the same as in EyeOffset, so the eyes stay on their bumps.
      const float bumps = FaceShift(critter) * 0.6f;
      return Union({Ellipse({0, 0.08f}, {0.82f, 0.48f}), Circle({bumps - 0.36f, -0.36f}, 0.26f),
                    Circle({bumps + 0.36f, -0.36f}, 0.26f)});
    }
  }
  // Not reached for the four kinds; it gives every path a return value.
  return Circle({0, 0}, 0.6f);
}

void PaintNose(Canvas& canvas, Vector2 at, Vector2 radii, Color color) {
  PaintBody(canvas, Ellipse(at, radii), color, 0.02f);
  canvas.Fill(Circle(at + Vector2{-radii.x * 0.35f, -radii.y * 0.3f}, radii.y * 0.35f),
              Faded(Color::White(), 0.8f), Blend::Atop, 0.005f);
}

// Works from the back to the front: fur, muzzle or mask, nose, blush, then gloss. The eyes and the
// mouth are sprites of their own, so that the animations can squash them.
void PaintHead(Canvas& canvas, const Critter& critter) {
  const float shift = FaceShift(critter);
  const Shape head = PaintBody(canvas, HeadShape(critter), critter.fur, kRim);
  switch (critter.kind) {
    case Kind::Bunny:
      for (const float side : {-1.0f, 1.0f}) {
        canvas.Fill(Ellipse({shift + side * 0.1f, 0.17f}, {0.13f, 0.1f}), critter.light,
                    Blend::Atop, 0.02f);
      }
      PaintNose(canvas, {shift, 0.07f}, {0.07f, 0.05f}, critter.accent);
      break;
    case Kind::Bear: {
      const Shape muzzle = Ellipse({shift, 0.18f}, {0.3f, 0.21f});
      // The darker ellipse goes under a copy shrunk by 0.02, which leaves it showing as a thin
      // edge round the muzzle.
      canvas.Fill(muzzle, Faded(Shade(critter.fur, -0.3f), 0.6f), Blend::Atop, 0.02f);
      canvas.Fill(Grown(muzzle, -0.02f),
                  Paint::Linear({0, 0}, {0, 0.4f}, Shade(critter.light, 0.3f), critter.light),
                  Blend::Atop);
      PaintNose(canvas, {shift, 0.08f}, {0.11f, 0.075f}, Color::FromBytes(70, 40, 40));
      break;
    }
    case Kind::Fox: {
      const Shape mask = Union(Ellipse({shift - 0.3f, 0.22f}, {0.38f, 0.27f}),
                               Ellipse({shift + 0.3f, 0.22f}, {0.38f, 0.27f}));
      // The mask is wider than the head's ellipse: with the fox's shift of -0.13 it reaches x =
      // -0.81, past the ellipse's edge at -0.68. The intersection keeps it inside the outline.
      canvas.Fill(Intersection(head, mask), critter.light, Blend::Atop, 0.02f);
      PaintNose(canvas, {shift, 0.09f}, {0.085f, 0.06f}, Color::FromBytes(60, 36, 36));
      break;
    }
    case Kind::Frog:
      for (const float side : {-1.0f, 1.0f}) {
        canvas.Fill(Circle({shift + side * 0.07f, 0.02f}, 0.025f), Shade(critter.fur, -0.55f),
                    Blend::Atop, 0.005f);
      }
      break;
  }
  // Further down on the frog, whose head is wide and low.
  const float blushY = critter.kind == Kind::Frog ? 0.2f : 0.14f;
  for (const float side : {-1.0f, 1.0f}) {
    PaintBlush(canvas, {shift + side * 0.42f, blushY}, {0.12f, 0.07f}, critter.accent);
  }
  PaintGloss(canvas, head, {-0.2f, -0.32f}, {0.42f, 0.2f}, 0.45f);
}

// One picture serves both ears and is not mirrored, so the shapes are symmetrical about x = 0
// apart from the gloss.
void PaintEar(Canvas& canvas, const Critter& critter) {
  switch (critter.kind) {
    case Kind::Bunny: {
      const Shape ear = PaintBody(canvas, Ellipse({0, 0}, {0.17f, 0.46f}), critter.fur, kRim);
      canvas.Fill(Ellipse({0, 0.06f}, {0.08f, 0.32f}), critter.accent, Blend::Atop, 0.03f);
      PaintGloss(canvas, ear, {-0.06f, -0.28f}, {0.06f, 0.14f}, 0.4f);
      break;
    }
    case Kind::Bear:
      PaintBody(canvas, Circle({0, 0}, 0.2f), critter.fur, kRim);
      canvas.Fill(Circle({0, 0.03f}, 0.1f), critter.light, Blend::Atop, 0.02f);
      break;
    case Kind::Fox: {
      const Shape ear =
          PaintBody(canvas, Grown(Polygon({{0, -0.32f}, {0.21f, 0.22f}, {-0.21f, 0.22f}}), 0.05f),
                    critter.fur, kRim);
      canvas.Fill(Grown(Polygon({{0, -0.12f}, {0.1f, 0.2f}, {-0.1f, 0.2f}}), 0.03f), critter.light,
                  Blend::Atop, 0.02f);
      // Laid after the lighter inner ear, so the dark tip covers whatever it overlaps.
      canvas.Fill(Intersection(ear, RoundedBox({0, -0.4f}, {0.4f, 0.26f}, 0)), kDarkFur,
                  Blend::Atop, 0.03f);
      break;
    }
    // Not painted, because CritterArt asks HasEars first.
    case Kind::Frog:
      break;
  }
}

void PaintBodyPart(Canvas& canvas, const Critter& critter) {
  const Vector2 radii = critter.kind == Kind::Frog ? Vector2{0.62f, 0.48f} : Vector2{0.58f, 0.52f};
  const Shape body = PaintBody(canvas, Ellipse({0, 0}, radii), critter.fur, kRim);
  // The belly follows the face by 0.6 of its shift, so the body seems to turn the same way but
  // less far.
  canvas.Fill(Intersection(body, Ellipse({FaceShift(critter) * 0.6f, 0.1f}, {0.36f, 0.34f})),
              Paint::Linear({0, -0.2f}, {0, 0.4f}, Shade(critter.light, 0.3f), critter.light),
              Blend::Atop, 0.02f);
  PaintGloss(canvas, body, {-0.2f, -0.3f}, {0.3f, 0.14f}, 0.35f);
}

void PaintPaw(Canvas& canvas, const Critter& critter) {
  // Stands upright and 0.6 tall, so its top is 0.3 above the centre. With the centre 0.2 below the
  // shoulder, the arm turns about a point 0.1 inside the paw's upper end.
  const Shape paw = PaintBody(canvas, Capsule({0, -0.16f}, {0, 0.16f}, 0.14f), critter.fur, kRim);
  if (critter.kind == Kind::Fox) {
    // The lower end, as y runs down: the fox's dark sock, matching its feet and ear tips.
    canvas.Fill(Intersection(paw, RoundedBox({0, 0.3f}, {0.3f, 0.24f}, 0)), kDarkFur, Blend::Atop,
                0.03f);
  }
  PaintGloss(canvas, paw, {-0.05f, -0.2f}, {0.07f, 0.12f}, 0.4f);
}

void PaintFoot(Canvas& canvas, const Critter& critter) {
  Shape outline = Ellipse({0, 0}, {critter.kind == Kind::Bunny ? 0.25f : 0.22f, 0.12f});
  if (critter.kind == Kind::Frog) {
    // Three round toes along the lower edge of a slightly smaller foot.
    outline = Union({Ellipse({0, 0.01f}, {0.2f, 0.1f}), Circle({-0.2f, 0.04f}, 0.07f),
                     Circle({0, 0.07f}, 0.07f), Circle({0.2f, 0.04f}, 0.07f)});
  }
  const Color color = critter.kind == Kind::Fox ? kDarkFur : critter.fur;
  const Shape foot = PaintBody(canvas, outline, color, kRim);
  PaintGloss(canvas, foot, {-0.06f, -0.08f}, {0.12f, 0.05f}, 0.35f);
}

// A brush that sweeps up and out to the side away from the face, with a white tip.
void PaintTail(Canvas& canvas, const Critter& critter) {
  // Away from the face: 1, the right, for the fox. Rig works out the side by the same formula, and
  // the two must agree or the brush would lean across the body.
  const float side = -static_cast<float>(critter.facing);
  const Shape tail =
      Turned(Union(Ellipse({0, 0.04f}, {0.27f, 0.44f}), Circle({0, -0.32f}, 0.2f)), side * 28);
  const Shape body = PaintBody(canvas, tail, critter.fur, kRim);
  // The box is turned by the same angle as the brush, so the white tip is cut square across it.
  canvas.Fill(Intersection(body, Turned(RoundedBox({0, -0.6f}, {0.5f, 0.3f}, 0), side * 28)),
              critter.light, Blend::Atop, 0.04f);
  PaintGloss(canvas, body, {-0.1f, -0.2f}, {0.1f, 0.25f}, 0.35f);
}

void PaintMouth(Canvas& canvas, const Critter& critter) {
  const Vector2 radii = critter.kind == Kind::Frog ? Vector2{0.24f, 0.11f} : Vector2{0.12f, 0.12f};
  // Keeps the lower part of an ellipse, which gives a flat upper lip; growing the result by 0.02
  // rounds the corners.
  const Shape open = Grown(
      Intersection(Ellipse({0, -0.03f}, radii), RoundedBox({0, 0.1f}, {radii.x + 0.1f, 0.13f}, 0)),
      0.02f);
  canvas.Fill(open, Color::FromBytes(96, 30, 44));
  const Shape inside = Grown(open, -0.02f);
  canvas.Fill(inside, Color::FromBytes(168, 46, 66));
  // The tongue sits near the bottom of the mouth, and painting atop keeps it from spilling over
  // the outline.
  canvas.Fill(Ellipse({0, radii.y - 0.02f}, {radii.x * 0.55f, 0.06f}),
              Color::FromBytes(255, 128, 150), Blend::Atop, 0.01f);
}

PartArt Part(const Critter& critter, const char* part, Vector2 size,
             void (*paint)(Canvas&, const Critter&)) {
  // Captures the critter by value, so the picture can be painted later without relying on the
  // caller's reference.
  return {SpriteOf(critter, part), size, [=](Canvas& canvas) { paint(canvas, critter); }};
}

// An ear's sprite size, where its root is on the head, its sprite's centre from there, and its
// tilt.
struct Ear {
  Vector2 size;
  Vector2 root;
  Vector2 art;
  float tilt;
};

// Roots are in the neck's frame and lie inside the head's outline, so the joint is covered. The
// bunny's ear is 0.46 from middle to end with its centre 0.4 above the root, so before tilting it
// starts 0.06 below the root.
Ear EarOf(const Critter& critter) {
  switch (critter.kind) {
    case Kind::Bunny:
      return {{0.5f, 1.16f}, {0.24f, 1.0f}, {0, 0.4f}, 10};
    case Kind::Fox:
      return {{0.62f, 0.82f}, {0.36f, 1.0f}, {0, 0.22f}, 16};
    default:
      return {{0.56f, 0.56f}, {0.5f, 0.98f}, {0, 0.06f}, 0};
  }
}

// Whole periods only, so the loop closes without a jump. Left and right parts get opposite signs
// because a positive rotation is counterclockwise: it swings the right arm outwards but the left
// one inwards.
void AddIdle(SkeletonData& rig, const Critter& critter) {
  SkeletonClip& idle = rig.AddAnimation("idle", critter.breath);
  Wave(idle, "root", &PartCurves::scaleY, 1, 0.015f);
  // Opposite in sign to the height, so the figure narrows as it stretches. The root is at the
  // feet, which therefore stay put.
  Wave(idle, "root", &PartCurves::scaleX, 1, -0.01f);
  Wave(idle, "body", &PartCurves::scaleY, 1, 0.025f);
  Wave(idle, "body", &PartCurves::scaleX, 1, 0.018f);
  Wave(idle, "neck", &PartCurves::offsetY, 0, 0.035f);
  Wave(idle, "neck", &PartCurves::rotation, 0, 2.5f);
  Wave(idle, "armL", &PartCurves::rotation, 0, -4);
  Wave(idle, "armR", &PartCurves::rotation, 0, 4);
  // Here and in the other clips, curves for ears and tail are added only where the rig has those
  // parts.
  if (HasEars(critter)) {
    Wave(idle, "earL", &PartCurves::rotation, 0, 5);
    Wave(idle, "earR", &PartCurves::rotation, 0, -5);
  }
  if (HasTail(critter)) Wave(idle, "tail", &PartCurves::rotation, 0, 9, 2);
  Wave(idle, "shadow", &PartCurves::scaleX, 1, -0.015f);
  for (const char* eye : {"eyeL", "eyeR"})
    Blink(idle, eye, critter.breath * 0.62f);
}

// A hop for joy: crouch, leap with the paws up, land in a squash and settle.
void AddMatch(SkeletonData& rig, const Critter& critter) {
  SkeletonClip& match = rig.AddAnimation("match", 0.8f);
  // The slopes give a sharp take-off and landing. One slope serves both sides of a key, so the
  // root also dips by about 0.04 before leaving the ground and by about 0.16 after landing, in
  // step with the crouch and the squash.
  Keys(match, "root", &PartCurves::offsetY,
       {{0, 0}, {0.1f, 0, 3}, {0.34f, 0.55f}, {0.56f, 0, -4.5f}, {0.8f, 0}});
  // Height and width change in opposite directions at the same times to keep the bulk about
  // constant: 0.85 × 1.12 is 0.95 in the crouch, and 0.84 × 1.14 is 0.96 in the landing.
  Keys(match, "root", &PartCurves::scaleY,
       {{0, 1}, {0.1f, 0.85f}, {0.2f, 1.1f}, {0.34f, 1}, {0.58f, 0.84f}, {0.7f, 1.04f}, {0.8f, 1}});
  Keys(
      match, "root", &PartCurves::scaleX,
      {{0, 1}, {0.1f, 1.12f}, {0.2f, 0.93f}, {0.34f, 1}, {0.58f, 1.14f}, {0.7f, 0.97f}, {0.8f, 1}});
  // The rotation adds to the arm's 14 degrees of rest: 118 makes 132 from hanging straight down,
  // so the paws end up above the shoulders.
  for (const auto& [part, way] : {std::pair{"armL", -1.0f}, std::pair{"armR", 1.0f}}) {
    Keys(match, part, &PartCurves::rotation,
         {{0, 0},
          {0.1f, way * -10},
          {0.24f, way * 108},
          {0.44f, way * 118},
          {0.62f, way * 20},
          {0.8f, 0}});
  }
  Keys(match, "neck", &PartCurves::offsetY,
       {{0, 0}, {0.1f, -0.06f}, {0.24f, 0.05f}, {0.6f, -0.08f}, {0.8f, 0}});
  if (HasEars(critter)) {
    // The signs are the reverse of the arms', as ears point up and arms hang down: here a positive
    // turn moves the left ear outwards.
    for (const auto& [part, way] : {std::pair{"earL", 1.0f}, std::pair{"earR", -1.0f}}) {
      Keys(match, part, &PartCurves::rotation,
           {{0, 0}, {0.14f, way * -8}, {0.3f, way * 14}, {0.6f, way * -12}, {0.8f, 0}});
    }
  }
  for (const char* eye : {"eyeL", "eyeR"}) {
    Keys(match, eye, &PartCurves::scaleY, {{0, 1}, {0.12f, 0.4f}, {0.6f, 0.4f}, {0.74f, 1}});
  }
  Keys(match, "mouth", &PartCurves::scaleX, {{0, 1}, {0.16f, 1.25f}, {0.6f, 1.25f}, {0.8f, 1}});
  Keys(match, "mouth", &PartCurves::scaleY, {{0, 1}, {0.16f, 1.4f}, {0.6f, 1.4f}, {0.8f, 1}});
  if (HasTail(critter))
    Keys(match, "tail", &PartCurves::rotation, {{0, 0}, {0.2f, 18}, {0.45f, -14}, {0.8f, 0}});
  // Smallest at 0.34, when the root is at its highest. The shadow is no child of the root, so it
  // needs its own curves to follow the hop.
  for (Channel scale : {&PartCurves::scaleX, &PartCurves::scaleY})
    Keys(match, "shadow", scale,
         {{0, 1}, {0.1f, 1.05f}, {0.34f, 0.65f}, {0.58f, 1.05f}, {0.8f, 1}});
}

// Two little jumps with the paws waving overhead.
void AddWin(SkeletonData& rig) {
  SkeletonClip& win = rig.AddAnimation("win", 1.1f);
  // The keys at 0.44 and 0.56 are the first landing and the second take-off. Falling into one and
  // rising from the other makes the root dip by about 0.08 between them, where the scale curve has
  // its squash.
  Keys(win, "root", &PartCurves::offsetY,
       {{0, 0},
        {0.08f, 0, 2.5f},
        {0.26f, 0.35f},
        {0.44f, 0, -3},
        {0.56f, 0, 2.5f},
        {0.74f, 0.35f},
        {0.92f, 0, -3},
        {1.1f, 0}});
  Keys(win, "root", &PartCurves::scaleY,
       {{0, 1},
        {0.06f, 0.9f},
        {0.26f, 1.05f},
        {0.46f, 0.88f},
        {0.74f, 1.05f},
        {0.94f, 0.88f},
        {1.1f, 1}});
  for (const auto& [part, way] : {std::pair{"armL", -1.0f}, std::pair{"armR", 1.0f}}) {
    // Swings between 164 and 129 degrees from hanging, with the 14 of rest included, and turns
    // every 0.2 seconds.
    Keys(win, part, &PartCurves::rotation,
         {{0, 0},
          {0.16f, way * 150},
          {0.36f, way * 115},
          {0.56f, way * 150},
          {0.76f, way * 115},
          {0.94f, way * 150},
          {1.1f, 0}});
  }
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(win, eye, &PartCurves::scaleY, {{0, 1}, {0.1f, 0.4f}, {0.96f, 0.4f}, {1.1f, 1}});
  Keys(win, "mouth", &PartCurves::scaleY, {{0, 1}, {0.12f, 1.45f}, {0.96f, 1.45f}, {1.1f, 1}});
  Keys(win, "neck", &PartCurves::rotation, {{0, 0}, {0.3f, 6}, {0.8f, -6}, {1.1f, 0}});
}

// A slump that stays: head and ears down, paws limp, eyes half shut.
void AddLose(SkeletonData& rig, const Critter& critter) {
  // The curves end away from the rest pose, so this clip is one to hold at its end; looping it
  // would snap the figure upright.
  SkeletonClip& lose = rig.AddAnimation("lose", 1.0f);
  Keys(lose, "root", &PartCurves::scaleY, {{0, 1}, {0.5f, 0.93f}, {1.0f, 0.94f}});
  Keys(lose, "root", &PartCurves::scaleX, {{0, 1}, {0.5f, 1.05f}, {1.0f, 1.04f}});
  Keys(lose, "neck", &PartCurves::offsetY, {{0, 0}, {0.5f, -0.12f}, {1.0f, -0.1f}});
  Keys(lose, "neck", &PartCurves::rotation, {{0, 0}, {0.6f, 7}, {1.0f, 6}});
  // Turns inwards, against the rest angle: the final 14 cancels kArmRest exactly, so the paws hang
  // straight down.
  for (const auto& [part, way] : {std::pair{"armL", 1.0f}, std::pair{"armR", -1.0f}})
    Keys(lose, part, &PartCurves::rotation, {{0, 0}, {0.5f, way * 16}, {1.0f, way * 14}});
  if (HasEars(critter)) {
    for (const auto& [part, way] : {std::pair{"earL", 1.0f}, std::pair{"earR", -1.0f}})
      Keys(lose, part, &PartCurves::rotation, {{0, 0}, {0.6f, way * 38}, {1.0f, way * 34}});
  }
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(lose, eye, &PartCurves::scaleY, {{0, 1}, {0.4f, 0.45f}, {1.0f, 0.5f}});
  Keys(lose, "mouth", &PartCurves::scaleY, {{0, 1}, {0.4f, 0.35f}, {1.0f, 0.35f}});
  if (HasTail(critter))
    Keys(lose, "tail", &PartCurves::rotation, {{0, 0}, {0.6f, -30}, {1.0f, -28}});
}

// Adds each parent before its children, and goes from the shadow at the back to the face at the
// front. The animations follow once the parts they name are there.
CharacterRig Rig(const SpriteLibrary& sprites, const Critter& critter) {
  auto rig = std::make_shared<SkeletonData>();
  const auto sprite = [&](const char* part) { return SpriteOf(critter, part); };
  AddShadow(*rig, sprites, 1.9f);
  AddPart(*rig, sprites, "root", "", {});
  if (HasTail(critter)) {
    const float side = -static_cast<float>(critter.facing);
    // A bare joint at the tail's base. The picture hangs from it at an offset, so turning the
    // joint sweeps the brush instead of spinning it about its middle; arms and ears are built the
    // same way.
    AddPart(*rig, sprites, "tail", "root", {side * 0.42f, 0.3f});
    AddPart(*rig, sprites, "tailArt", "tail", {side * 0.3f, 0.36f}, sprite("tail"));
  }
  AddPart(*rig, sprites, "footL", "root", {-kFoot.x, kFoot.y}, sprite("foot"));
  AddPart(*rig, sprites, "footR", "root", kFoot, sprite("foot"));
  AddPart(*rig, sprites, "body", "root", kBody, sprite("body"));
  AddPart(*rig, sprites, "armL", "root", {-kShoulder.x, kShoulder.y}, {}, -kArmRest);
  AddPart(*rig, sprites, "pawL", "armL", kHand, sprite("paw"));
  AddPart(*rig, sprites, "armR", "root", kShoulder, {}, kArmRest);
  AddPart(*rig, sprites, "pawR", "armR", kHand, sprite("paw"));
  AddPart(*rig, sprites, "neck", "root", kNeck);
  if (HasEars(critter)) {
    const Ear ear = EarOf(critter);
    // A positive tilt leans the left ear outwards, and the right one takes the negative.
    AddPart(*rig, sprites, "earL", "neck", {-ear.root.x, ear.root.y}, {}, ear.tilt);
    AddPart(*rig, sprites, "earArtL", "earL", ear.art, sprite("ear"));
    AddPart(*rig, sprites, "earR", "neck", ear.root, {}, -ear.tilt);
    AddPart(*rig, sprites, "earArtR", "earR", ear.art, sprite("ear"));
  }
  AddPart(*rig, sprites, "head", "neck", kHead, sprite("head"));
  AddPart(*rig, sprites, "eyeL", "neck", EyeOffset(critter, -1), sprite("eye"));
  AddPart(*rig, sprites, "eyeR", "neck", EyeOffset(critter, 1), sprite("eye"));
  // In the neck's frame, as the part needs it. The returned rig adds kNeck to bring it into the
  // rig's frame: the bear's becomes 0.13, 1.4.
  const Vector2 mouth{FaceShift(critter), critter.kind == Kind::Frog ? 0.36f : kMouthY};
  AddPart(*rig, sprites, "mouth", "neck", mouth, sprite("mouth"));
  AddIdle(*rig, critter);
  AddMatch(*rig, critter);
  AddWin(*rig);
  AddLose(*rig, critter);
  // The animation names must be those the four Add functions above gave to AddAnimation.
  return {.name = critter.name,
          .skeleton = std::move(rig),
          .facing = critter.facing,
          .idle = "idle",
          .matchMovement = "match",
          .winMovement = "win",
          .loseMovement = "lose",
          .mouth = kNeck + mouth};
}

}  // namespace

std::vector<PartArt> CritterArt() {
  std::vector<PartArt> parts;
  for (const Critter& critter : kCritters) {
    const bool frog = critter.kind == Kind::Frog;
    // The sizes are whole widths and heights in world units and must leave room round the painted
    // shape, as nothing outside the canvas is kept.
    parts.push_back(Part(critter, "head", {frog ? 2.0f : 1.9f, 1.6f}, PaintHead));
    if (HasEars(critter)) parts.push_back(Part(critter, "ear", EarOf(critter).size, PaintEar));
    parts.push_back(Part(critter, "body", {1.5f, 1.36f}, PaintBodyPart));
    parts.push_back(Part(critter, "paw", {0.44f, 0.72f}, PaintPaw));
    parts.push_back(Part(critter, "foot", {0.7f, 0.42f}, PaintFoot));
    parts.push_back(Part(critter, "mouth", {frog ? 0.62f : 0.4f, 0.34f}, PaintMouth));
    // One eye picture serves both sides. It has its own lambda because PaintEye takes radii and a
    // colour where Part expects a function of the critter.
    parts.push_back({SpriteOf(critter, "eye"), {0.36f, 0.4f}, [=](Canvas& canvas) {
                       const Vector2 radii = frog ? Vector2{0.12f, 0.14f} : Vector2{0.1f, 0.13f};
                       PaintEye(canvas, {0, 0}, radii, kEyeColor);
                     }});
    if (HasTail(critter)) parts.push_back(Part(critter, "tail", {1.2f, 1.3f}, PaintTail));
  }
  return parts;
}

std::vector<CharacterRig> CritterRigs(const SpriteLibrary& sprites) {
  std::vector<CharacterRig> rigs;
  for (const Critter& critter : kCritters)
    rigs.push_back(Rig(sprites, critter));
  return rigs;
}

}  // namespace m3::art
