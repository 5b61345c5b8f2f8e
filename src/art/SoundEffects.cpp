/*
 * Synthesises short sound effects from tones and filtered noise instead of recordings. A recipe
 * function opens a SoundBuilder with a length in seconds, layers voices on it at chosen start
 * times, in some cases adds an echo after the last voice, and returns what Finish gives. The
 * helpers that come first (bars, thumps, noise, debris) only add voices to the builder they are
 * handed. A table at the end ties names to recipe functions, and SoundEffectRecipes exposes it.
 */
#include "art/SoundEffects.h"

#include <array>

#include "platform/Random.h"

namespace m3 {

namespace {

using synth::Filter;
using synth::FilterKind;
using synth::NoteHz;
using synth::Samples;
using synth::SoundBuilder;
using synth::Tone;
using synth::Wave;

// Partials above this would fold back from the top of the audible range as harsh whistles.
constexpr float kHighestPartialHz = 16000;
// A struck bar rings for this many time constants of its decay (down 35 dB); the release takes
// the rest.
constexpr float kRingTimes = 4;

// A struck metal bar: a few inharmonic partials, the high ones dying first.
void Bell(SoundBuilder& sound, float hz, float at, float gain, float decay) {
  // Each field is a multiple of what the caller asked for, so the first row, all ones, is the
  // struck note itself.
  struct Partial {
    float ratio, gain, decay;
  };
  constexpr std::array<Partial, 4> kPartials{
      {{1, 1, 1}, {2.76f, 0.35f, 0.5f}, {5.4f, 0.15f, 0.3f}, {8.93f, 0.06f, 0.2f}}};
  for (const Partial& partial : kPartials) {
    // Skips just the partials that are too high. At 2000 Hz the first three lie at 2000, 5520 and
    // 10800 Hz and stay, while the fourth, at 17860 Hz, is dropped.
    if (hz * partial.ratio > kHighestPartialHz) continue;
    sound.Add(Tone{.startHz = hz * partial.ratio,
                   .seconds = decay * partial.decay * kRingTimes,
                   .attack = 0.001f,
                   .decay = decay * partial.decay,
                   .release = 0.02f,
                   .gain = gain * partial.gain},
              at);
  }
}

// A struck wooden bar: a round fundamental with a quick bright knock.
void Marimba(SoundBuilder& sound, float hz, float at, float gain, float decay) {
  // The fundamental, which rings for four decays: 0.8 s for a decay of 0.2.
  sound.Add(Tone{.startHz = hz,
                 .seconds = decay * kRingTimes,
                 .attack = 0.002f,
                 .decay = decay,
                 .release = 0.02f,
                 .gain = gain},
            at);
  // The knock: its decay is a fifth of the note's, so it is gone while the fundamental still
  // rings. Its pitch is not checked against kHighestPartialHz as in Bell, so hz should stay below
  // about 4100.
  sound.Add(Tone{.startHz = hz * 3.9f,
                 .seconds = decay * 1.5f,
                 .attack = 0.001f,
                 .decay = decay * 0.2f,
                 .gain = gain * 0.3f},
            at);
}

// A dry knock: a tone that sags by 8 percent and a far shorter burst of noise around 2.5 times its
// pitch. At 1500 Hz the tone ends at 1380 Hz and the noise sits at 3750 Hz.
void Woodblock(SoundBuilder& sound, float hz, float at, float gain) {
  sound.Add(
      Tone{.startHz = hz, .endHz = hz * 0.92f, .seconds = 0.09f, .decay = 0.018f, .gain = gain},
      at);
  sound.Add(Tone{.wave = Wave::Noise,
                 .seconds = 0.02f,
                 .attack = 0.0005f,
                 .decay = 0.004f,
                 .gain = gain * 0.6f,
                 .filter = {FilterKind::BandPass, hz * 2.5f, 0, 2}},
            at);
}

// A low thump falling in pitch, the body of every blast.
void Thump(SoundBuilder& sound, float fromHz, float toHz, float at, float decay, float gain) {
  // The length follows the decay: 0.25 gives 1.25 s, so a slower thump also needs a longer
  // builder.
  sound.Add(Tone{.startHz = fromHz,
                 .endHz = toHz,
                 .seconds = decay * 5,
                 .attack = 0.002f,
                 .decay = decay,
                 .release = 0.05f,
                 .gain = gain},
            at);
}

// Filtered noise with a swell: whooshes, hisses, rumbles.
void Noise(SoundBuilder& sound, float at, float seconds, float attack, float decay, float gain,
           Filter filter, uint64_t seed) {
  // The release scales with the length, 0.15 s for a burst of 0.5 s, so short ticks and long
  // rumbles both fade in proportion.
  sound.Add(Tone{.wave = Wave::Noise,
                 .seconds = seconds,
                 .attack = attack,
                 .decay = decay,
                 .release = seconds * 0.3f,
                 .gain = gain,
                 .filter = filter,
                 .seed = seed},
            at);
}

// Small bright bits flying off at scattered moments.
void Debris(SoundBuilder& sound, int count, float from, float to, float lowHz, float highHz,
            float gain, uint64_t seed) {
  // Draws moment, pitch and loudness from one seeded generator, in that order for each bit. Adding
  // or reordering a draw changes the bits that follow it.
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const float at = random.Range(from, to);
    const float hz = random.Range(lowHz, highHz);
    // Gives each bit its own noise seed: from 73 they are 74, 81, 88 and so on. The added 1 keeps
    // the first bit off the generator's own seed.
    Noise(sound, at, 0.03f, 0.0005f, 0.006f, gain * random.Range(0.4f, 1.0f),
          {FilterKind::BandPass, hz, 0, 4}, seed + 7 * static_cast<uint64_t>(i) + 1);
  }
}

// A tiny falling blip with a breath of high noise at its front. The variant is ignored.
Samples Click(int) {
  SoundBuilder sound(0.07f);
  sound.Add(Tone{.startHz = 2200,
                 .endHz = 1400,
                 .seconds = 0.06f,
                 .attack = 0.0008f,
                 .decay = 0.012f,
                 .gain = 0.7f},
            0);
  Noise(sound, 0, 0.012f, 0.0003f, 0.003f, 0.3f, {FilterKind::HighPass, 4000}, 11);
  return sound.Finish(0.45f);
}

// A whoosh made by sweeping a band-pass filter over noise. Variant 0 sweeps up, 1 sweeps down, and
// 2 is a shorter and higher sweep up.
Samples Swish(int variant) {
  struct Shape {
    float seconds, fromHz, toHz, attack;
  };
  constexpr std::array<Shape, 3> kShapes{
      {{0.36f, 500, 4200, 0.16f}, {0.36f, 4200, 600, 0.12f}, {0.26f, 1200, 6500, 0.09f}}};
  // The variant indexes the table unchecked, so it must be 0 to 2. Adding a row means raising the
  // count in kRecipes too.
  const Shape& shape = kShapes[variant];
  SoundBuilder sound(shape.seconds);
  // The decay is tied to the length, about 0.08 s for 0.36 s, and the seed moves with the variant
  // so that the noise differs as well as the sweep.
  Noise(sound, 0, shape.seconds, shape.attack, shape.seconds * 0.22f, 1,
        {FilterKind::BandPass, shape.fromHz, shape.toHz, 1.4f}, 21 + variant);
  return sound.Finish(0.42f);
}

// A soft plop in four pitches; the variant must be 0 to 3.
Samples Drop(int variant) {
  constexpr std::array<float, 4> kPitches{330, 370, 415, 440};
  const float hz = kPitches[variant];
  SoundBuilder sound(0.2f);
  // The pitch falls by a little over an octave, from 506 to 242 Hz for the 440 Hz variant.
  sound.Add(Tone{.startHz = hz * 1.15f,
                 .endHz = hz * 0.55f,
                 .seconds = 0.16f,
                 .attack = 0.001f,
                 .decay = 0.035f,
                 .gain = 0.8f},
            0);
  // A brief triangle tone above the body marks the moment of contact, together with the low-passed
  // noise below.
  sound.Add(Tone{.wave = Wave::Triangle,
                 .startHz = hz * 2.5f,
                 .endHz = hz * 2,
                 .seconds = 0.05f,
                 .attack = 0.001f,
                 .decay = 0.01f,
                 .gain = 0.25f},
            0);
  Noise(sound, 0, 0.012f, 0.0003f, 0.003f, 0.25f, {FilterKind::LowPass, 2500}, 31 + variant);
  return sound.Finish(0.35f);
}

// Three equal beeps, each a filtered square wave doubled by a bell on the same note.
Samples Alert(int) {
  SoundBuilder sound(0.62f);
  for (int beep = 0; beep < 3; ++beep) {
    // Beeps start at 0, 0.15 and 0.3 s and last 0.11 s, which leaves a gap of 0.04 s between them.
    const float at = 0.15f * static_cast<float>(beep);
    sound.Add(Tone{.wave = Wave::Square,
                   .startHz = NoteHz(88),
                   .seconds = 0.11f,
                   .attack = 0.003f,
                   .decay = 0.08f,
                   .release = 0.02f,
                   .gain = 0.35f,
                   .duty = 0.3f,
                   .filter = {FilterKind::LowPass, 3200}},
              at);
    Bell(sound, NoteHz(88), at, 0.35f, 0.12f);
  }
  return sound.Finish(0.5f);
}

// A clock running out: four woodblock ticks, high and low in turn, then two bells together.
Samples TimeOut(int) {
  SoundBuilder sound(1.3f);
  for (int tick = 0; tick < 4; ++tick)
    Woodblock(sound, tick % 2 == 0 ? 1500.0f : 1120.0f, 0.22f * static_cast<float>(tick), 0.8f);
  // The ticks fall at 0, 0.22, 0.44 and 0.66 s, so 0.88 is the next beat. Changing the tick
  // spacing means moving both bells.
  Bell(sound, NoteHz(76), 0.88f, 0.7f, 0.12f);
  Bell(sound, NoteHz(72), 0.88f, 0.5f, 0.12f);
  return sound.Finish(0.5f);
}

// A quick rising bell chord under a shimmer of high noise. The variant shifts the root: 84, 86 or
// 88.
Samples Star(int variant) {
  // Each later star climbs a tone higher.
  const float root = 84 + 2 * static_cast<float>(variant);
  // Semitones above the root: a major chord and then its octave.
  constexpr std::array<float, 4> kSteps{0, 4, 7, 12};
  SoundBuilder sound(1.0f);
  for (size_t i = 0; i < kSteps.size(); ++i) {
    // The first star stops at three notes, so the octave on top is kept for the later ones.
    if (i == 3 && variant == 0) break;
    Bell(sound, NoteHz(root + kSteps[i]), 0.06f * static_cast<float>(i), 0.5f, 0.22f);
  }
  Noise(sound, 0, 0.5f, 0.05f, 0.12f, 0.12f, {FilterKind::HighPass, 7000}, 41 + variant);
  sound.Echo(0.11f, 0.35f, 0.3f);
  return sound.Finish(0.55f);
}

// Two different endings: variant 0 plays the first, and any other value falls through to the
// second.
Samples GameOver(int variant) {
  if (variant == 0) {
    // The sad trombone: three steps down and a long wobbling last note.
    SoundBuilder sound(2.0f);
    // Written an octave above what sounds, as 12 is taken off below.
    constexpr std::array<float, 4> kNotes{67, 66, 65, 64};
    for (size_t i = 0; i < kNotes.size(); ++i) {
      const bool last = i + 1 == kNotes.size();
      // Notes start 0.38 s apart and the first three last 0.34 s, so they stay detached. Only the
      // last gets the longer length, a decay and vibrato.
      sound.Add(Tone{.wave = Wave::Saw,
                     .startHz = NoteHz(kNotes[i] - 12),
                     .seconds = last ? 1.0f : 0.34f,
                     .attack = 0.03f,
                     .decay = last ? 0.6f : 0,
                     .release = 0.08f,
                     .gain = 0.5f,
                     .vibratoHz = last ? 5.5f : 0,
                     .vibratoCents = last ? 35.0f : 0,
                     .detuneCents = 7,
                     .filter = {FilterKind::LowPass, 1800, 500, 1.2f}},
                0.38f * static_cast<float>(i));
    }
    return sound.Finish(0.5f);
  }
  // A falling minor arpeggio down to a low chord.
  SoundBuilder sound(2.0f);
  // The notes come at 0, 0.2, 0.4 and 0.6 s, and the chord enters at 0.8, one step after the last
  // of them.
  constexpr std::array<float, 4> kNotes{69, 64, 60, 57};
  for (size_t i = 0; i < kNotes.size(); ++i)
    Marimba(sound, NoteHz(kNotes[i]), 0.2f * static_cast<float>(i), 0.6f, 0.2f);
  for (float note : {45.0f, 52.0f, 57.0f, 60.0f}) {
    sound.Add(Tone{.wave = Wave::Triangle,
                   .startHz = NoteHz(note),
                   .seconds = 1.1f,
                   .attack = 0.04f,
                   .decay = 0.45f,
                   .release = 0.2f,
                   .gain = 0.3f},
              0.8f);
  }
  sound.Echo(0.16f, 0.3f, 0.25f);
  return sound.Finish(0.5f);
}

// A two-note chime, five semitones apart, with a bell and a puff of high noise for sparkle.
Samples Cash(int) {
  SoundBuilder sound(0.75f);
  sound.Add(Tone{.wave = Wave::Square,
                 .startHz = NoteHz(83),
                 .seconds = 0.08f,
                 .attack = 0.001f,
                 .release = 0.005f,
                 .gain = 0.35f,
                 .filter = {FilterKind::LowPass, 6000}},
            0);
  // Starts at 0.08 s, just as the first note's length runs out, and rings much longer. The noise
  // below shares this start, so the three values move together.
  sound.Add(Tone{.wave = Wave::Square,
                 .startHz = NoteHz(88),
                 .seconds = 0.55f,
                 .attack = 0.001f,
                 .decay = 0.16f,
                 .release = 0.05f,
                 .gain = 0.35f,
                 .filter = {FilterKind::LowPass, 6000}},
            0.08f);
  Bell(sound, NoteHz(100), 0.1f, 0.25f, 0.12f);
  Noise(sound, 0.08f, 0.2f, 0.002f, 0.05f, 0.1f, {FilterKind::HighPass, 8000}, 51);
  return sound.Finish(0.45f);
}

// A bubble-like pop: a fast upward sweep with a bell and a tick of noise. The variant must be 0 to
// 3 and picks the pitch: 420, 472.5, 525 or 630 Hz.
Samples Destroy(int variant) {
  // Steps of a major pentatonic, so runs of pops sound like a tune.
  constexpr std::array<float, 4> kRatios{1, 1.125f, 1.25f, 1.5f};
  const float hz = 420 * kRatios[variant];
  SoundBuilder sound(0.3f);
  sound.Add(Tone{.startHz = hz * 0.7f,
                 .endHz = hz * 2.2f,
                 .seconds = 0.09f,
                 .attack = 0.001f,
                 .decay = 0.03f,
                 .gain = 0.8f},
            0);
  // The bell sits on the pitch where the sweep ends, 924 Hz for variant 0, so both factors of 2.2
  // have to stay equal.
  Bell(sound, hz * 2.2f, 0.03f, 0.25f, 0.06f);
  Noise(sound, 0, 0.025f, 0.0005f, 0.006f, 0.25f, {FilterKind::BandPass, 3000, 0, 1.5f},
        61 + variant);
  return sound.Finish(0.35f);
}

// A fuse, then a blast with a low thump, a closing rumble and falling bits.
Samples BoostBomb(int) {
  SoundBuilder sound(1.5f);
  // The fuse: a hiss rising towards the blast.
  sound.Add(Tone{.wave = Wave::Noise,
                 .seconds = 0.4f,
                 .attack = 0.05f,
                 .release = 0.03f,
                 .gain = 0.25f,
                 .filter = {FilterKind::HighPass, 3000, 5000, 0.8f},
                 .seed = 71},
            0);
  // The fuse lasts 0.4 s, so the thump and the rumble both start there and the debris just after,
  // at 0.42. Lengthening the fuse means shifting all three.
  Thump(sound, 140, 38, 0.4f, 0.2f, 1);
  Noise(sound, 0.4f, 1.0f, 0.003f, 0.18f, 0.8f, {FilterKind::LowPass, 2600, 150, 0.8f}, 72);
  Debris(sound, 8, 0.42f, 0.8f, 1500, 4000, 0.25f, 73);
  return sound.Finish(0.7f);
}

// A fast climb of eight notes, each played by a triangle tone and a bell at once, over a rising
// sweep of noise.
Samples BoostColorReplace(int) {
  SoundBuilder sound(1.2f);
  constexpr std::array<float, 8> kNotes{84, 86, 88, 91, 93, 96, 98, 100};
  for (size_t i = 0; i < kNotes.size(); ++i) {
    // The last note starts at 7 * 0.045 = 0.315 s. With notes of 0.3 s, several sound together and
    // blur into a shimmer.
    const float at = 0.045f * static_cast<float>(i);
    sound.Add(Tone{.wave = Wave::Triangle,
                   .startHz = NoteHz(kNotes[i]),
                   .seconds = 0.3f,
                   .attack = 0.002f,
                   .decay = 0.08f,
                   .gain = 0.35f},
              at);
    Bell(sound, NoteHz(kNotes[i]), at, 0.2f, 0.1f);
  }
  // The slow attack of 0.25 s lets the noise swell along with the climb instead of masking its
  // first notes.
  Noise(sound, 0, 0.6f, 0.25f, 0.12f, 0.25f, {FilterKind::BandPass, 800, 9000, 2}, 81);
  sound.Echo(0.09f, 0.4f, 0.35f);
  return sound.Finish(0.5f);
}

// Like the blast in BoostBomb but at once: a lower and slower thump, a longer rumble and more
// debris, from 0.02 to 0.7 s.
Samples Explosion(int) {
  SoundBuilder sound(1.6f);
  Thump(sound, 110, 32, 0, 0.25f, 1);
  Noise(sound, 0, 1.5f, 0.003f, 0.28f, 0.9f, {FilterKind::LowPass, 4000, 120, 0.8f}, 91);
  Debris(sound, 14, 0.02f, 0.7f, 800, 3000, 0.3f, 92);
  return sound.Finish(0.75f);
}

// Two bells, the second seven semitones higher and 0.08 s later, so that they ring on together as
// a chord.
Samples GetStarIngr(int) {
  SoundBuilder sound(1.0f);
  Bell(sound, NoteHz(88), 0, 0.5f, 0.3f);
  Bell(sound, NoteHz(95), 0.08f, 0.5f, 0.35f);
  sound.Echo(0.12f, 0.3f, 0.25f);
  return sound.Finish(0.5f);
}

// A zap: a detuned saw diving from 2400 to 160 Hz over a matching fall of noise, with a short
// thump for weight.
Samples StrippedExplosion(int) {
  SoundBuilder sound(0.7f);
  // The low-pass falls from 7000 to 700 Hz along with the pitch but ends above it, so the tone
  // grows duller without losing its fundamental.
  sound.Add(Tone{.wave = Wave::Saw,
                 .startHz = 2400,
                 .endHz = 160,
                 .seconds = 0.4f,
                 .attack = 0.002f,
                 .decay = 0.15f,
                 .release = 0.05f,
                 .gain = 0.45f,
                 .detuneCents = 15,
                 .filter = {FilterKind::LowPass, 7000, 700, 1.5f}},
            0);
  Noise(sound, 0, 0.4f, 0.01f, 0.12f, 0.5f, {FilterKind::BandPass, 4000, 500, 1.2f}, 101);
  Thump(sound, 95, 45, 0, 0.08f, 0.6f);
  return sound.Finish(0.6f);
}

// Three winning tunes, for variants 0, 1 and anything else. They share the builder's length, the
// echo and the finish.
Samples Complete(int variant) {
  SoundBuilder sound(2.2f);
  if (variant == 0) {
    // A bright little run up to the octave.
    constexpr std::array<float, 4> kNotes{72, 76, 79, 84};
    for (size_t i = 0; i < kNotes.size(); ++i)
      Marimba(sound, NoteHz(kNotes[i]), 0.1f * static_cast<float>(i), 0.6f, 0.18f);
    // The bells repeat the chord an octave up and enter at 0.3 s, together with the fourth note of
    // the run.
    for (float note : {72.0f, 76.0f, 79.0f})
      Bell(sound, NoteHz(note + 12), 0.3f, 0.25f, 0.35f);
  } else if (variant == 1) {
    // The fanfare: three pick-ups and a held chord, brass over bells.
    for (int i = 0; i < 3; ++i) {
      // The pick-ups start at 0, 0.13 and 0.26 s, so the chord at 0.4 lands about where a fourth
      // would.
      sound.Add(Tone{.wave = Wave::Saw,
                     .startHz = NoteHz(67),
                     .seconds = 0.11f,
                     .attack = 0.01f,
                     .release = 0.03f,
                     .gain = 0.4f,
                     .detuneCents = 8,
                     .filter = {FilterKind::LowPass, 2600, 0, 1}},
                0.13f * static_cast<float>(i));
    }
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
      // The filter closes from 3200 to 1200 Hz while the chord is held, so the brass mellows as it
      // fades.
      sound.Add(Tone{.wave = Wave::Saw,
                     .startHz = NoteHz(note),
                     .seconds = 1.2f,
                     .attack = 0.03f,
                     .decay = 0.9f,
                     .release = 0.3f,
                     .gain = 0.3f,
                     .detuneCents = 8,
                     .filter = {FilterKind::LowPass, 3200, 1200, 1}},
                0.4f);
    }
    // One bell strikes with the chord and a higher one answers 0.15 s later.
    Bell(sound, NoteHz(84), 0.4f, 0.4f, 0.4f);
    Bell(sound, NoteHz(91), 0.55f, 0.3f, 0.4f);
  } else {
    // A sparkling climb over two octaves and a soft chord.
    constexpr std::array<float, 10> kNotes{72, 74, 76, 79, 81, 84, 86, 88, 91, 96};
    // The tenth note starts at 9 * 0.05 = 0.45 s, and the chord follows one step later, at 0.5.
    for (size_t i = 0; i < kNotes.size(); ++i)
      Bell(sound, NoteHz(kNotes[i]), 0.05f * static_cast<float>(i), 0.35f, 0.18f);
    for (float note : {60.0f, 64.0f, 67.0f}) {
      sound.Add(Tone{.wave = Wave::Triangle,
                     .startHz = NoteHz(note),
                     .seconds = 1.5f,
                     .attack = 0.05f,
                     .decay = 0.6f,
                     .release = 0.3f,
                     .gain = 0.35f},
                0.5f);
    }
  }
  sound.Echo(0.14f, 0.3f, 0.25f);
  return sound.Finish(0.6f);
}

