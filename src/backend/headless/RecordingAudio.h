#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace m3 {

// The headless audio output: plays nothing and remembers every clip started, in order.
class RecordingAudio : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };

  void PlayOneShot(const AudioClip& clip, float volume) override;
  VoiceId StartVoice(const AudioClip& clip, float volume, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;

  const std::vector<Played>& played() const { return played_; }
  int PlayedCount(std::string_view clip) const;
  // Voices started and not stopped.
  int activeVoices() const { return static_cast<int>(activeVoices_.size()); }
  void Clear() { played_.clear(); }

 private:
  std::vector<Played> played_;
  std::vector<VoiceId> activeVoices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace m3
