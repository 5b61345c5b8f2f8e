/*
 * Opens SdlAudio against a driver picked through the environment: one test drives voices and
 * reopens the device, the other checks the null result and the log line when the driver does not
 * exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/SdlAudio.h"
#include "platform/Log.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Chooses SDL's audio driver for one test; "dummy" plays to nowhere, so no sound card is needed.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied, since setenv may invalidate the pointer getenv returned.
    if (const char* before = std::getenv("SDL_AUDIODRIVER")) before_ = before;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (before_) {
      setenv("SDL_AUDIODRIVER", before_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  // Empty when the variable was not set before; the destructor then unsets it rather than leaving
  // it blank.
  std::optional<std::string> before_;
};

TEST(SdlAudioTest, OpensTheDeviceTakesVoicesAndOpensAgainAfterClosing) {
  const AudioDriver driver("dummy");
  const LogCapture log;
  const AudioClip clip{"tone", std::make_shared<const ClipSamples>(4410, ClipSample{8192})};
  for (int round = 0; round < 2; ++round) {
    // Destroyed at the end of each round, while voices may still be playing, so the second round
    // opens the device afresh.
    std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
    ASSERT_NE(audio, nullptr);
    const VoiceId looped = audio->StartVoice(clip, 1, true, AudioChannel::Music);
    const VoiceId once = audio->StartVoice(clip, 0.5f, false, AudioChannel::Sound);
    EXPECT_NE(looped, once);
    audio->SetVoiceVolume(looped, 0.5f);
    audio->SetChannelVolume(AudioChannel::Music, 0);
    audio->StopVoice(looped);
  }
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(SdlAudioTest, WithoutADeviceGivesNothingAndSaysWhy) {
  const AudioDriver driver("no-such-driver");
  const LogCapture log;
  EXPECT_EQ(SdlAudio::Open(), nullptr);
  // Only the start is fixed; the reason after it is not compared.
  EXPECT_THAT(log.lines(), ElementsAre(StartsWith("Audio is off: ")));
}

}  // namespace
}  // namespace m3
