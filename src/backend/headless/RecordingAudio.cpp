/*
 * Keeps the books of an audio output without making a sound: played_ grows with each start, while
 * activeVoices_ holds just the voices not yet stopped.
 */
#include "backend/headless/RecordingAudio.h"

#include <algorithm>

namespace m3 {

VoiceId RecordingAudio::StartVoice(const AudioClip& clip, float volume, bool loop,
                                   AudioChannel channel) {
  // Ids count up from kNoVoice + 1 and are not reused, so a stopped voice's id cannot come to mean
  // a later one.
  const VoiceId voice = nextVoice_++;
  played_.push_back({clip.name, volume, loop, channel, voice});
  activeVoices_[voice] = volume;
  return voice;
}

void RecordingAudio::StopVoice(VoiceId voice) {
  activeVoices_.erase(voice);
}

// A stopped or unknown voice is ignored; writing through operator[] would bring it back as active.
void RecordingAudio::SetVoiceVolume(VoiceId voice, float volume) {
  const auto found = activeVoices_.find(voice);
  if (found != activeVoices_.end()) found->second = volume;
}

void RecordingAudio::SetChannelVolume(AudioChannel channel, float volume) {
  channelVolumes_[ChannelIndex(channel)] = volume;
}

std::optional<float> RecordingAudio::VoiceVolume(VoiceId voice) const {
  const auto found = activeVoices_.find(voice);
  if (found == activeVoices_.end()) return std::nullopt;
  return found->second;
}

int RecordingAudio::PlayedCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(),
                    [clip](const Played& played) { return played.clip == clip; }));
}

}  // namespace m3