// A dull crack: a short thump, noise whose band drops from 900 to 300 Hz, and six bright chips
// after it.
Samples BlockDestroy(int) {
  SoundBuilder sound(0.45f);
  Thump(sound, 170, 80, 0, 0.04f, 0.7f);
  Noise(sound, 0, 0.3f, 0.001f, 0.06f, 0.8f, {FilterKind::BandPass, 900, 300, 1.5f}, 111);
  Debris(sound, 6, 0.04f, 0.3f, 1800, 4200, 0.45f, 112);
  return sound.Finish(0.55f);
}

// A muffled two-note refusal. Both notes share one low-pass filter, so they sound like one
// instrument.
Samples WrongMatch(int) {
  SoundBuilder sound(0.4f);
  const Filter muted{FilterKind::LowPass, 1400, 0, 0.9f};
  sound.Add(Tone{.wave = Wave::Square,
                 .startHz = NoteHz(64),
                 .seconds = 0.1f,
                 .attack = 0.004f,
                 .decay = 0.08f,
                 .release = 0.02f,
                 .gain = 0.4f,
                 .filter = muted},
            0);
  // Four semitones below the first note and sagging by one more, from 60 to 59, after a gap of
  // 0.02 s.
  sound.Add(Tone{.wave = Wave::Square,
                 .startHz = NoteHz(60),
                 .endHz = NoteHz(59),
                 .seconds = 0.2f,
                 .attack = 0.004f,
                 .decay = 0.1f,
                 .release = 0.05f,
                 .gain = 0.4f,
                 .filter = muted},
            0.12f);
  return sound.Finish(0.45f);
}

