#pragma once

#include <string>

namespace m3 {

// A named sound; the name is what tests and the log speak of.
struct AudioClip {
  std::string name;
};

using VoiceId = int;

// Where sound goes: the desktop mixer, or a recorder in the headless runtime.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual VoiceId StartVoice(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
};

}  // namespace m3
