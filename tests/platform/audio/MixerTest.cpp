/*
 * Checks the mixer by its output samples. Tests start voices on short clips, have Mix fill a
 * buffer and compare it with sums worked by hand; a mixer goes on from where its last Mix call
 * stopped, so the calls made before a check decide which part of a clip it sees. Volume changes
 * and stops glide over several frames, and loud sums are held down by a limiter, so tests run
 * extra frames first where they need the settled level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace m3 {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;

AudioClip Clip(std::vector<float> samples) {
  return {"clip", std::make_shared<const ClipSamples>(ToClipSamples(samples))};
}

AudioClip Constant(float value, size_t frames = 4096) {
  return Clip(std::vector<float>(frames, value));
}

// Clips hold 16 bits, so a mix of a few of them is right to within a step of those.
constexpr float kStep = 1 / kClipSampleScale;

// Enough frames for any volume change or stop to finish gliding.
constexpr size_t kSettle = 512;

class MixerTest : public testing::Test {
 protected:
  std::vector<float> Mix(size_t frames) {
    std::vector<float> out(frames, 99.0f);  // Mix must overwrite, not add to, what was there
    mixer_.Mix(out);
    return out;
  }

  Mixer mixer_;
};

TEST_F(MixerTest, VoicesSumAtTheirVolumes) {
  // The first sample is 0.1 + 0.5 * 0.4 = 0.3, which also shows that a new voice starts at its
  // volume without fading in.
  mixer_.StartVoice(Clip({0.1f, 0.2f, 0.3f, 0.4f}), 1, false, AudioChannel::Sound);
  mixer_.StartVoice(Clip({0.4f, -0.2f, 0.2f, -0.4f}), 0.5f, false, AudioChannel::Music);
  EXPECT_THAT(Mix(4), ElementsAre(FloatNear(0.3f, kStep), FloatNear(0.1f, kStep),
                                  FloatNear(0.4f, kStep), FloatNear(0.2f, kStep)));
}

TEST_F(MixerTest, ChannelVolumeScalesOnlyItsChannelAndReachesLaterVoices) {
  mixer_.StartVoice(Constant(0.2f), 1, true, AudioChannel::Sound);
  mixer_.StartVoice(Constant(0.4f), 1, true, AudioChannel::Music);
  mixer_.SetChannelVolume(AudioChannel::Music, 0.25f);
  Mix(kSettle);
  EXPECT_THAT(Mix(8), Each(FloatNear(0.2f + 0.1f, kStep)));

  // Started after the channel was turned down, it sounds at 0.4 * 0.5 * 0.25 = 0.05 from its first
  // frame, with no glide to wait for.
  mixer_.StartVoice(Constant(0.4f), 0.5f, true, AudioChannel::Music);
  EXPECT_THAT(Mix(8), Each(FloatNear(0.2f + 0.1f + 0.05f, kStep)));
}

TEST_F(MixerTest, LoopWrapsAndOneShotEnds) {
  const AudioClip clip = Clip({0.1f, 0.2f, 0.3f});
  mixer_.StartVoice(clip, 1, true, AudioChannel::Sound);
  EXPECT_THAT(Mix(7),
              ElementsAre(FloatNear(0.1f, kStep), FloatNear(0.2f, kStep), FloatNear(0.3f, kStep),
                          FloatNear(0.1f, kStep), FloatNear(0.2f, kStep), FloatNear(0.3f, kStep),
                          FloatNear(0.1f, kStep)));
  EXPECT_EQ(mixer_.soundingVoices(), 1);

  // A second mixer, since the looping voice above would never leave the first one silent.
  Mixer once;
  once.PlayOneShot(clip, 1, AudioChannel::Sound);
  std::vector<float> out(5, 0.0f);
  once.Mix(out);
  EXPECT_THAT(out, ElementsAre(FloatNear(0.1f, kStep), FloatNear(0.2f, kStep),
                               FloatNear(0.3f, kStep), 0, 0));
  EXPECT_EQ(once.soundingVoices(), 0);
}

// A cut from full level to nothing clicks; a stop or a volume change glides instead.
TEST_F(MixerTest, StopAndVolumeChangesGlideWithoutAJump) {
  const VoiceId stopped = mixer_.StartVoice(Constant(0.5f), 1, true, AudioChannel::Sound);
  const VoiceId turned = mixer_.StartVoice(Constant(0.25f), 1, true, AudioChannel::Music);
  mixer_.StopVoice(stopped);
  mixer_.SetVoiceVolume(turned, 0.2f);
  const std::vector<float> out = Mix(kSettle);

  // The gain one frame of gliding may change. Both voices together start at 0.5 + 0.25 = 0.75, so
  // their sum may move by no more than 0.75 of this per sample.
  const float glideStep = static_cast<float>(1 / (Mixer::kGlideSeconds * kAudioSampleRate));
  EXPECT_LT(out.front(), 0.75f);
  for (size_t i = 1; i < out.size(); ++i)
    ASSERT_LE(std::abs(out[i] - out[i - 1]), 0.75f * glideStep + 1e-6f) << i;
  EXPECT_THAT(out.back(), FloatNear(0.05f, kStep));
  EXPECT_EQ(mixer_.soundingVoices(), 1);

  // Ended and unknown voices take no harm from being stopped or turned.
  mixer_.StopVoice(stopped);
  mixer_.SetVoiceVolume(stopped, 1);
  mixer_.StopVoice(kNoVoice);
  mixer_.StopVoice(12345);
  EXPECT_THAT(Mix(4), Each(FloatNear(0.05f, kStep)));
}

TEST_F(MixerTest, ManyLoudVoicesStayWithinFullScale) {
  for (int i = 0; i < 6; ++i) {
    // The sums are 5.4, -5.4, 3 and -3, far past full scale; the output must keep their signs.
    mixer_.StartVoice(Clip({0.9f, -0.9f, 0.5f, -0.5f}), 1, false, AudioChannel::Sound);
  }
  const std::vector<float> out = Mix(4);
  for (float sample : out) {
    EXPECT_LE(std::abs(sample), 1.0f);
    EXPECT_GT(std::abs(sample), 0.5f);
  }
  EXPECT_GT(out[0], 0);
  EXPECT_LT(out[1], 0);
}

// A pile of sounds is turned down as a whole, not flattened at its peaks, and the level comes back
// once the pile is gone.
TEST_F(MixerTest, TheLimiterTurnsALoudMixDownWithoutBendingItAndLetsGoAfterwards) {
  constexpr int kPeriod = 100;
  // Whole periods, so the loop joins without a jump.
  std::vector<float> sine(44 * kPeriod);
  for (size_t i = 0; i < sine.size(); ++i)
    sine[i] = 0.6f * static_cast<float>(std::sin(2 * 3.14159265358979 * i / kPeriod));
  const AudioClip clip = Clip(sine);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 3; ++i)
    voices.push_back(mixer_.StartVoice(clip, 1, true, AudioChannel::Sound));
  // Half a second lets the limiter settle on a steady gain for the peak of 3 * 0.6 = 1.8.
  Mix(kAudioSampleRate / 2);

  // Where the looping voices now stand in the clip, so that each output sample is divided by the
  // input it came from.
  const size_t played = (kAudioSampleRate / 2) % sine.size();
  const std::vector<float> out = Mix(4 * kPeriod);
  float peak = 0;
  std::vector<float> ratios;
  for (size_t i = 0; i < out.size(); ++i) {
    peak = std::max(peak, std::abs(out[i]));
    const float in = 3 * sine[(played + i) % sine.size()];
    // Small inputs are left out: near zero the ratio would be mostly rounding error.
    if (std::abs(in) > 0.9f) ratios.push_back(out[i] / in);
  }
  EXPECT_LE(peak, Mixer::kLimitKnee * 1.02f);
  EXPECT_GT(peak, Mixer::kLimitKnee - 0.05f);
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  // A nearly constant ratio means the wave was scaled as a whole; flattened peaks would give lower
  // ratios there.
  EXPECT_LT(*high - *low, 0.02f * *high);

  mixer_.StopVoice(voices[0]);
  mixer_.StopVoice(voices[1]);
  // Gives the two stopped voices time to glide out and the gain time to rise again, leaving one
  // voice with a peak of 0.6.
  Mix(kAudioSampleRate);
  float after = 0;
  for (float sample : Mix(kPeriod))
    after = std::max(after, std::abs(sample));
  EXPECT_GT(after, 0.97f * 0.6f);
}

TEST(SoftLimitTest, PassesQuietSamplesAndBendsLoudOnesSmoothlyTowardsFullScale) {
  EXPECT_EQ(Mixer::SoftLimit(0.5f), 0.5f);
  EXPECT_EQ(Mixer::SoftLimit(-Mixer::kLimitKnee), -Mixer::kLimitKnee);
  float previous = 0;
  for (float input = 0; input < 20; input += 0.01f) {
    const float output = Mixer::SoftLimit(input);
    ASSERT_GE(output, previous) << input;            // never folds back
    ASSERT_LE(output - previous, 0.0101f) << input;  // no steeper than the input: no kink
    ASSERT_LE(output, 1.0f) << input;
    ASSERT_EQ(Mixer::SoftLimit(-input), -output) << input;
    previous = output;
  }
  EXPECT_GT(Mixer::SoftLimit(3), 0.99f);
}

TEST_F(MixerTest, AClipWithoutSamplesPlaysNothing) {
  const VoiceId voice =
      mixer_.StartVoice(AudioClip{"empty", nullptr}, 1, true, AudioChannel::Sound);
  // The caller still gets a real voice id, even though nothing sounds.
  EXPECT_NE(voice, kNoVoice);
  EXPECT_EQ(mixer_.soundingVoices(), 0);
  EXPECT_THAT(Mix(4), Each(0.0f));
}

}  // namespace
}  // namespace m3