// A wobbling slide down two octaves, then three falling marimba notes.
Samples NoMatch(int) {
  SoundBuilder sound(1.1f);
  sound.Add(Tone{.wave = Wave::Triangle,
                 .startHz = 800,
                 .endHz = 200,
                 .seconds = 0.5f,
                 .attack = 0.01f,
                 .release = 0.1f,
                 .gain = 0.4f,
                 .vibratoHz = 9,
                 .vibratoCents = 40},
            0);
  constexpr std::array<float, 3> kNotes{79, 76, 72};
  // The notes start at 0.45, 0.59 and 0.73 s; the first overlaps the end of the 0.5 s slide, so no
  // silence opens between them.
  for (size_t i = 0; i < kNotes.size(); ++i)
    Marimba(sound, NoteHz(kNotes[i]), 0.45f + 0.14f * static_cast<float>(i), 0.5f, 0.15f);
  return sound.Finish(0.5f);
}

// A fluttering sweep up two octaves, from 600 to 2400 Hz, capped by two bells. The first bell
// enters at 0.22 s, before the sweep ends at 0.25, so the parts join.
Samples AppearStripedColorBomb(int) {
  SoundBuilder sound(0.8f);
  sound.Add(Tone{.startHz = 600,
                 .endHz = 2400,
                 .seconds = 0.25f,
                 .attack = 0.01f,
                 .release = 0.05f,
                 .gain = 0.4f,
                 .vibratoHz = 18,
                 .vibratoCents = 30},
            0);
  Bell(sound, NoteHz(96), 0.22f, 0.45f, 0.2f);
  Bell(sound, NoteHz(103), 0.28f, 0.3f, 0.2f);
  return sound.Finish(0.5f);
}

