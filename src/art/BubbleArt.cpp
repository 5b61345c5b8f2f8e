/*
 * Draws the bubble's parts as separate sprites and builds the skeleton that moves them. BubbleArt
 * lists each sprite's name, size and painter; BubbleCharacter hangs the same names on joints, then
 * adds the idle and throw clips, which address parts by their string names. A renamed sprite or
 * joint therefore has to change in each of these places. Painters work with y downwards, while the
 * joints and clips have y upwards.
 */
#include <memory>
#include <utility>
#include <vector>

#include "art/CreatureArt.h"

// The bubble character: a little floating water bubble with big eyes and two stubby hands, who
// winds up and flings the energy at the board.
namespace m3::art {
namespace {

constexpr Color kWater = Color::FromBytes(120, 200, 255);
constexpr Color kDeepWater = Color::FromBytes(50, 130, 230);
constexpr Color kEyeColor = Color::FromBytes(34, 44, 92);
constexpr Color kBlush = Color::FromBytes(255, 140, 190);

// Joints, y up, about the middle of the body.
constexpr Vector2 kEye{0.27f, 0.12f};
constexpr Vector2 kMouth{0, -0.22f};
constexpr Vector2 kShoulder{0.72f, -0.12f};
constexpr Vector2 kHand{0, -0.16f};  // the hand's middle below its shoulder
constexpr float kArmRest = 20;

void PaintBubbleBody(Canvas& canvas) {
  const Shape bubble = Circle({0, 0}, 0.8f);
  // The darker, slightly larger disc goes down first, so only its soft outer edge shows as an
  // outline.
  canvas.Fill(Grown(bubble, 0.04f), Faded(kDeepWater, 0.9f), Blend::Over, 0.03f);
  // The gradient's centre is up and to the left, since negative y is up on a canvas, which agrees
  // with the highlights below.
  canvas.Fill(bubble, Paint::Radial({-0.25f, -0.3f}, 1.05f,
                                    {{0, Color::FromBytes(230, 248, 255)},
                                     {0.55f, kWater},
                                     {1, Shade(kDeepWater, 0.1f)}}));
  // The rim of a bubble catches the light all round; the window of the sky on its upper left.
  canvas.Fill(Outline(Grown(bubble, -0.05f), 0.05f), Faded(Color::White(), 0.35f), Blend::Atop);
  // The ellipse's own centre is passed as the pivot, so the highlight tilts in place rather than
  // swinging round the middle of the bubble.
  canvas.Fill(Turned(Ellipse({-0.36f, -0.42f}, {0.2f, 0.1f}), -35, {-0.36f, -0.42f}),
              Faded(Color::White(), 0.9f), Blend::Atop, 0.03f);
  canvas.Fill(Circle({-0.1f, -0.56f}, 0.05f), Faded(Color::White(), 0.85f), Blend::Atop, 0.01f);
  for (const float side : {-1.0f, 1.0f})
    PaintBlush(canvas, {side * 0.46f, 0.02f}, {0.13f, 0.07f}, kBlush);
}

void PaintEyeArt(Canvas& canvas) {
  // One sprite serves both eyes without mirroring, so anything drawn off centre leans the same way
  // in each.
  PaintWhiteEye(canvas, {0.14f, 0.18f}, {0.09f, 0.12f}, {0.01f, 0.03f}, kEyeColor);
}

void PaintMouth(Canvas& canvas) {
  // The circle spans y -0.2 to 0.08 and the box starts at -0.04, so what remains is flat on top
  // and round below: an open smile.
  const Shape mouth =
      Intersection(Circle({0, -0.06f}, 0.14f), RoundedBox({0, 0.06f}, {0.2f, 0.1f}, 0));
  canvas.Fill(Grown(mouth, 0.02f), kEyeColor);
  // The tongue's circle begins at y = 0.05 and the mouth ends at 0.08, so only a low sliver of it
  // shows.
  canvas.Fill(Intersection(mouth, Circle({0, 0.12f}, 0.07f)), Color::FromBytes(255, 120, 140),
              Blend::Atop);
}

void PaintHand(Canvas& canvas) {
  // Drawn about its own middle; the distance to the shoulder comes from kHand in the rig, which
  // lets the arm joint swing it.
  const Shape hand = Circle({0, 0}, 0.16f);
  canvas.Fill(Grown(hand, 0.03f), Faded(kDeepWater, 0.9f), Blend::Over, 0.02f);
  canvas.Fill(hand, Paint::Radial({-0.05f, -0.06f}, 0.2f, Color::FromBytes(230, 248, 255), kWater));
}

// Bobbing in the air with a slow wobble, the hands paddling.
void AddIdle(SkeletonData& rig) {
  SkeletonClip& idle = rig.AddAnimation("idle", 2.2f);
  // Bobbing the root carries the whole character, while the wobble is put on the body alone. Eyes,
  // mouth and arms are children of the root, so they are not stretched with it.
  Wave(idle, "root", &PartCurves::offsetY, 0, 0.08f);
  Wave(idle, "body", &PartCurves::scaleX, 1, 0.03f, 2);
  // The opposite sign to scaleX makes the body flatten as it widens.
  Wave(idle, "body", &PartCurves::scaleY, 1, -0.03f, 2);
  Wave(idle, "armL", &PartCurves::rotation, 0, -10, 2);
  Wave(idle, "armR", &PartCurves::rotation, 0, 10, 2, 0.5f);
  for (const char* eye : {"eyeL", "eyeR"})
    Blink(idle, eye, 1.5f);
}

// A wind-up with the right hand high behind, the fling, and back afloat.
void AddThrow(SkeletonData& rig) {
  SkeletonClip& fling = rig.AddAnimation("throw", 0.9f);
  // The keys pair a time with a value. The tracks start at rest and return to it by the end, so
  // the clip can join the idle without a pose left over. The lean peaks at 0.28 and the swing at
  // about 0.44, and the other tracks are timed to those two moments.
  Keys(fling, "root", &PartCurves::rotation, {{0, 0}, {0.28f, 14}, {0.44f, -16}, {0.9f, 0}});
  Keys(fling, "root", &PartCurves::offsetY, {{0, 0}, {0.28f, 0.1f}, {0.44f, -0.08f}, {0.9f, 0}});
  // Width and height change against each other to keep the area nearly constant: 0.92 by 1.08 and
  // 1.1 by 0.9 both come to about 0.99.
  Keys(fling, "body", &PartCurves::scaleX, {{0, 1}, {0.28f, 0.92f}, {0.46f, 1.1f}, {0.9f, 1}});
  Keys(fling, "body", &PartCurves::scaleY, {{0, 1}, {0.28f, 1.08f}, {0.46f, 0.9f}, {0.9f, 1}});
  // The fling itself is the drop from 150 to -50 degrees in 0.14 seconds, far faster than the
  // wind-up or the recovery.
  Keys(fling, "armR", &PartCurves::rotation,
       {{0, 0}, {0.28f, 150}, {0.42f, -50, -900}, {0.6f, -30}, {0.9f, 0}});
  Keys(fling, "armL", &PartCurves::rotation, {{0, 0}, {0.28f, -40}, {0.5f, 20}, {0.9f, 0}});
  // The squint is held from 0.2 to 0.5, across the end of the wind-up and the release.
  for (const char* eye : {"eyeL", "eyeR"})
    Keys(fling, eye, &PartCurves::scaleY, {{0, 1}, {0.2f, 0.35f}, {0.5f, 0.35f}, {0.66f, 1}});
  for (Channel scale : {&PartCurves::scaleX, &PartCurves::scaleY})
    Keys(fling, "mouth", scale, {{0, 1}, {0.3f, 0.8f}, {0.44f, 1.5f}, {0.7f, 1.4f}, {0.9f, 1}});
}

}  // namespace

std::vector<PartArt> BubbleArt() {
  return {
      {"bubble_body", {1.8f, 1.8f}, PaintBubbleBody},
      {"bubble_eye", {0.36f, 0.44f}, PaintEyeArt},
      {"bubble_mouth", {0.36f, 0.3f}, PaintMouth},
      {"bubble_hand", {0.42f, 0.42f}, PaintHand},
  };
}

BubbleRig BubbleCharacter(const SpriteLibrary& sprites, float unitScale) {
  auto rig = std::make_shared<SkeletonData>();
  // The scale is set on the root alone, so the joints and offsets below stay in the bubble's own
  // units.
  AddPart(*rig, sprites, "root", "", {}, {}, 0, {unitScale, unitScale});
  for (const auto& [arm, side] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}}) {
    const std::string joint = std::string("arm") + arm;
    // The arm is a bare joint at the shoulder with no sprite, and its hand hangs from it. The rest
    // angle is mirrored: 20 for the left arm, -20 for the right.
    AddPart(*rig, sprites, joint, "root", {side * kShoulder.x, kShoulder.y}, {}, -side * kArmRest);
    AddPart(*rig, sprites, std::string("hand") + arm, joint, kHand, "bubble_hand");
  }
  AddPart(*rig, sprites, "body", "root", {}, "bubble_body");
  AddPart(*rig, sprites, "eyeL", "root", {-kEye.x, kEye.y}, "bubble_eye");
  AddPart(*rig, sprites, "eyeR", "root", kEye, "bubble_eye");
  AddPart(*rig, sprites, "mouth", "root", kMouth, "bubble_mouth");
  AddIdle(*rig);
  AddThrow(*rig);
  // These names must match the ones given to AddAnimation in AddIdle and AddThrow.
  return {.name = "bubble", .skeleton = std::move(rig), .idle = "idle", .movAnim = "throw"};
}

}  // namespace m3::art
