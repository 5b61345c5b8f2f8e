/*
 * Checks the art of the characters, the bosses and the bubble character as animated rigs: that
 * their sprites and clips exist, that their motion joins up and that pieces land on painted
 * pixels. The suite builds the rosters once from the shared painted art and keeps whatever was
 * logged meanwhile. Everyone() flattens the three kinds of rig into Rigged rows, Pose() samples a
 * row's clip, and ExpectSamePose() and Covers() judge the result. The last test paints the
 * character art again at another piece size and compares world sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"
#include "art/CharacterArt.h"
#include "platform/Log.h"
#include "platform/animation/SkeletonPose.h"
#include "support/TestArt.h"

namespace m3 {
namespace {

// A rig with its animations by the way the game plays them.
struct Rigged {
  std::string name;
  // Borrowed from the rosters the fixture holds, so a row must not outlive the suite.
  const SkeletonData* skeleton;
  std::string idle;
  std::vector<std::string> loops;      // played looping
  std::vector<std::string> reactions;  // played once, then idle is queued behind them
  std::vector<std::string> carried;    // named, never played
  Vector2 target;                      // where pieces arrive
  std::string targetPart;              // the part they should arrive on
};

class CharacterArtTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Capturing has to start before the rosters are built, since building them is what may log.
    // The capture ends with this function, so its lines are copied for the first test to report.
    LogCapture log;
    characters_ = new std::vector<art::CharacterRig>(art::RosterCharacters(test::PaintedArt()));
    bosses_ = new std::vector<art::BossRig>(art::BossRoster(test::PaintedArt()));
    bubble_ = new art::BubbleRig(art::BubbleCharacter(test::PaintedArt()));
    buildLog_ = new std::vector<std::string>(log.lines());
  }
  static void TearDownTestSuite() {
    delete characters_;
    delete bosses_;
    delete bubble_;
    delete buildLog_;
  }

  // The rows are filled by position, so the values must follow the order of Rigged's fields. Many
  // neighbours are strings or lists of strings, and swapping two of them would still compile.
  static std::vector<Rigged> Everyone() {
    std::vector<Rigged> all;
    for (const art::CharacterRig& rig : *characters_) {
      // The win and lose movements go under carried, so they are checked for existence and length
      // but not for how they join idle.
      all.push_back({rig.name,
                     rig.skeleton.get(),
                     rig.idle,
                     {rig.idle},
                     {rig.matchMovement},
                     {rig.winMovement, rig.loseMovement},
                     rig.mouth,
                     "head"});
    }
    for (const art::BossRig& rig : *bosses_) {
      all.push_back({rig.name,
                     rig.skeleton.get(),
                     rig.idle,
                     {rig.idle, rig.dizzy},
                     {rig.hit, rig.attack},
                     {},
                     rig.hitPos,
                     "body"});
    }
    // The bubble character throws once and floats on; the throws leave from its middle.
    all.push_back({bubble_->name,
                   bubble_->skeleton.get(),
                   bubble_->idle,
                   {bubble_->idle},
                   {bubble_->movAnim},
                   {},
                   {0, 0},
                   "body"});
    return all;
  }

  // `at` is a fraction of the clip, not a time: 0 is its start and 1 its end, so 0.5 of a two
  // second clip samples it at one second. An animation the skeleton lacks is passed on as a null
  // clip at time 0.
  static std::vector<PartPose> Pose(const Rigged& rig, const std::string& animation, float at) {
    const SkeletonClip* clip = rig.skeleton->FindAnimation(animation);
    std::vector<PartPose> poses;
    PoseSkeleton(*rig.skeleton, clip, clip ? at * clip->duration : 0, poses);
    return poses;
  }

  // Poses are matched by index, which works because both come from the same skeleton and list its
  // parts in the same order. Rotations are compared as plain numbers, so 0 and 360 degrees would
  // count as different.
  static void ExpectSamePose(const Rigged& rig, const std::vector<PartPose>& a,
                             const std::vector<PartPose>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // The index into the poses is also the index into the skeleton's parts, which gives a
      // failure the part's name.
      const std::string& part = rig.skeleton->parts()[i].part.name;
      // Scales of parts that only show in one animation run to a thousand; compare them relatively.
      const float scale = std::max({1.0f, std::abs(a[i].scale.x), std::abs(a[i].scale.y)});
      EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-3f)
          << rig.name << " " << what << " " << part;
      EXPECT_NEAR(a[i].position.y, b[i].position.y, 1e-3f)
          << rig.name << " " << what << " " << part;
      EXPECT_NEAR(a[i].rotation, b[i].rotation, 0.05f) << rig.name << " " << what << " " << part;
      EXPECT_NEAR(a[i].scale.x, b[i].scale.x, 1e-3f * scale)
          << rig.name << " " << what << " " << part;
      EXPECT_NEAR(a[i].scale.y, b[i].scale.y, 1e-3f * scale)
          << rig.name << " " << what << " " << part;
    }
  }

  // Whether the part, posed as idle starts, covers `point` with paint.
  static bool Covers(const Rigged& rig, const std::string& part, Vector2 point) {
    // A part of the right name that misses the point does not end the search, so if several parts
    // share the name, one hit among them is enough.
    const std::vector<PartPose> poses = Pose(rig, rig.idle, 0);
    for (size_t i = 0; i < poses.size(); ++i) {
      const SpriteRef& sprite = rig.skeleton->parts()[i].part.sprite;
      if (!sprite || rig.skeleton->parts()[i].part.name != part) continue;
      // Undoes the pose in reverse: first the position, then the rotation, and the scale in the
      // divisions below. Adding 0.5 moves the origin from the sprite's middle to its corner. With
      // a width of 2, a scale of 1.5 and local.x of 0.75, u is 0.75 / 3 + 0.5 = 0.75, which is
      // column 75 of an image 100 pixels wide.
      const Vector2 local = RotatedAboutZ(point - poses[i].position, -poses[i].rotation);
      const Vector2 size = sprite->worldSize();
      const float u = local.x / (size.x * poses[i].scale.x) + 0.5f;
      const float v = local.y / (size.y * poses[i].scale.y) + 0.5f;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      // Reads the stored image rather than calling Pixels(), so the part's sprite must have been
      // painted up front.
      const Image& image = *sprite->image;
      const int x = static_cast<int>(u * static_cast<float>(image.width));
      // Image rows run downwards while v runs upwards, hence 1 - v. At v = 0 this gives the full
      // height, one row past the last, which the min below brings back inside.
      const int y = static_cast<int>((1 - v) * static_cast<float>(image.height));
      if (image.At(x, std::min(y, image.height - 1))[3] >= 200) return true;
    }
    return false;
  }

  static inline std::vector<art::CharacterRig>* characters_ = nullptr;
  static inline std::vector<art::BossRig>* bosses_ = nullptr;
  static inline art::BubbleRig* bubble_ = nullptr;
  static inline std::vector<std::string>* buildLog_ = nullptr;
};

TEST_F(CharacterArtTest, RostersAreWholeAndDrawnFromTheKit) {
  for (const std::string& line : *buildLog_)
    ADD_FAILURE() << "building the rosters logged: " << line;
  ASSERT_GE(characters_->size(), 4u);
  ASSERT_GE(bosses_->size(), 3u);
  std::set<int> facings;
  for (const art::CharacterRig& rig : *characters_)
    facings.insert(rig.facing);
  // Comparing whole sets asks for two things at once: each of the three facings occurs in the
  // roster, and no other value does.
  EXPECT_EQ(facings, (std::set<int>{-1, 0, 1}));
  std::set<std::string> names;
  for (const Rigged& rig : Everyone()) {
    EXPECT_TRUE(names.insert(rig.name).second) << rig.name << " twice";
    ASSERT_NE(rig.skeleton, nullptr) << rig.name;
    std::set<std::string> parts;
    for (const SkeletonData::RigPart& part : rig.skeleton->parts()) {
      parts.insert(part.part.name);
      if (!part.part.sprite) continue;
      // Looks the sprite up again under its own name, so a rig cannot show a picture the kit does
      // not hold.
      EXPECT_EQ(test::PaintedArt().Find(part.part.sprite->name), part.part.sprite)
          << rig.name << " " << part.part.name;
    }
    // The carried animations are included here although they are never played, because the rigs
    // still name them.
    std::vector<std::string> animations = rig.loops;
    animations.insert(animations.end(), rig.reactions.begin(), rig.reactions.end());
    animations.insert(animations.end(), rig.carried.begin(), rig.carried.end());
    for (const std::string& animation : animations) {
      const SkeletonClip* clip = rig.skeleton->FindAnimation(animation);
      ASSERT_NE(clip, nullptr) << rig.name << " has no '" << animation << "'";
      EXPECT_GT(clip->duration, 0) << rig.name << " " << animation;
      // Curves refer to parts by name, so renaming a part without its curves would leave motion
      // that applies to nothing.
      for (const auto& [part, curves] : clip->parts)
        EXPECT_TRUE(parts.count(part)) << rig.name << " " << animation << " moves no part " << part;
    }
  }
  for (const art::BossRig& rig : *bosses_) {
    // The shake has to fall strictly inside the attack clip: at 0 it would come before any
    // movement, and at the full duration only once the clip is over.
    const SkeletonClip* attack = rig.skeleton->FindAnimation(rig.attack);
    ASSERT_NE(attack, nullptr) << rig.name;
    EXPECT_GT(rig.shakeTime, 0) << rig.name;
    EXPECT_LT(rig.shakeTime, attack->duration) << rig.name;
    EXPECT_TRUE(test::PaintedArt().Has(rig.background)) << rig.name << " " << rig.background;
  }
}

// A loop that ends off its start jumps every cycle; a reaction that ends off idle's start jumps
// when idle takes over.
TEST_F(CharacterArtTest, LoopsJoinAndReactionsHandOverToIdleWithoutAJump) {
  // Fractions 0 and 1 are the two poses that meet when a loop wraps. For a reaction only the end
  // is compared with idle, so its first pose is free to differ.
  for (const Rigged& rig : Everyone()) {
    for (const std::string& loop : rig.loops)
      ExpectSamePose(rig, Pose(rig, loop, 0), Pose(rig, loop, 1), loop + " start and end");
    for (const std::string& reaction : rig.reactions) {
      ExpectSamePose(rig, Pose(rig, reaction, 1), Pose(rig, rig.idle, 0),
                     reaction + " end and idle start");
    }
  }
}

TEST_F(CharacterArtTest, PiecesArriveOnTheCreature) {
  for (const Rigged& rig : Everyone()) {
    EXPECT_TRUE(Covers(rig, rig.targetPart, rig.target))
        << rig.name << " at " << rig.target.x << ", " << rig.target.y;
  }
}

// The scene places the art in world units and on the interface at its reference size, whatever
// the pieces' pixels.
TEST_F(CharacterArtTest, SpritesKeepTheirSizeAtAnyPieceSizeAndBackdropsFitTheirPlaces) {
  // Only the character art is painted again, at piece size 64. The shared art has to be painted at
  // a smaller size, or the pixel comparison below fails.
  SpriteLibrary larger;
  art::SpriteJobs jobs;
  art::AddCharacters(jobs, 64);
  jobs.Run(larger);
  const SpriteLibrary& small = test::PaintedArt();
  for (const std::string& name : art::CharacterSprites()) {
    ASSERT_TRUE(larger.Has(name)) << name;
    const Sprite& a = *small.Find(name);
    const Sprite& b = *larger.Find(name);
    EXPECT_LT(a.pixelSize().x, b.pixelSize().x) << name;
    // Within the rounding to whole pixels of the smaller one.
    const float pixel = 1 / a.pixelsPerUnit;
    // One pixel of the smaller sprite is the allowance: at 40 pixels per unit that is 0.025 units.
    EXPECT_NEAR(a.worldSize().x, b.worldSize().x, pixel) << name;
    EXPECT_NEAR(a.worldSize().y, b.worldSize().y, pixel) << name;
  }
  for (const char* top : {art::kTopNormal1, art::kTopNormal2}) {
    const Sprite& sprite = *larger.Find(top);
    EXPECT_NEAR(sprite.worldSize().x, 11.5f, 0.1f) << top;
    EXPECT_NEAR(sprite.worldSize().y, 4.6f, 0.1f) << top;
    const Image& image = *sprite.image;
    EXPECT_EQ(image.At(image.width / 2, image.height / 2)[3], 255) << top;
  }
  for (int index = 0; index < art::kCrackSprites; ++index) {
    const Sprite& sprite = *larger.Find(art::CrackSprite(index));
    // Converts world units back to interface pixels, so the crack must cover the 1080 by 1920
    // reference screen to within 10 pixels.
    EXPECT_NEAR(sprite.worldSize().x * art::kInterfacePixelsPerUnit, 1080, 10);
    EXPECT_NEAR(sprite.worldSize().y * art::kInterfacePixelsPerUnit, 1920, 10);
    // Painted only once shown: the kit holds its size alone until then.
    EXPECT_TRUE(sprite.image->rgba.empty()) << index;
    // Lines over clear glass: the game shows through.
    const Image& image = *sprite.Pixels();
    int lines = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      lines += image.rgba[i] >= 128;
    const int pixels = image.width * image.height;
    // Bounds the mostly opaque pixels between 0.5% and 20% of the picture: of 80000 pixels, more
    // than 400 and fewer than 16000.
    EXPECT_GT(lines, pixels / 200) << index;
    EXPECT_LT(lines, pixels / 5) << index;
  }
}

}  // namespace
}  // namespace m3
