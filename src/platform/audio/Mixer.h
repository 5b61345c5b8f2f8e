#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace m3 {

// Sums voices into mono blocks at kAudioSampleRate, with per-voice and per-channel volume and
// looping. Volume changes and stops glide over a few milliseconds, so they never click. A pile of
// loud sounds (a cascade of matches) is turned down smoothly by a limiter, and a soft clip behind
// it keeps every sample within full scale. Not thread-safe: the owner hands the calls over to the
// audio thread.
class Mixer : public AudioOutput {
 public:
  // The limiter holds the mix at this level; the soft clip passes everything below it unchanged.
  static constexpr float kLimitKnee = 0.8f;
  static constexpr double kGlideSeconds = 0.005;
  static constexpr double kLimitAttackSeconds = 0.0003;
  static constexpr double kLimitReleaseSeconds = 0.15;

  VoiceId StartVoice(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetChannelVolume(AudioChannel channel, float volume) override;

  // Writes the next out.size() samples of the mix. Never allocates or frees memory, so the audio
  // callback may call it.
  void Mix(std::span<float> out);
  // Voices still sounding, the ones gliding out after a stop included.
  int soundingVoices() const;

  // Bends a sample above the knee smoothly towards full scale, never past it.
  static float SoftLimit(float sample);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const ClipSamples> samples;
    AudioChannel channel;
    bool loop;
    float volume;
    float gain;  // what is applied now; glides towards volume × channel volume
    size_t position = 0;
    bool stopping = false;
    bool ended = false;
  };

  Voice* Find(VoiceId voice);
  float Target(const Voice& voice) const;
  void MixVoice(Voice& voice, std::span<float> out) const;

  // Ended voices are dropped by the next start, on the caller's thread, so the audio thread never
  // releases a clip.
  std::vector<Voice> voices_;
  std::array<float, kAudioChannelCount> channelVolumes_{1, 1};
  float limiterGain_ = 1;
  VoiceId nextVoice_ = kNoVoice + 1;
};

}  // namespace m3