// A short upward bounce that ends in a bell. The bell's 1440 Hz is an octave above the 720 Hz
// where the sweep stops, so change them together.
Samples AppearPackage(int) {
  SoundBuilder sound(0.55f);
  sound.Add(Tone{.wave = Wave::Triangle,
                 .startHz = 300,
                 .endHz = 720,
                 .seconds = 0.15f,
                 .attack = 0.003f,
                 .release = 0.03f,
                 .gain = 0.6f},
            0);
  Bell(sound, 1440, 0.12f, 0.35f, 0.1f);
  return sound.Finish(0.5f);
}

// A small blast with two quick bells set over the thump and the noise.
Samples DestroyPackage(int) {
  SoundBuilder sound(0.8f);
  Thump(sound, 180, 60, 0, 0.12f, 0.9f);
  Noise(sound, 0, 0.5f, 0.002f, 0.12f, 0.7f, {FilterKind::LowPass, 3000, 300, 0.8f}, 121);
  Bell(sound, NoteHz(91), 0.05f, 0.25f, 0.15f);
  Bell(sound, NoteHz(96), 0.09f, 0.2f, 0.15f);
  return sound.Finish(0.65f);
}

// A thump and a rising roar, over which a chord sweeps upwards and breaks into a run of bells.
Samples ColorBombExpl(int) {
  SoundBuilder sound(1.5f);
  Thump(sound, 120, 35, 0, 0.2f, 0.9f);
  Noise(sound, 0, 0.7f, 0.05f, 0.25f, 0.7f, {FilterKind::BandPass, 200, 6000, 4}, 131);
  for (float note : {72.0f, 76.0f, 79.0f}) {
    // Each voice climbs two octaves, from 60 to 84 for the first. All three move by the same
    // interval, so the chord keeps its shape while the filter opens from 1500 to 6000 Hz.
    sound.Add(Tone{.wave = Wave::Saw,
                   .startHz = NoteHz(note - 12),
                   .endHz = NoteHz(note + 12),
                   .seconds = 0.6f,
                   .attack = 0.02f,
                   .decay = 0.3f,
                   .release = 0.1f,
                   .gain = 0.2f,
                   .detuneCents = 10,
                   .filter = {FilterKind::LowPass, 1500, 6000, 1.2f}},
              0);
  }
  // Five bells in whole tones, 91 to 99, from 0.5 to 0.7 s. They begin before the 0.6 s sweep is
  // over and carry its rise on.
  for (int i = 0; i < 5; ++i)
    Bell(sound, NoteHz(91 + 2.0f * static_cast<float>(i)), 0.5f + 0.05f * static_cast<float>(i),
         0.2f, 0.15f);
  sound.Echo(0.1f, 0.3f, 0.25f);
  return sound.Finish(0.7f);
}

