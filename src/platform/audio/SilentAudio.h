#pragma once

#include "platform/Audio.h"

namespace m3 {

// The output when there is no audio device: the game runs on, silent, and keeps nothing.
class SilentAudio : public AudioOutput {
 public:
  VoiceId StartVoice(const AudioClip&, float, bool, AudioChannel) override { return nextVoice_++; }
  void StopVoice(VoiceId) override {}
  void SetVoiceVolume(VoiceId, float) override {}
  void SetChannelVolume(AudioChannel, float) override {}

 private:
  VoiceId nextVoice_ = kNoVoice + 1;
};

}  // namespace m3
