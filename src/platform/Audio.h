#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/ClipSamples.h"

namespace m3 {

// Every clip and every mix runs at this rate, so nothing is resampled.
inline constexpr int kAudioSampleRate = 44100;

// A named sound: mono 16-bit samples at kAudioSampleRate. The name is what tests and the log
// speak of; a clip without samples plays as silence of no length.
struct AudioClip {
  std::string name;
  std::shared_ptr<const ClipSamples> samples;

  size_t frames() const { return samples ? samples->size() : 0; }
  double duration() const { return static_cast<double>(frames()) / kAudioSampleRate; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// The two volume controls of the game: sound effects and music.
enum class AudioChannel { Sound, Music };
inline constexpr size_t kAudioChannelCount = 2;
inline size_t ChannelIndex(AudioChannel channel) {
  return static_cast<size_t>(channel);
}

// Volumes are factors from 0 up; a negative or undefined one is silence.
inline float ValidVolume(float volume) {
  return volume > 0 ? volume : 0;
}

// Zero names no voice.
using VoiceId = int;
inline constexpr VoiceId kNoVoice = 0;

// Where sound goes: the desktop mixer, or a recorder in the headless runtime. A voice ends by
// itself at the end of a clip that does not loop; stopping or changing an ended voice does nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual VoiceId StartVoice(const AudioClip& clip, float volume, bool loop,
                             AudioChannel channel) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  // Scales every voice of the channel, those playing and those to come.
  virtual void SetChannelVolume(AudioChannel channel, float volume) = 0;

  // Plays the clip once over whatever plays; nothing can stop it.
  void PlayOneShot(const AudioClip& clip, float volume, AudioChannel channel) {
    StartVoice(clip, volume, false, channel);
  }
};

}  // namespace m3