// A rush of flame: noise that brightens as its low-pass opens, a low roar beneath it, and crackle
// from scattered debris.
Samples FireThrow(int) {
  SoundBuilder sound(1.3f);
  Noise(sound, 0, 1.2f, 0.15f, 0.45f, 1, {FilterKind::LowPass, 700, 3000, 1.1f}, 141);
  Noise(sound, 0, 1.0f, 0.1f, 0.4f, 0.7f, {FilterKind::BandPass, 220, 160, 1.5f}, 142);
  Debris(sound, 12, 0.05f, 0.9f, 1200, 2600, 0.3f, 143);
  return sound.Finish(0.55f);
}

// A sharp crack, a longer wash of high noise, and fourteen ringing shards at random pitches within
// the first 0.35 s.
Samples GlassBreak(int) {
  SoundBuilder sound(0.9f);
  Noise(sound, 0, 0.08f, 0.0005f, 0.02f, 1, {FilterKind::HighPass, 3000}, 151);
  Noise(sound, 0, 0.5f, 0.002f, 0.1f, 0.35f, {FilterKind::BandPass, 6000, 0, 1.5f}, 152);
  Random random(153);
  for (int i = 0; i < 14; ++i) {
    // Drawn ahead of the tone because it sets both the fade and the length, four decays, or 0.16
    // to 0.56 s.
    const float decay = random.Range(0.04f, 0.14f);
    sound.Add(Tone{.startHz = random.Range(2500.0f, 7000.0f),
                   .seconds = decay * 4,
                   .attack = 0.0005f,
                   .decay = decay,
                   .gain = random.Range(0.1f, 0.3f)},
              random.Range(0.0f, 0.35f));
  }
  return sound.Finish(0.55f);
}

