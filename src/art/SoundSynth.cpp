#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "platform/Audio.h"
#include "platform/Random.h"

namespace m3::synth {

namespace {

constexpr double kRate = kAudioSampleRate;

// sin(2π phase) for a phase in turns, from 0 up to 1, within 4e-6: a short series without
// branches or tables, so the compiler can work on several samples at once.
float Sine(double phase) {
  // sin(2π phase) = -sin(2π x) for x = phase - 1/2; sin(2π x) is odd in x, and folding |x| into
  // [0, 1/4] through sin(π - a) = sin(a) keeps the series short.
  const float x = static_cast<float>(phase) - 0.5f;
  const float folded = 0.25f - std::abs(0.25f - std::abs(x));
  const float a = folded * 2 * std::numbers::pi_v<float>;
  const float a2 = a * a;
  const float sine =
      a * (1 + a2 * (-1.0f / 6 + a2 * (1.0f / 120 + a2 * (-1.0f / 5040 + a2 / 362880))));
  return -std::copysign(sine, x);
}

// Moves a phase in turns on by step (below one turn), wrapping at 1.
void Advance(double& phase, double step) {
  phase += step;
  if (phase >= 1) phase -= 1;
}

// Rounds off the jump of a square or saw, which would otherwise alias into shrill whistles.
float PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return static_cast<float>(t + t - t * t - 1);
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return static_cast<float>(t * t + t + t + 1);
  }
  return 0;
}

// Sounds are made in blocks: each stage runs a tight loop over a block, several times faster than
// all of them sample by sample.
constexpr size_t kBlock = 32;
using Block = std::span<float>;
using Steps = std::span<const double>;

class Oscillator {
 public:
  Oscillator(Wave wave, float duty, uint64_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

  // One sample for each step of the pitch (in turns a sample).
  void Fill(Steps steps, Block out) {
    switch (wave_) {
      case Wave::Sine: {
        // The phases first, then every sine at once.
        std::array<double, kBlock> phases;
        for (size_t i = 0; i < out.size(); ++i) {
          phases[i] = phase_;
          Advance(phase_, steps[i]);
        }
        for (size_t i = 0; i < out.size(); ++i)
          out[i] = Sine(phases[i]);
        break;
      }
      case Wave::Triangle:
        Run(steps, out,
            [](double phase, double) { return static_cast<float>(4 * std::abs(phase - 0.5) - 1); });
        break;
      case Wave::Square:
        Run(steps, out, [duty = duty_](double phase, double step) {
          const double falling = phase < duty ? phase + 1 - duty : phase - duty;
          return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(falling, step);
        });
        break;
      case Wave::Saw:
        Run(steps, out, [](double phase, double step) {
          return static_cast<float>(2 * phase - 1) - PolyBlep(phase, step);
        });
        break;
      case Wave::Noise:
        for (float& sample : out)
          sample = noise_.Range(-1.0f, 1.0f);
        break;
    }
  }

 private:
  template <class Shape>
  void Run(Steps steps, Block out, Shape shape) {
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = shape(phase_, steps[i]);
      Advance(phase_, steps[i]);
    }
  }

  Wave wave_;
  double duty_;
  double phase_ = 0;
  Random noise_;
};

// A state-variable filter in the topology-preserving form, stable while its cutoff moves.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(const Filter& filter) : kind_(filter.kind) {
    k_ = 1 / std::max(0.05, static_cast<double>(filter.resonance));
  }

  void Tune(double hz) {
    const double g = std::tan(std::numbers::pi * std::clamp(hz, 10.0, kRate * 0.45) / kRate);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  void Process(Block block) {
    switch (kind_) {
      case FilterKind::LowPass:
        Run(block, [](double, double, double low) { return low; });
        break;
      case FilterKind::HighPass:
        Run(block,
            [k = k_](double input, double band, double low) { return input - k * band - low; });
        break;
      case FilterKind::BandPass:
        Run(block, [](double, double band, double) { return band; });
        break;
      case FilterKind::None:
        break;
    }
  }

 private:
  template <class Output>
  void Run(Block block, Output output) {
    for (float& sample : block) {
      const double v3 = sample - ic2_;
      const double band = a1_ * ic1_ + a2_ * v3;
      const double low = ic2_ + a2_ * ic1_ + a3_ * v3;
      ic1_ = 2 * band - ic1_;
      ic2_ = 2 * low - ic2_;
      sample = static_cast<float>(output(sample, band, low));
    }
  }

  FilterKind kind_;
  double k_, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// Exponential glide from start to end (0: no glide) in the given number of steps.
double GlideStep(float start, float end, size_t steps) {
  if (end <= 0 || steps == 0) return 1;
  return std::pow(static_cast<double>(end) / start, 1.0 / static_cast<double>(steps));
}

// Powers 0 to kBlock of a factor: a block then scales each of its samples at once instead of in a
// chain of multiplications, each waiting for the one before.
std::array<double, kBlock + 1> Powers(double factor) {
  std::array<double, kBlock + 1> powers{};
  powers[0] = 1;
  for (size_t i = 1; i <= kBlock; ++i)
    powers[i] = powers[i - 1] * factor;
  return powers;
}

}  // namespace

size_t Frames(float seconds) {
  return seconds > 0 ? static_cast<size_t>(std::lround(seconds * kRate)) : 0;
}

float NoteHz(float midiNote) {
  return 440.0f * std::exp2((midiNote - 69) / 12);
}

SoundBuilder::SoundBuilder(float seconds, bool looped, std::stop_token stop)
    : samples_(std::max<size_t>(Frames(seconds), 1), 0.0f),
      looped_(looped),
      stop_(std::move(stop)) {}

