#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/SoundSynth.h"
#include "platform/Audio.h"

namespace m3::synth {
namespace {

int ZeroCrossings(const Samples& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

float Peak(const Samples& samples, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < to; ++i)
    peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Every wave crosses zero twice a period, so a second of it counts twice its pitch.
TEST(SoundSynthTest, EveryWaveSoundsAtItsPitchAndGlidesToTheEndPitch) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    SoundBuilder steady(1);
    steady.Add(Tone{.wave = wave, .startHz = 440, .seconds = 1}, 0);
    EXPECT_NEAR(ZeroCrossings(steady.samples()), 880, 3);

    // An exponential glide from 220 to 880 Hz averages (880 - 220) / ln 4 = 476 Hz.
    SoundBuilder glide(1);
    glide.Add(Tone{.wave = wave, .startHz = 220, .endHz = 880, .seconds = 1}, 0);
    EXPECT_NEAR(ZeroCrossings(glide.samples()), 2 * 476, 6);
  }
}

TEST(SoundSynthTest, FiltersPassTheirBandAndCutTheRest) {
  struct Case {
    FilterKind kind;
    float passHz, stopHz;
  };
  for (const Case& c : {Case{FilterKind::LowPass, 200, 8000}, Case{FilterKind::HighPass, 8000, 200},
                        Case{FilterKind::BandPass, 1000, 8000}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Filter filter{c.kind, 1000, 0, 0.7f};
    SoundBuilder pass(0.5f);
    pass.Add(Tone{.startHz = c.passHz, .seconds = 0.5f, .gain = 1, .filter = filter}, 0);
    SoundBuilder stop(0.5f);
    stop.Add(Tone{.startHz = c.stopHz, .seconds = 0.5f, .gain = 1, .filter = filter}, 0);
    // Measured after the filter has settled and before the release.
    EXPECT_GT(Peak(pass.samples(), 4410, 17640), 0.6f);
    EXPECT_LT(Peak(stop.samples(), 4410, 17640), 0.15f);
  }
}

// What rings past the end of a loop goes on at its start, so the loop has no seam.
TEST(SoundSynthTest, ALoopWrapsItsEndIntoItsStartAndAShotCutsIt) {
  const Tone tone{.startHz = 1000, .seconds = 0.2f, .attack = 0.001f, .gain = 1};
  SoundBuilder loop(1, true);
  loop.Add(tone, 0.9f);
  SoundBuilder shot(1);
  shot.Add(tone, 0.9f);

  const size_t wrapped = Frames(0.1f);
  EXPECT_GT(Peak(loop.samples(), 0, wrapped - 500), 0.9f);
  EXPECT_EQ(Peak(loop.samples(), wrapped + 10, Frames(0.89f)), 0);
  EXPECT_EQ(Peak(shot.samples(), 0, Frames(0.89f)), 0);
  EXPECT_EQ(shot.samples().size(), Frames(1));
}

TEST(SoundSynthTest, FinishScalesToThePeakAndFadesTheEnd) {
  SoundBuilder sound(0.5f);
  sound.Add(Tone{.wave = Wave::Square, .startHz = 300, .seconds = 0.6f, .gain = 3}, 0);
  const Samples finished = sound.Finish(0.5f);
  EXPECT_TRUE(sound.samples().empty());  // handed over, not copied
  EXPECT_FLOAT_EQ(Peak(finished, 0, finished.size()), 0.5f);
  EXPECT_EQ(finished.back(), 0);
  EXPECT_LT(Peak(finished, finished.size() - 20, finished.size()), 0.05f);
}

TEST(SoundSynthTest, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
  const auto noise = [](uint64_t seed) {
    SoundBuilder sound(0.1f);
    sound.Add(Tone{.wave = Wave::Noise, .seconds = 0.1f, .seed = seed}, 0);
    return sound.samples();
  };
  EXPECT_EQ(noise(7), noise(7));
  EXPECT_NE(noise(7), noise(8));
}

// A stop asked part way through leaves out every later tone, mix and echo, and the sound comes out
// empty: nobody waits for a sound that will not be played.
TEST(SoundSynthTest, AStoppedBuilderAddsNothingMoreAndFinishesEmpty) {
  std::stop_source stop;
  SoundBuilder sound(1, true, stop.get_token());
  const Tone tone{.startHz = 500, .seconds = 0.2f, .gain = 1};
  sound.Add(tone, 0);
  const Samples before = sound.samples();
  ASSERT_GT(Peak(before, 0, Frames(0.2f)), 0.5f);

  stop.request_stop();
  sound.Add(tone, 0.5f);
  sound.Add(before, 0.5f, 1);
  sound.Echo(0.25f, 0.5f, 0.5f);
  EXPECT_EQ(sound.samples(), before);
  EXPECT_THAT(sound.Finish(0.5f), testing::IsEmpty());
}

}  // namespace
}  // namespace m3::synth
