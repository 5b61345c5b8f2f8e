#pragma once

#include <cstdint>
#include <memory>

#include "platform/Audio.h"
#include "platform/audio/Mixer.h"

namespace m3 {

// The desktop audio output: an SDL2 audio device whose callback pulls blocks from a Mixer. Every
// call from the game takes the device lock, so the callback never sees a half-made change.
class SdlAudio : public AudioOutput {
 public:
  // Opens the default device (SDL_AUDIODRIVER chooses the driver). Null, with a log line, when
  // there is no device: the game then runs silent.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  VoiceId StartVoice(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetChannelVolume(AudioChannel channel, float volume) override;

 private:
  SdlAudio() = default;
  static void Fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  Mixer mixer_;
};

}  // namespace m3
