#pragma once

#include <array>
#include <map>
#include <optional>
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
    AudioChannel channel;
    VoiceId voice;
  };

  VoiceId StartVoice(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetChannelVolume(AudioChannel channel, float volume) override;

  const std::vector<Played>& played() const { return played_; }
  int PlayedCount(std::string_view clip) const;
  // Voices started and not stopped: nothing plays here, so no clip ends by itself.
  int activeVoices() const { return static_cast<int>(activeVoices_.size()); }
  // The volume last given to a voice that is still active.
  std::optional<float> VoiceVolume(VoiceId voice) const;
  float channelVolume(AudioChannel channel) const { return channelVolumes_[ChannelIndex(channel)]; }
  void Clear() { played_.clear(); }

 private:
  std::vector<Played> played_;
  std::map<VoiceId, float> activeVoices_;
  std::array<float, kAudioChannelCount> channelVolumes_{1, 1};
  VoiceId nextVoice_ = kNoVoice + 1;
};

}  // namespace m3
