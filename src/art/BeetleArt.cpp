/*
 * Paints the parts of a beetle boss and assembles them into a jointed figure with idle, hit,
 * attack and dizzy clips. BeetleArt lists the pictures with their canvas sizes, and BeetleRig
 * hangs them by the same names on a tree of joints, then adds the clips, which address the joints
 * by name too. A part renamed in one place must therefore be renamed in all of them. Painters work
 * with y down, the rig with y up. Parts that come in pairs are laid out for the right side and
 * mirrored with a `side` of -1 or 1.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/CreatureArt.h"

// The spiky beetle king: a shiny shell with spikes, a crown too small for him and pincers.
namespace m3::art {
namespace {

constexpr Color kShell = Color::FromBytes(44, 164, 164);
// Also the colour of the legs and antennae.
constexpr Color kHeadColor = Color::FromBytes(72, 62, 132);
constexpr Color kInk = Color::FromBytes(36, 28, 60);
constexpr Color kGold = Color::FromBytes(255, 200, 60);
constexpr Color kHorn = Color::FromBytes(176, 112, 66);
constexpr int kLegs = 2;  // a side

// Joints, y up, the feet at the origin.
constexpr Vector2 kBody{0, 1.5f};
// From the inner leg to the outer one, for the right side. BeetleRig negates x for the left.
constexpr Vector2 kLegRoots[kLegs] = {{0.75f, 0.5f}, {1.45f, 0.6f}};
// Degrees, negated for the left side. The outer leg is splayed further.
constexpr float kLegSplay[kLegs] = {6, 18};
// Puts the upper end of the painted leg exactly on its joint, so that it swings from the hip and
// not about the picture's middle. The inner leg hangs from 0.5 and reaches 0.48 below that, which
// puts its foot close to the ground.
constexpr Vector2 kLegArt{0, -0.2f};
constexpr Vector2 kHeadJoint{0, 0.95f};
// In the head's frame.
constexpr Vector2 kHead{0, 0.15f};
constexpr Vector2 kEye{0.4f, 0.22f};
constexpr Vector2 kBrow{0.4f, 0.5f};
constexpr Vector2 kMouth{0, -0.14f};
constexpr Vector2 kAntenna{0.32f, 0.65f};
// Lifts the picture so that the foot of the stalk, not its middle, sits on the joint.
constexpr Vector2 kAntennaArt{0, 0.4f};
constexpr Vector2 kPincer{0.52f, -0.3f};
constexpr Vector2 kPincerArt{0, -0.2f};
constexpr Vector2 kCrown{0, 0.84f};
constexpr float kBrowTilt = 20;
constexpr float kAntennaTilt = 22;

// The spikes are painted one by one behind the dome: each is small, so each is quick.
void PaintShell(Canvas& canvas) {
  // Angles run clockwise on screen from the right, so -90 points straight up and the spikes fan
  // out over the upper side only.
  for (const float angle : {-160.0f, -135.0f, -112.0f, -90.0f, -68.0f, -45.0f, -20.0f}) {
    const Vector2 out = Direction(angle);
    // The feet lie on an ellipse slightly smaller than the dome's, so the dome painted afterwards
    // hides them. The top spike runs from y -0.74 to about -1.2, while the dome ends at about
    // -0.95.
    const Vector2 base = Vector2{out.x * 1.62f, out.y * 1.04f + 0.3f};
    // At right angles to the spike and 0.17 long, so the foot is 0.34 across.
    const Vector2 across{-out.y * 0.17f, out.x * 0.17f};
    const Shape spike =
        PaintBody(canvas, Grown(Polygon({base + across, base + out * 0.42f, base - across}), 0.04f),
                  kShell, 0.05f);
    PaintGloss(canvas, spike, base + out * 0.2f, {0.08f, 0.08f}, 0.4f);
  }
  // The box cuts the ellipse off at y 0.7, which gives the shell a flat underside.
  const Shape dome = Grown(
      Intersection(Ellipse({0, 0.3f}, {1.75f, 1.15f}), RoundedBox({0, -0.2f}, {2, 0.9f}, 0)), 0.1f);
  const Shape body = PaintBody(canvas, dome, kShell, 0.06f);
  const Color sheen = Color::FromBytes(150, 110, 230);
  canvas.Fill(Intersection(body, Circle({0.4f, 0.3f}, 1.2f)),
              Paint::Radial({0.4f, 0.3f}, 1.2f, Faded(sheen, 0.35f), Faded(sheen, 0)), Blend::Atop);
  // The seam is drawn longer than the shell is high. Intersecting it with the body cuts it off at
  // the rim.
  canvas.Fill(Intersection(body, Capsule({0, -0.85f}, {0, 1.0f}, 0.03f)), Faded(kInk, 0.6f),
              Blend::Atop);
  for (const auto& [at, radius] : {std::pair{Vector2{-0.8f, -0.2f}, 0.16f},
                                   {Vector2{-1.2f, 0.3f}, 0.12f},
                                   {Vector2{0.8f, -0.2f}, 0.16f},
                                   {Vector2{1.2f, 0.3f}, 0.12f},
                                   {Vector2{-0.45f, 0.35f}, 0.1f},
                                   {Vector2{0.45f, 0.35f}, 0.1f}}) {
    canvas.Fill(Intersection(body, Circle(at, radius)), Faded(Shade(kShell, 0.4f), 0.7f),
                Blend::Atop, 0.02f);
  }
  // Comes last, so the highlight lies over the sheen, the seam and the spots.
  PaintGloss(canvas, body, {-0.55f, -0.55f}, {0.6f, 0.3f}, 0.6f);
}

// A leg that bends out at the knee; `side` is -1 for the left ones.
void PaintLeg(Canvas& canvas, float side) {
  // The knee lies further out than both the hip and the foot. The two sides are painted
  // separately, so both are lit from the upper left, which a flipped picture would not be.
  const Vector2 knee{side * 0.1f, -0.02f};
  const Shape leg = Union(Capsule({-side * 0.06f, -0.2f}, knee, 0.1f),
                          Capsule(knee, {side * 0.02f, 0.19f}, 0.09f));
  const Shape body = PaintBody(canvas, leg, kHeadColor, 0.035f);
  PaintGloss(canvas, body, {0, -0.15f}, {0.08f, 0.06f}, 0.35f);
}

void PaintHead(Canvas& canvas) {
  const Shape head = PaintBody(canvas, Ellipse({0, 0}, {0.95f, 0.64f}), kHeadColor, 0.05f);
  PaintGloss(canvas, head, {-0.25f, -0.3f}, {0.4f, 0.15f}, 0.4f);
}

void PaintBeetleEye(Canvas& canvas) {
  PaintWhiteEye(canvas, {0.22f, 0.2f}, {0.1f, 0.11f}, {0.02f, 0.05f}, kInk);
}

void PaintBrow(Canvas& canvas) {
  // A corner radius equal to half the height makes the ends fully round.
  PaintBody(canvas, RoundedBox({0, 0}, {0.22f, 0.065f}, 0.065f), kInk, 0.02f);
}

void PaintMouth(Canvas& canvas) {
  // The circle's centre lies below the middle and the arc takes its upper part, so the corners of
  // the mouth turn down.
  canvas.Fill(Arc({0, 0.12f}, 0.16f, 215, 325, 0.04f), kInk);
}

void PaintAntenna(Canvas& canvas) {
  // Joined into one shape, so that a single rim runs around stalk and knob with no line between
  // them.
  PaintBody(canvas, Union(Capsule({0, 0.42f}, {0, -0.3f}, 0.035f), Circle({0, -0.36f}, 0.09f)),
            kHeadColor, 0.025f);
}

// A hook that curves in towards the middle; `side` is -1 for the left one.
void PaintPincer(Canvas& canvas, float side) {
  // The circle that is cut away is shifted towards the middle of the face. For the right pincer it
  // leaves 0.21 of thickness on the outer side and nothing on the inner one, so the hook opens
  // inwards.
  const Shape hook = Subtraction(Circle({0, 0}, 0.28f), Circle({-side * 0.17f, -0.06f}, 0.24f));
  const Shape body = PaintBody(canvas, Grown(hook, 0.02f), kHorn, 0.03f);
  PaintGloss(canvas, body, {side * 0.1f, -0.1f}, {0.1f, 0.1f}, 0.4f);
}

void PaintCrown(Canvas& canvas) {
  // Three points over a slightly narrower base, the middle point being the tallest.
  const Shape crown = Grown(Polygon({{-0.36f, 0.22f},
                                     {-0.4f, -0.2f},
                                     {-0.2f, 0.0f},
                                     {0, -0.3f},
                                     {0.2f, 0.0f},
                                     {0.4f, -0.2f},
                                     {0.36f, 0.22f}}),
                            0.04f);
  const Shape body = PaintBody(canvas, crown, kGold, 0.035f);
  // A darker band along the base. It is wider than the crown and trimmed by the body, so it ends
  // at the rim.
  canvas.Fill(Intersection(body, RoundedBox({0, 0.15f}, {0.5f, 0.06f}, 0)),
              Faded(Shade(kGold, -0.35f), 0.5f), Blend::Atop);
  for (const auto& [at, color] : {std::pair{Vector2{0, 0.06f}, Color::FromBytes(230, 50, 80)},
                                  {Vector2{-0.22f, 0.1f}, Color::FromBytes(60, 200, 210)},
                                  {Vector2{0.22f, 0.1f}, Color::FromBytes(60, 200, 210)}}) {
    PaintBody(canvas, Circle(at, 0.055f), color, 0.015f);
    canvas.Fill(Circle(at + Vector2{-0.02f, -0.02f}, 0.018f), Color::White(), Blend::Atop);
  }
  PaintGloss(canvas, body, {-0.1f, -0.1f}, {0.25f, 0.08f}, 0.5f);
}

// The suffix must agree with the names in the art list: "beetle_leg" with -1 gives "beetle_legL".
std::string Sided(const char* part, float side) {
  return std::string(part) + (side < 0 ? "L" : "R");
}

// The index comes after the side: leg 1 on the left is "legL1".
std::string Leg(int index, float side) {
  return Sided("leg", side) + std::to_string(index);
}

void AddIdle(SkeletonData& rig) {
  SkeletonClip& idle = rig.AddAnimation("idle", 1.4f);
  // Height and width swing around 1 in opposite directions, so the shell gets narrower as it
  // rises, as if it kept its volume while breathing.
  Wave(idle, "body", &PartCurves::scaleY, 1, 0.02f);
  Wave(idle, "body", &PartCurves::scaleX, 1, -0.012f);
  Wave(idle, "head", &PartCurves::offsetY, 0, 0.03f);
  for (const float side : {-1.0f, 1.0f}) {
    for (int leg = 0; leg < kLegs; ++leg) {
      // Neighbouring legs on a side rock in opposite directions, and the left side mirrors the
      // right.
      Wave(idle, Leg(leg, side), &PartCurves::rotation, 0, leg % 2 ? side * 5 : side * -5, 2);
    }
    Wave(idle, Sided("antenna", side), &PartCurves::rotation, 0, -side * 6);
    Wave(idle, Sided("pincer", side), &PartCurves::rotation, 0, side * 5, 2);
  }
  for (const char* eye : {"eyeL", "eyeR"})
    Blink(idle, eye, 0.9f);
}

void AddHit(SkeletonData& rig) {
  SkeletonClip& hit = rig.AddAnimation("hit", 0.5f);
  Keys(hit, "root", &PartCurves::offsetX, {{0, 0}, {0.07f, 0.18f}, {0.5f, 0}});
  Keys(hit, "root", &PartCurves::rotation, {{0, 0}, {0.07f, -4}, {0.22f, 1.5f}, {0.5f, 0}});
  Keys(hit, "head", &PartCurves::rotation, {{0, 0}, {0.08f, 8}, {0.5f, 0}});
  Keys(hit, "crown", &PartCurves::rotation, {{0, 0}, {0.1f, 16}, {0.26f, -5}, {0.5f, 0}});
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(hit, eye, &PartCurves::scaleY, {{0, 1}, {0.05f, 0.2f}, {0.32f, 0.25f}, {0.46f, 1}});
  for (const float side : {-1.0f, 1.0f}) {
    Keys(hit, Sided("antenna", side), &PartCurves::rotation,
         {{0, 0}, {0.1f, side * 25}, {0.3f, side * -8}, {0.5f, 0}});
    Keys(hit, Sided("pincer", side), &PartCurves::rotation,
         {{0, 0}, {0.08f, side * 20}, {0.5f, 0}});
  }
}

// He rears up with his pincers wide, lunges at the strike and snaps them shut.
constexpr float kStrike = 0.65f;
// The lunge, the swelling and the snap all share the key at kStrike, the moment BeetleRig also
// passes on, so they move together when it changes. It has to stay between 0.55 and 0.8, the fixed
// keys around it, to keep the times ascending.
void AddAttack(SkeletonData& rig) {
  SkeletonClip& attack = rig.AddAnimation("attack", 1.1f);
  Keys(attack, "root", &PartCurves::offsetY,
       {{0, 0}, {0.12f, -0.05f}, {0.45f, 0.3f}, {kStrike, -0.05f, -2}, {0.8f, 0.02f}, {1.1f, 0}});
  // Both axes get the same keys, so the beetle grows evenly as he lunges. The shadow has keys of
  // its own: it shrinks to 0.9 as he rears up and spreads to 1.15 as he comes down.
  for (Channel scale : {&PartCurves::scaleX, &PartCurves::scaleY}) {
    Keys(attack, "root", scale,
         {{0, 1}, {0.45f, 0.96f}, {kStrike, 1.16f}, {0.8f, 1.04f}, {1.1f, 1}});
    Keys(attack, "shadow", scale, {{0, 1}, {0.45f, 0.9f}, {kStrike, 1.15f}, {1.1f, 1}});
  }
  Keys(attack, "head", &PartCurves::offsetY, {{0, 0}, {0.45f, 0.1f}, {kStrike, -0.04f}, {1.1f, 0}});
  for (const float side : {-1.0f, 1.0f}) {
    // The pincers open slowly to 40 degrees and then close to -12 in 0.1 seconds. That is about
    // -520 degrees a second, close to the -500 given with the strike's key.
    Keys(attack, Sided("pincer", side), &PartCurves::rotation,
         {{0, 0},
          {0.45f, side * 38},
          {0.55f, side * 40},
          {kStrike, side * -12, side * -500},
          {0.8f, side * -6},
          {1.1f, 0}});
    // The brows drop early and stay down until after the strike, which holds the scowl through the
    // whole lunge.
    Keys(attack, Sided("brow", side), &PartCurves::offsetY,
         {{0, 0}, {0.3f, -0.06f}, {0.9f, -0.06f}, {1.1f, 0}});
    // The antennae whip forward 0.05 after the strike, as if dragged along.
    Keys(attack, Sided("antenna", side), &PartCurves::rotation,
         {{0, 0}, {0.45f, side * -12}, {kStrike + 0.05f, side * 16}, {1.1f, 0}});
  }
  Keys(attack, "mouth", &PartCurves::scaleY, {{0, 1}, {0.4f, 1.6f}, {0.9f, 1.6f}, {1.1f, 1}});
}

void AddDizzy(SkeletonData& rig) {
  SkeletonClip& dizzy = rig.AddAnimation("dizzy", 1.2f);
  Wave(dizzy, "root", &PartCurves::rotation, 0, 4);
  // The head hangs from the root, so it takes on the root's turn. Swaying by -8 against 4 leaves
  // it leaning 4 degrees the other way.
  Wave(dizzy, "head", &PartCurves::rotation, 0, -8);
  // Swings around 14 degrees instead of 0, between 6 and 22, so the crown always sits askew.
  Wave(dizzy, "crown", &PartCurves::rotation, 14, 8, 1, 0.2f);
  for (const float side : {-1.0f, 1.0f}) {
    // The resting angle is mirrored but the swing is not, so both antennae droop apart and yet
    // sway in the same direction.
    Wave(dizzy, Sided("antenna", side), &PartCurves::rotation, side * 30, 10, 2);
    Wave(dizzy, Sided("pincer", side), &PartCurves::rotation, side * 12, 6, 2, 0.25f);
  }
  for (const char* eye : {"eyeL", "eyeR"})
    Wave(dizzy, eye, &PartCurves::scaleY, 0.3f, 0.06f, 2);
  Wave(dizzy, "mouth", &PartCurves::rotation, 0, 10, 2);
  CircleDizzyStars(dizzy, 1.0f);
}

}  // namespace

// Eyes, brows and antennae have one picture for both sides, set apart only by position and tilt.
// Legs and pincers are lopsided and have one for each side.
std::vector<PartArt> BeetleArt() {
  return {
      {"beetle_shell", {4.2f, 2.9f}, PaintShell},
      {"beetle_legL", {0.5f, 0.62f}, [](Canvas& canvas) { PaintLeg(canvas, -1); }},
      {"beetle_legR", {0.5f, 0.62f}, [](Canvas& canvas) { PaintLeg(canvas, 1); }},
      {"beetle_head", {2.2f, 1.6f}, PaintHead},
      {"beetle_eye", {0.56f, 0.52f}, PaintBeetleEye},
      {"beetle_brow", {0.56f, 0.26f}, PaintBrow},
      {"beetle_mouth", {0.5f, 0.3f}, PaintMouth},
      {"beetle_antenna", {0.34f, 1.0f}, PaintAntenna},
      {"beetle_pincerL", {0.7f, 0.7f}, [](Canvas& canvas) { PaintPincer(canvas, -1); }},
      {"beetle_pincerR", {0.7f, 0.7f}, [](Canvas& canvas) { PaintPincer(canvas, 1); }},
      {"beetle_crown", {1.0f, 0.8f}, PaintCrown},
  };
}

// Parts go in from the back to the front, and every parent before the children that name it. The
// head's joint is separate from its picture, so the antennae can go in before that picture while
// the face, pincers and crown follow it.
BossRig BeetleRig(const SpriteLibrary& sprites) {
  auto rig = std::make_shared<SkeletonData>();
  AddShadow(*rig, sprites, 4.2f);
  AddPart(*rig, sprites, "root", "", {});
  for (const float side : {-1.0f, 1.0f}) {
    for (int leg = 0; leg < kLegs; ++leg) {
      const std::string joint = Leg(leg, side);
      const Vector2 at = kLegRoots[leg];
      // The joint has no picture of its own. The art hangs from it as a child, so turning the
      // joint swings the leg about its hip.
      AddPart(*rig, sprites, joint, "root", {side * at.x, at.y}, {}, side * kLegSplay[leg]);
      AddPart(*rig, sprites, joint + "Art", joint, kLegArt, Sided("beetle_leg", side));
    }
  }
  // The head hangs from the root rather than from the shell, so the shell's breathing doesn't
  // stretch the face.
  AddPart(*rig, sprites, "body", "root", kBody, "beetle_shell");
  AddPart(*rig, sprites, "head", "root", kHeadJoint);
  for (const float side : {-1.0f, 1.0f}) {
    const std::string antenna = Sided("antenna", side);
    // The sign is the reverse of the legs' because an antenna points up from its joint and a leg
    // down. Leaning to the same side takes the opposite turn.
    AddPart(*rig, sprites, antenna, "head", {side * kAntenna.x, kAntenna.y}, {},
            -side * kAntennaTilt);
    AddPart(*rig, sprites, antenna + "Art", antenna, kAntennaArt, "beetle_antenna");
  }
  AddPart(*rig, sprites, "headArt", "head", kHead, "beetle_head");
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(*rig, sprites, Sided("eye", side), "head", {side * kEye.x, kEye.y}, "beetle_eye");
    AddPart(*rig, sprites, Sided("brow", side), "head", {side * kBrow.x, kBrow.y}, "beetle_brow",
            side * kBrowTilt);
    const std::string pincer = Sided("pincer", side);
    AddPart(*rig, sprites, pincer, "head", {side * kPincer.x, kPincer.y});
    AddPart(*rig, sprites, pincer + "Art", pincer, kPincerArt, Sided("beetle_pincer", side));
  }
  AddPart(*rig, sprites, "mouth", "head", kMouth, "beetle_mouth");
  AddPart(*rig, sprites, "crown", "head", kCrown, "beetle_crown");
  AddDizzyStars(*rig, sprites, "head", {0, 1.6f}, 1.0f);
  // The clips refer to joints by the names given above, so they come after all the parts.
  AddIdle(*rig);
  AddHit(*rig);
  AddAttack(*rig);
  AddDizzy(*rig);
  // The rig is moved away here, so every part and clip has to be in it by now.
  return MakeBossRig("beetle", std::move(rig), kStrike, {0, 1.6f}, kTopGrove);
}

}  // namespace m3::art
