#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace m3::synth {

// Mono samples at kAudioSampleRate.
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

enum class FilterKind { None, LowPass, HighPass, BandPass };

// A resonant filter whose cutoff glides exponentially from startHz to endHz over the tone.
struct Filter {
  FilterKind kind = FilterKind::None;
  float startHz = 1000;
  float endHz = 0;  // 0: startHz all along
  float resonance = 0.7f;
};

// One note or noise burst: an oscillator whose pitch glides exponentially, shaped by a linear
// attack and an exponential decay, faded out over its last moment, through a filter.
struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440;
  float endHz = 0;  // 0: startHz all along
  float seconds = 0.2f;
  float attack = 0.002f;
  float decay = 0;  // time constant of the fall after the attack; 0 holds the level
  float release = 0.01f;
  float gain = 0.5f;
  float vibratoHz = 0;
  float vibratoCents = 0;
  float duty = 0.5f;      // of a square
  float detuneCents = 0;  // adds a second oscillator this far above, for a wider sound
  Filter filter = {};
  uint64_t seed = 1;  // of the noise
};

// A sound being put together, tone by tone; times in seconds.
class SoundBuilder {
 public:
  // A looped sound wraps: what rings past its end goes on at its start. Once `stop` is asked the
  // builder adds nothing more and finishes empty, so a long piece gives up within a tone.
  explicit SoundBuilder(float seconds, bool looped = false, std::stop_token stop = {});

  void Add(const Tone& tone, float at);
  // Mixes in a finished piece of sound at a gain.
  void Add(const Samples& piece, float at, float gain);
  // A feedback echo, for space.
  void Echo(float delaySeconds, float feedback, float wet);
  // Scales the sound so its loudest sample reaches peak; hands the samples over, without a copy,
  // and leaves the builder empty. Empty when stopped.
  Samples Finish(float peak);

  const Samples& samples() const { return samples_; }

 private:
  Samples samples_;
  bool looped_;
  std::stop_token stop_;
};

size_t Frames(float seconds);
// Equal temperament, A4 = 69 = 440 Hz.
float NoteHz(float midiNote);

}  // namespace m3::synth
