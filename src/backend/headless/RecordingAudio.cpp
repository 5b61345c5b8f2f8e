#include "backend/headless/RecordingAudio.h"

#include <algorithm>

namespace m3 {

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
  played_.push_back({clip.name, volume, false});
}

VoiceId RecordingAudio::StartVoice(const AudioClip& clip, float volume, bool loop) {
  played_.push_back({clip.name, volume, loop});
  activeVoices_.push_back(nextVoice_);
  return nextVoice_++;
}

void RecordingAudio::StopVoice(VoiceId voice) {
  std::erase(activeVoices_, voice);
}

void RecordingAudio::SetVoiceVolume(VoiceId, float) {}

int RecordingAudio::PlayedCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(),
                    [clip](const Played& played) { return played.clip == clip; }));
}

}  // namespace m3