void SoundBuilder::Add(const Tone& tone, float at) {
  if (stop_.stop_requested()) return;
  const size_t size = samples_.size();
  size_t index = Frames(at);
  const size_t length = Frames(tone.seconds);
  if (length == 0 || (!looped_ && index >= size)) return;
  index %= size;

  Oscillator oscillator(tone.wave, tone.duty, tone.seed);
  Oscillator detuned(tone.wave, tone.duty, tone.seed + 1);
  const double detune = std::exp2(tone.detuneCents / 1200.0);
  const auto glide = Powers(GlideStep(tone.startHz, tone.endHz, length));
  double step = tone.startHz / kRate;  // turns a sample
  const double vibratoDepth = std::exp2(tone.vibratoCents / 1200.0) - 1;
  const double vibratoStep = tone.vibratoHz / kRate;
  double vibratoPhase = 0;

  StateVariableFilter filter(tone.filter);
  const double cutoffStep =
      std::pow(GlideStep(tone.filter.startHz, tone.filter.endHz, length), kBlock);
  double cutoff = tone.filter.startHz;

  const size_t attack = std::max<size_t>(Frames(tone.attack), 1);
  const size_t release = std::max<size_t>(std::min(Frames(tone.release), length), 1);
  const auto decay = Powers(tone.decay > 0 ? std::exp(-1 / (tone.decay * kRate)) : 1);
  double level = 1;  // of the decay, at the next sample

  std::array<double, kBlock> steps;
  std::array<double, kBlock> detunedSteps;
  std::array<float, kBlock> wave;
  std::array<float, kBlock> second;
  for (size_t done = 0; done < length; done += kBlock) {
    const size_t count = std::min(kBlock, length - done);
    for (size_t i = 0; i < count; ++i)
      steps[i] = std::min(step * glide[i], 0.5);
    step *= glide[count];
    if (vibratoStep > 0) {
      for (size_t i = 0; i < count; ++i) {
        steps[i] *= 1 + vibratoDepth * Sine(vibratoPhase);
        Advance(vibratoPhase, vibratoStep);
      }
    }
    const Block block(wave.data(), count);
    oscillator.Fill(Steps(steps.data(), count), block);
    if (tone.detuneCents != 0) {
      for (size_t i = 0; i < count; ++i)
        detunedSteps[i] = std::min(steps[i] * detune, 0.5);
      detuned.Fill(Steps(detunedSteps.data(), count), Block(second.data(), count));
      for (size_t i = 0; i < count; ++i)
        wave[i] = 0.5f * (wave[i] + second[i]);
    }
    if (tone.filter.kind != FilterKind::None) {
      filter.Tune(cutoff);
      filter.Process(block);
      cutoff *= cutoffStep;
    }
    const bool plain = done >= attack && done + count + release <= length && index + count <= size;
    if (plain) {
      // Most blocks: past the attack, before the release, not wrapping.
      float* const out = &samples_[index];
      for (size_t i = 0; i < count; ++i)
        out[i] += static_cast<float>(wave[i] * level * decay[i] * tone.gain);
      level *= decay[count];
      index += count;
      if (index == size) {
        if (!looped_) return;
        index = 0;
      }
    } else {
      for (size_t i = 0; i < count; ++i) {
        const size_t n = done + i;
        double envelope = static_cast<double>(n + 1) / attack;
        if (n >= attack) {
          envelope = level;
          level *= decay[1];
        }
        if (n + release >= length) envelope *= static_cast<double>(length - n) / release;
        samples_[index] += static_cast<float>(wave[i] * envelope * tone.gain);
        if (++index == size) {
          if (!looped_) return;
          index = 0;
        }
      }
    }
  }
}

void SoundBuilder::Add(const Samples& piece, float at, float gain) {
  if (stop_.stop_requested()) return;
  const size_t size = samples_.size();
  const size_t start = Frames(at);
  if (!looped_ && start >= size) return;
  size_t index = start % size;
  for (float sample : piece) {
    samples_[index] += sample * gain;
    if (++index == size) {
      if (!looped_) return;
      index = 0;
    }
  }
}

void SoundBuilder::Echo(float delaySeconds, float feedback, float wet) {
  const size_t delay = Frames(delaySeconds);
  const size_t size = samples_.size();
  if (delay == 0 || delay >= size || stop_.stop_requested()) return;
  // echoes[n] = dry[n - delay] + feedback × echoes[n - delay]; a loop goes round twice, so the
  // echoes of its end ring on at its start.
  // samples_ stays dry until the echoes are mixed in, so it needs no copy.
  Samples echoes(size, 0.0f);
  const int laps = looped_ ? 2 : 1;
  for (int lap = 0; lap < laps; ++lap) {
    for (size_t n = looped_ ? 0 : delay; n < size; ++n) {
      const size_t from = n >= delay ? n - delay : n + size - delay;
      echoes[n] = samples_[from] + feedback * echoes[from];
    }
  }
  for (size_t n = 0; n < size; ++n)
    samples_[n] += wet * echoes[n];
}

Samples SoundBuilder::Finish(float peak) {
  Samples out = std::move(samples_);
  samples_.clear();
  if (stop_.stop_requested()) return {};
  float loudest = 0;
  for (float sample : out)
    loudest = std::max(loudest, std::abs(sample));
  if (loudest == 0) return out;
  const float scale = peak / loudest;
  for (float& sample : out)
    sample *= scale;
  if (!looped_) {
    // Whatever still rings at the end is faded, so the clip never stops on a click.
    const size_t fade = std::min(Frames(0.005f), out.size());
    for (size_t n = 0; n < fade; ++n)
      out[out.size() - 1 - n] *= static_cast<float>(n) / static_cast<float>(fade);
  }
  return out;
}

}  // namespace m3::synth
