/*
 * Checks what an AudioSource asks of the audio device. The world's RecordingAudio takes the
 * device's place: it lists each clip played with its volume, loop and channel, and keeps count of
 * the voices still running as the test world's time moves on. The fixture hangs the source on a
 * child object, so that tests can hide it through its parent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Optional;

// The samples all hold one value; the tests look at the clip's name and its length.
AudioClipRef Clip(std::string name, double seconds) {
  const auto frames = static_cast<size_t>(seconds * kAudioSampleRate);
  return std::make_shared<const AudioClip>(
      AudioClip{std::move(name), std::make_shared<const ClipSamples>(frames, ClipSample{3277})});
}

class AudioSourceTest : public testing::Test {
 protected:
  RecordingAudio& audio() { return world_.audio(); }
  // Needs a play on record: back() of an empty list is undefined.
  VoiceId LastVoice() { return audio().played().back().voice; }

  test::TestWorld world_;
  GameObject& parent_ = world_.Create("Parent");
  GameObject& object_ = world_.Create("Music", &parent_);
  AudioSource& source_ = object_.AddComponent<AudioSource>();
  const AudioClipRef song_ = Clip("song", 2);
  const AudioClipRef pop_ = Clip("pop", 0.25);
};

TEST_F(AudioSourceTest, PlayStartsTheClipAndPlayingAgainRestartsIt) {
  source_.clip = song_;
  source_.loop = true;
  source_.channel = AudioChannel::Music;
  source_.SetVolume(0.5f);
  source_.Play();
  const VoiceId first = LastVoice();
  source_.Play();

  using Played = RecordingAudio::Played;
  EXPECT_THAT(audio().played(),
              ElementsAre(Field(&Played::clip, "song"), Field(&Played::clip, "song")));
  EXPECT_EQ(audio().played().back().volume, 0.5f);
  EXPECT_TRUE(audio().played().back().loop);
  EXPECT_EQ(audio().played().back().channel, AudioChannel::Music);
  // No volume is known for the first voice any more: playing again ended it instead of adding a
  // second.
  EXPECT_EQ(audio().VoiceVolume(first), std::nullopt);
  EXPECT_EQ(audio().activeVoices(), 1);
  EXPECT_TRUE(source_.isPlaying());

  source_.Stop();
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(audio().activeVoices(), 0);
}

// Audio runs on real time: a frozen game does not hold a clip playing.
TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthEvenAtTimeScaleZero) {
  source_.clip = song_;
  world_.world().SetTimeScale(0);
  source_.Play();
  // The clip is 2 s long: 1.9 s falls just short of its end, 0.2 s more goes past it.
  world_.RunFor(1.9);
  EXPECT_TRUE(source_.isPlaying());
  world_.RunFor(0.2);
  EXPECT_FALSE(source_.isPlaying());

  source_.loop = true;
  source_.Play();
  world_.RunFor(5);
  EXPECT_TRUE(source_.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndFollowTheVolume) {
  source_.clip = song_;
  source_.loop = true;
  source_.Play();
  const VoiceId song = LastVoice();
  source_.PlayOneShot(pop_, 0.5f);
  const VoiceId pop = LastVoice();

  EXPECT_EQ(audio().PlayedCount("pop"), 1);
  EXPECT_EQ(audio().played().back().volume, 0.5f);
  EXPECT_FALSE(audio().played().back().loop);
  EXPECT_TRUE(source_.isPlaying());
  EXPECT_EQ(audio().activeVoices(), 2);

  // A one-shot's own volume is multiplied by the source's: 0.5 times 0.4 gives 0.2 for the pop.
  source_.SetVolume(0.4f);
  EXPECT_THAT(audio().VoiceVolume(song), Optional(0.4f));
  EXPECT_THAT(audio().VoiceVolume(pop), Optional(0.2f));

  // An ended one-shot is left alone.
  world_.RunFor(0.5);
  source_.SetVolume(0.8f);
  EXPECT_THAT(audio().VoiceVolume(song), Optional(0.8f));
  EXPECT_THAT(audio().VoiceVolume(pop), Optional(0.2f));

  // This pop is still sounding, so Stop has to end it as well as the song.
  source_.PlayOneShot(pop_);
  source_.Stop();
  EXPECT_EQ(audio().activeVoices(), 1);  // only the recorder's copy of the ended pop is left
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectStopsEverythingItPlays) {
  source_.clip = song_;
  source_.loop = true;
  source_.Play();
  source_.PlayOneShot(pop_);
  parent_.SetActive(false);
  EXPECT_EQ(audio().activeVoices(), 0);
  EXPECT_FALSE(source_.isPlaying());

  // Forgets the earlier plays, so that the list can show that the two calls below add nothing.
  audio().Clear();
  source_.Play();
  source_.PlayOneShot(pop_);
  EXPECT_THAT(audio().played(), IsEmpty());
  EXPECT_TRUE(world_.log().Contains("Cannot play on the hidden audio source of Music"));
  EXPECT_TRUE(world_.log().Contains("Cannot play a one-shot on the hidden audio source of Music"));

  // The refusal lasts only as long as the object is hidden; the same two calls work again.
  parent_.SetActive(true);
  source_.Play();
  source_.PlayOneShot(pop_);
  EXPECT_EQ(audio().activeVoices(), 2);
  world_.world().Destroy(&object_);
  // The voices are counted after a frame has run, by when the destroyed object is gone.
  world_.RunFrames(1);
  EXPECT_EQ(audio().activeVoices(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  source_.Play();
  source_.PlayOneShot(nullptr);
  EXPECT_THAT(audio().played(), IsEmpty());
  EXPECT_FALSE(source_.isPlaying());
}

}  // namespace
}  // namespace m3
