/*
 * Mixes playing clips into blocks of mono samples. The start, stop and volume calls just change
 * settings; Mix then moves each voice's gain towards its target, adds the voice to the block and
 * passes the sum through the limiter and the soft clip. Voices that run out are marked as ended
 * while mixing and erased by the next StartVoice.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace m3 {

namespace {

// The gain step per sample: a change from 0 to 1 takes kGlideSeconds, a smaller one proportionally
// less.
constexpr float kGlideStep = static_cast<float>(1.0 / (Mixer::kGlideSeconds * kAudioSampleRate));

// How far the limiter's gain moves towards its target in one sample.
float Coefficient(double seconds) {
  // Applied at every sample, this shrinks the distance to a fixed target to 1/e, about 37%, after
  // the given seconds.
  return static_cast<float>(1 - std::exp(-1 / (seconds * kAudioSampleRate)));
}

const float kLimitAttack = Coefficient(Mixer::kLimitAttackSeconds);
const float kLimitRelease = Coefficient(Mixer::kLimitReleaseSeconds);

// The min and max make the value land exactly on the target, which the comparison in MixVoice
// needs to see a glide as finished.
float Approach(float value, float target) {
  return value < target ? std::min(value + kGlideStep, target)
                        : std::max(value - kGlideStep, target);
}

}  // namespace

VoiceId Mixer::StartVoice(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
  std::erase_if(voices_, [](const Voice& voice) { return voice.ended; });
  const VoiceId id = nextVoice_++;
  // The caller still gets a fresh id, but an empty clip must not enter voices_, because MixVoice
  // reads a sample before it checks for the end.
  if (clip.frames() == 0) return id;
  Voice voice{id, clip.samples, channel, loop, ValidVolume(volume), 0};
  // Starting at the target gain leaves the clip's attack intact instead of fading it in.
  voice.gain = Target(voice);
  voices_.push_back(std::move(voice));
  return id;
}

void Mixer::StopVoice(VoiceId voice) {
  if (Voice* found = Find(voice)) found->stopping = true;
}

void Mixer::SetVoiceVolume(VoiceId voice, float volume) {
  if (Voice* found = Find(voice)) found->volume = ValidVolume(volume);
}

void Mixer::SetChannelVolume(AudioChannel channel, float volume) {
  channelVolumes_[ChannelIndex(channel)] = ValidVolume(volume);
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& voice : voices_) {
    if (!voice.ended) MixVoice(voice, out);
  }
  for (float& sample : out) {
    const float magnitude = std::abs(sample);
    // A magnitude of 1.6 needs a gain of 0.5 to come down to the knee. The gain falls with the
    // fast attack and recovers with the slow release, and it carries over between blocks.
    const float needed = magnitude > kLimitKnee ? kLimitKnee / magnitude : 1.0f;
    limiterGain_ +=
        (needed - limiterGain_) * (needed < limiterGain_ ? kLimitAttack : kLimitRelease);
    // What the limiter lets through while it closes in is rounded off by the soft clip.
    sample = SoftLimit(sample * limiterGain_);
  }
}

int Mixer::soundingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& voice) { return !voice.ended; }));
}

float Mixer::SoftLimit(float sample) {
  const float magnitude = std::abs(sample);
  if (magnitude <= kLimitKnee) return sample;
  // tanh has slope 1 at the knee, so the bend starts without a kink.
  constexpr float kRoom = 1 - kLimitKnee;
  // An input of 1.0 gives 0.8 + 0.2 × tanh(1), about 0.95; tanh stays within 1, so the result
  // stays within full scale.
  return std::copysign(kLimitKnee + kRoom * std::tanh((magnitude - kLimitKnee) / kRoom), sample);
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  const auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& candidate) {
    return candidate.id == voice && !candidate.ended;
  });
  return found == voices_.end() ? nullptr : &*found;
}

float Mixer::Target(const Voice& voice) const {
  return voice.stopping ? 0 : voice.volume * channelVolumes_[ChannelIndex(voice.channel)];
}

void Mixer::MixVoice(Voice& voice, std::span<float> out) const {
  const ClipSamples& samples = *voice.samples;
  const float target = Target(voice);
  for (float& mixed : out) {
    if (voice.gain != target) {
      voice.gain = Approach(voice.gain, target);
    } else if (voice.stopping) {
      // The target of a stopping voice is 0, so it ends here once its glide has reached silence.
      voice.ended = true;
      return;
    }
    mixed += SampleValue(samples[voice.position]) * voice.gain;
    if (++voice.position == samples.size()) {
      if (!voice.loop) {
        voice.ended = true;
        return;
      }
      voice.position = 0;
    }
  }
}

}  // namespace m3