// The number is how many variants a recipe has, and 0 marks a function that ignores its argument.
// Where it is not 0 it has to match the function: Drop and Destroy index arrays of four, Swish one
// of three. Names are spelled apart from the functions, as in "block_destroy" for BlockDestroy, so
// renaming a function leaves its name as it was. The array size must follow when a row is added or
// removed.
constexpr std::array<SoundRecipe, 24> kRecipes{{
    {"click", 0, Click},
    {"swish", 3, Swish},
    {"drop", 4, Drop},
    {"alert", 0, Alert},
    {"timeOut", 0, TimeOut},
    {"star", 3, Star},
    {"gameOver", 2, GameOver},
    {"cash", 0, Cash},
    {"destroy", 4, Destroy},
    {"boostBomb", 0, BoostBomb},
    {"boostColorReplace", 0, BoostColorReplace},
    {"explosion", 0, Explosion},
    {"getStarIngr", 0, GetStarIngr},
    {"strippedExplosion", 0, StrippedExplosion},
    {"complete", 3, Complete},
    {"block_destroy", 0, BlockDestroy},
    {"wrongMatch", 0, WrongMatch},
    {"noMatch", 0, NoMatch},
    {"appearStipedColorBomb", 0, AppearStripedColorBomb},
    {"appearPackage", 0, AppearPackage},
    {"destroyPackage", 0, DestroyPackage},
    {"colorBombExpl", 0, ColorBombExpl},
    {"FireThrow", 0, FireThrow},
    {"GlassBreak", 0, GlassBreak},
}};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run and the caller
// has nothing to free.
std::span<const SoundRecipe> SoundEffectRecipes() {
  return kRecipes;
}

}  // namespace m3
