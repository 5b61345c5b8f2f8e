/*
 * Checks the synthesised sounds and music by their samples: loudness, length, quiet ends and
 * sameness from one making to the next. ExpectEffect() adds the name and the ends to
 * ExpectPlayable(), which takes its levels from Measure(); music goes to ExpectPlayable()
 * directly. The remaining checks cover lookups of unknown names and composing under a stop
 * request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/SoundKit.h"
#include "platform/Log.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Levels {
  float peak = 0;
  double rms = 0;
};

// Peak is the largest distance from zero and rms the root of the mean square: samples of 0.5 and
// -0.5 give 0.5 for both. The clip must not be empty, as the mean would divide by zero.
Levels Measure(const AudioClip& clip) {
  Levels levels;
  double sum = 0;
  for (const ClipSample stored : *clip.samples) {
    const float sample = SampleValue(stored);
    levels.peak = std::max(levels.peak, std::abs(sample));
    sum += static_cast<double>(sample) * sample;
  }
  levels.rms = std::sqrt(sum / static_cast<double>(clip.frames()));
  return levels;
}

// Heard and not clipped.
void ExpectPlayable(const AudioClip& clip, double minSeconds, double maxSeconds) {
  SCOPED_TRACE(clip.name);
  // Has to come before Measure(), which divides by the number of frames.
  ASSERT_GT(clip.frames(), 0u);
  EXPECT_GE(clip.duration(), minSeconds);
  EXPECT_LE(clip.duration(), maxSeconds);
  const Levels levels = Measure(clip);
  EXPECT_GT(levels.peak, 0.3f);
  EXPECT_LT(levels.peak, 0.9f);
  EXPECT_GT(levels.rms, 0.01);  // louder than -40 dB over its length: not a tick in silence
}

void ExpectEffect(const AudioClipRef& clip, const std::string& name) {
  ASSERT_NE(clip, nullptr) << name;
  EXPECT_EQ(clip->name, name);
  ExpectPlayable(*clip, 0.05, 2.5);
  // Free of clicks where it starts and stops.
  EXPECT_LT(std::abs(SampleValue(clip->samples->front())), 0.02f) << name;
  // The end is held to a limit twenty times tighter than the start.
  EXPECT_LT(std::abs(SampleValue(clip->samples->back())), 0.001f) << name;
}

// Making a kit takes a while in a debug build, so one test looks at everything a kit holds.
TEST(SoundKitTest, EverySoundOfTheBankIsPlayableAndTheSameInAnotherKit) {
  const SoundKit kit;
  const std::vector<std::string> singles{"click",
                                         "alert",
                                         "timeOut",
                                         "cash",
                                         "boostBomb",
                                         "boostColorReplace",
                                         "explosion",
                                         "getStarIngr",
                                         "strippedExplosion",
                                         "block_destroy",
                                         "wrongMatch",
                                         "noMatch",
                                         "appearStipedColorBomb",
                                         "appearPackage",
                                         "destroyPackage",
                                         "colorBombExpl",
                                         "FireThrow",
                                         "GlassBreak"};
  for (const std::string& name : singles)
    ExpectEffect(kit.Find(name), name);

  // The game plays entries 0 and 1 of swish, gameOver and complete, and 0 to 2 of star.
  const std::vector<std::pair<std::string, size_t>> lists{
      {"swish", 2}, {"drop", 2}, {"star", 3}, {"gameOver", 2}, {"destroy", 2}, {"complete", 2}};
  size_t listed = 0;
  for (const auto& [name, least] : lists) {
    const std::vector<AudioClipRef>& list = kit.List(name);
    // An assertion, since the checks after the loop compare entries by index and a short list
    // should stop the test here.
    ASSERT_GE(list.size(), least) << name;
    for (size_t i = 0; i < list.size(); ++i) {
      // Entries are named after their list and index, such as star0, and can also be found one by
      // one under that name.
      ExpectEffect(list[i], name + std::to_string(i));
      EXPECT_EQ(kit.Find(list[i]->name), list[i]);
      if (i > 0) {
        // Variants are compared with entry 0 only, so entries 1 and 2 of a longer list could still
        // be alike.
        EXPECT_NE(*list[i]->samples, *list[0]->samples) << name << i;
      }
    }
    listed += list.size();
  }
  // Counts the real list lengths, not the least ones, so a clip that belongs to neither table
  // above makes the totals differ. With lists at their minimum this is 18 + 13 = 31.
  EXPECT_EQ(kit.clips().size(), singles.size() + listed);

  const SoundKit again;
  // Compares the samples themselves, so any randomness in the making must come out the same in
  // both kits.
  for (const auto& [name, clip] : kit.clips()) {
    const AudioClipRef other = again.Find(name);
    ASSERT_NE(other, nullptr) << name;
    EXPECT_EQ(*other->samples, *clip->samples) << name;
  }

  // Capturing begins only now, so the log holds just the two failed lookups. A single sound such
  // as click is not a list, and asking for it as one gives an empty list.
  const LogCapture log;
  EXPECT_EQ(kit.Find("trumpet"), nullptr);
  EXPECT_THAT(kit.List("click"), IsEmpty());
  EXPECT_THAT(log.lines(), ElementsAre("Sound not found: trumpet", "Sound list not found: click"));
}

TEST(SoundKitTest, EachMusicPieceIsAPlayableLoopComposedTheSameEveryTime) {
  const std::vector<std::pair<MusicPiece, std::string>> pieces{{MusicPiece::Map, "music_map"},
                                                               {MusicPiece::Level, "music_level"},
                                                               {MusicPiece::Boss, "music_boss"}};
  for (const auto& [piece, name] : pieces) {
    const AudioClipRef clip = SoundKit::Music(piece);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    ExpectPlayable(*clip, 8, 16);
    // Asks for the piece a second time and compares sample by sample.
    EXPECT_EQ(*SoundKit::Music(piece)->samples, *clip->samples);
  }
}

// The stop reaches inside the composing, not only between pieces, so a quit does not wait for one.
TEST(SoundKitTest, EveryMusicPieceGivesUpOnceStopIsAsked) {
  // The stop is requested before composing begins, so the outcome does not depend on timing or on
  // a second thread. Giving up shows as an empty result.
  std::stop_source stop;
  stop.request_stop();
  for (MusicPiece piece : {MusicPiece::Map, MusicPiece::Level, MusicPiece::Boss}) {
    SCOPED_TRACE(static_cast<int>(piece));
    EXPECT_THAT(ComposeMusic(piece, stop.get_token()), IsEmpty());
  }
}

}  // namespace
}  // namespace m3
