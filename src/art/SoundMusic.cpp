/*
 * Composes the three music loops from note tables, drum hits and synthesiser voices. ComposeMusic
 * picks a piece; each piece sets a tempo with Song, mixes drums, bass and chords into one looped
 * SoundBuilder, puts its tune into a second one that gets an echo, then adds the second to the
 * first and scales the result with Finish. Positions are written in beats and turned into seconds
 * by Song. Both builders hold the stop token, so after a stop their additions return at once and
 * Finish gives an empty result.
 */
#include "art/SoundMusic.h"

#include <array>
#include <span>

namespace m3 {

namespace {

using synth::Filter;
using synth::FilterKind;
using synth::NoteHz;
using synth::Samples;
using synth::SoundBuilder;
using synth::Tone;
using synth::Wave;

// Eight bars of four beats make 32 beats in every piece, so the harmony tables need eight entries
// and the tunes must fit within beats 0 to 32.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

// One bar of harmony: the bass note and a close chord around middle C.
struct Bar {
  // Pitches are MIDI note numbers, 12 to the octave; NoteHz maps 69 to 440 Hz.
  float bass;
  std::array<float, 3> chord;
};

// The start is counted in beats from the top of the piece, not of the bar: beat 14 is the third
// beat of the fourth bar. The length leaves out the release, which Play adds.
struct Note {
  float beat;
  float beats;
  float midi;
};

// The clock of a piece: where a beat falls, in seconds.
class Song {
 public:
  // One beat in seconds: 120 beats a minute give 0.5 s, so the 32 beats last 16 s.
  explicit Song(float bpm) : beatSeconds_(60 / bpm) {}
  float At(float beat) const { return beat * beatSeconds_; }
  float seconds() const { return At(kBars * kBeatsPerBar); }

 private:
  float beatSeconds_;
};

// Bars count from 0, so bar 3 starts at beat 12.
float BarStart(int bar) {
  return static_cast<float>(bar * kBeatsPerBar);
}

// One hit of each drum, made once and mixed in wherever it plays, as a drum machine plays samples.
class Drums {
 public:
  // The hits are rendered at full gain without the stop token and without Finish, so their
  // loudness in a piece comes from the gain passed when they are mixed in. The kick is a tone that
  // falls from 150 to 42 Hz while it dies away.
  Drums()
      : kick_(Hit(Tone{.startHz = 150,
                       .endHz = 42,
                       .seconds = 0.3f,
                       .attack = 0.001f,
                       .decay = 0.08f,
                       .release = 0.05f,
                       .gain = 1})),
        snare_(Snare()),
        hat_(Hat(0.013f)),
        openHat_(Hat(0.05f)) {}

  // These take the time in seconds, unlike Play, which takes beats; callers convert with Song::At
  // first.
  void Kick(SoundBuilder& sound, float at, float gain) const { sound.Add(kick_, at, gain); }
  void Snare(SoundBuilder& sound, float at, float gain) const { sound.Add(snare_, at, gain); }
  void Hat(SoundBuilder& sound, float at, float gain) const { sound.Add(hat_, at, gain); }
  void OpenHat(SoundBuilder& sound, float at, float gain) const { sound.Add(openHat_, at, gain); }

 private:
  static Samples Hit(const Tone& tone) {
    SoundBuilder hit(tone.seconds);
    hit.Add(tone, 0);
    return hit.samples();
  }

  static Samples Snare() {
    SoundBuilder hit(0.2f);
    // Filtered noise gives the rattle and the short falling tone below it gives the body; both
    // start at 0 and are summed. The fixed seed makes the noise the same on every run.
    hit.Add(Tone{.wave = Wave::Noise,
                 .seconds = 0.2f,
                 .attack = 0.001f,
                 .decay = 0.05f,
                 .release = 0.05f,
                 .gain = 1,
                 .filter = {FilterKind::BandPass, 1900, 0, 0.8f},
                 .seed = 301},
            0);
    hit.Add(Tone{.wave = Wave::Triangle,
                 .startHz = 220,
                 .endHz = 160,
                 .seconds = 0.1f,
                 .attack = 0.001f,
                 .decay = 0.03f,
                 .gain = 0.6f},
            0);
    return hit.samples();
  }

  static Samples Hat(float decay) {
    // Lasts four decay times, by when the level is down to about 2% (e to the power -4), so
    // cutting it there is hardly heard: 0.052 s for the closed hat, 0.2 s for the open one.
    return Hit(Tone{.wave = Wave::Noise,
                    .seconds = decay * 4,
                    .attack = 0.0005f,
                    .decay = decay,
                    .gain = 1,
                    .filter = {FilterKind::HighPass, 7500, 0, 0.7f},
                    .seed = 401});
  }

  Samples kick_, snare_, hat_, openHat_;
};

// A plucked or held note of a pitched instrument.
void Play(SoundBuilder& sound, const Tone& voice, const Song& song, const Note& note) {
  // Works on a copy, as the voice is a template shared by many notes; its own startHz and seconds
  // are overwritten here.
  Tone tone = voice;
  tone.startHz = NoteHz(note.midi);
  // The release comes after the written length, so the note keeps sounding for its full beats and
  // fades under the next one. At 120 beats a minute, one beat with a release of 0.15 s lasts 0.65
  // s. Past the end of a looped builder the tail wraps round to the start, which keeps the seam
  // smooth.
  tone.seconds = song.At(note.beats) + tone.release;
  sound.Add(tone, song.At(note.beat));
}

void Melody(SoundBuilder& sound, const Tone& voice, const Song& song, std::span<const Note> notes) {
  for (const Note& note : notes)
    Play(sound, voice, song, note);
}

// Held chords, one a bar.
void Pad(SoundBuilder& sound, const Tone& voice, const Song& song, std::span<const Bar> bars) {
  for (int bar = 0; bar < kBars; ++bar) {
    // Each chord's release overlaps the attack of the next, so the pad crossfades from bar to bar
    // instead of dropping out between them.
    for (float midi : bars[bar].chord)
      Play(sound, voice, song, {BarStart(bar), kBeatsPerBar, midi});
  }
}

// The chord broken into a repeating figure of steps of the given length; step i of a bar plays
// entry i of the figure: 0-2 the chord, 3-5 the chord an octave up.
void Arpeggio(SoundBuilder& sound, const Tone& voice, const Song& song, std::span<const Bar> bars,
              std::span<const int> figure, float stepBeats, float octave) {
  // The cast cuts off any fraction, so the step length should divide a bar evenly: 0.5 gives 8
  // steps and 0.25 gives 16.
  const int steps = static_cast<int>(kBeatsPerBar / stepBeats);
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step = 0; step < steps; ++step) {
      // The step count starts afresh in each bar, so the figure does too, and one shorter than the
      // bar repeats within it.
      const int degree = figure[static_cast<size_t>(step) % figure.size()];
      // Integer division picks the octave and the remainder picks the chord note. Entry 4 over
      // {60, 64, 67} is 64 + 12 = 76 with octave 0, and 88 with octave 1.
      const float midi =
          bars[bar].chord[degree % 3] + 12 * (octave + static_cast<float>(degree / 3));
      Play(sound, voice, song,
           {BarStart(bar) + stepBeats * static_cast<float>(step), stepBeats, midi});
    }
  }
}

// Calm and bright, for the level map: marimba over a soft pad, a bell tune, a light shaker.
Samples MapMusic(const std::stop_token& stop) {
  const Song song(120);
  constexpr std::array<Bar, kBars> kHarmony{{{48, {60, 64, 67}},
                                             {45, {60, 64, 69}},
                                             {41, {60, 65, 69}},
                                             {43, {59, 62, 67}},
                                             {48, {60, 64, 67}},
                                             {45, {60, 64, 69}},
                                             {50, {62, 65, 69}},
                                             {43, {59, 62, 67}}}};
  // The size must match the number of notes listed. A larger one would still compile and fill up
  // with zero notes, each sounding note 0 at beat 0 for the length of the release.
  constexpr std::array<Note, 26> kTune{
      {{0, 1, 76},  {1, 1, 79},  {2, 2, 84},  {4, 1, 83},  {5, 1, 81},  {6, 2, 76},  {8, 1, 77},
       {9, 1, 81},  {10, 1, 84}, {11, 1, 81}, {12, 2, 79}, {14, 2, 74}, {16, 1, 76}, {17, 1, 79},
       {18, 1, 84}, {19, 1, 88}, {20, 1, 86}, {21, 1, 84}, {22, 2, 81}, {24, 1, 77}, {25, 1, 81},
       {26, 1, 86}, {27, 1, 84}, {28, 2, 83}, {30, 1, 79}, {31, 1, 74}}};
  constexpr std::array<int, 8> kFigure{0, 1, 2, 3, 4, 2, 1, 2};

  const Drums drums;
  SoundBuilder sound(song.seconds(), true, stop);
  // Detuning averages each oscillator with a second one 7 cents higher. Around note 60 (262 Hz)
  // the two lie about 1 Hz apart, which makes a slow shimmer.
  Pad(sound,
      Tone{
          .wave = Wave::Triangle, .attack = 0.4f, .release = 0.5f, .gain = 0.09f, .detuneCents = 7},
      song, kHarmony);
  Arpeggio(sound, Tone{.attack = 0.002f, .decay = 0.16f, .release = 0.15f, .gain = 0.12f}, song,
           kHarmony, kFigure, 0.5f, 0);
  for (int bar = 0; bar < kBars; ++bar) {
    const float root = kHarmony[bar].bass;
    // The root sounds on beats 0 and 2, then the note a fifth (7 semitones) above it leads into
    // the next bar: root 48 ends on 55.
    for (const Note& note : {Note{BarStart(bar), 1.5f, root}, Note{BarStart(bar) + 2, 1.5f, root},
                             Note{BarStart(bar) + 3.5f, 0.5f, root + 7}})
      Play(sound,
           Tone{.wave = Wave::Triangle,
                .attack = 0.005f,
                .decay = 0.35f,
                .release = 0.1f,
                .gain = 0.3f},
           song, note);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float at = song.At(BarStart(bar) + static_cast<float>(beat));
      // Kick on beats 0 and 2, with a hat halfway through every beat.
      if (beat % 2 == 0) drums.Kick(sound, at, 0.25f);
      drums.Hat(sound, at + song.At(0.5f), 0.05f);
    }
  }
  // The tune has a builder of its own because Echo works on everything in the buffer; drums, bass
  // and chords would blur if they were in it.
  SoundBuilder bells(song.seconds(), true, stop);
  for (const Note& note : kTune) {
    Play(bells, Tone{.attack = 0.002f, .decay = 0.35f, .release = 0.2f, .gain = 0.2f}, song, note);
    // Two octaves up and gone at once: the strike that makes it a bell.
    Play(bells, Tone{.attack = 0.001f, .decay = 0.05f, .release = 0.1f, .gain = 0.05f}, song,
         {note.beat, note.beats, note.midi + 24});
  }
  // Must come after the last bell note, since it repeats only what is already in the buffer. The
  // delay is 0.375 s; with wet and feedback both 0.3, the repeats come at 0.3, 0.09 and 0.027 of
  // the original.
  bells.Echo(song.At(0.75f), 0.3f, 0.3f);
  // Both builders have the same length, so mixing from 0 lines up every sample and the echoes that
  // wrapped round stay in place.
  sound.Add(bells.samples(), 0, 1);
  // Scales the loudest sample to 0.45, so the gains above matter only relative to one another and
  // the pieces share one peak level. It empties the builder, so nothing can be added afterwards.
  return sound.Finish(0.45f);
}

// Bouncy, for an ordinary level: drums, a pulsing bass, chord stabs and a square-wave lead.
Samples LevelMusic(const std::stop_token& stop) {
  // A beat lasts 0.469 s and the loop 15 s.
  const Song song(128);
  constexpr std::array<Bar, kBars> kHarmony{{{41, {60, 65, 69}},
                                             {48, {60, 64, 67}},
                                             {50, {62, 65, 69}},
                                             {46, {62, 65, 70}},
                                             {41, {60, 65, 69}},
                                             {48, {60, 64, 67}},
                                             {46, {62, 65, 70}},
                                             {48, {60, 64, 67}}}};
  constexpr std::array<Note, 41> kTune{
      {{0, 0.5f, 72},      {0.5f, 0.5f, 77},  {1, 1, 81},     {2, 0.5f, 79},     {2.5f, 0.5f, 77},
       {3, 1, 72},         {4, 1, 79},        {5, 0.5f, 76},  {5.5f, 0.5f, 72},  {6, 1, 76},
       {7, 1, 79},         {8, 1, 81},        {9, 0.5f, 77},  {9.5f, 0.5f, 74},  {10, 1, 77},
       {11, 0.5f, 81},     {11.5f, 0.5f, 79}, {12, 1, 77},    {13, 1, 74},       {14, 1, 70},
       {15, 0.5f, 72},     {15.5f, 0.5f, 74}, {16, 0.5f, 72}, {16.5f, 0.5f, 77}, {17, 1, 81},
       {18, 1, 84},        {19, 1, 81},       {20, 0.5f, 79}, {20.5f, 0.5f, 81}, {21, 1, 79},
       {22, 1, 76},        {23, 1, 72},       {24, 1, 74},    {25, 1, 77},       {26, 1, 82},
       {27, 1, 81},        {28, 2, 79},       {30, 1, 72},    {31, 0.5f, 76},    {31.5f, 0.25f, 77},
       {31.75f, 0.25f, 79}}};

  const Drums drums;
  SoundBuilder sound(song.seconds(), true, stop);
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = BarStart(bar);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float at = song.At(start + static_cast<float>(beat));
      drums.Kick(sound, at, 0.55f);
      if (beat % 2 == 1) drums.Snare(sound, at, 0.3f);
      drums.Hat(sound, at, 0.05f);
      // The open hat takes the place of the closed one on the last half beat, marking the end of
      // each bar.
      if (beat == 3) {
        drums.OpenHat(sound, at + song.At(0.5f), 0.09f);
      } else {
        drums.Hat(sound, at + song.At(0.5f), 0.07f);
      }
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The bass repeats the root in eighths and jumps an octave on eighths 3 and 7, at beats 1.5
      // and 3.5, together with the chord stabs below.
      const float midi = kHarmony[bar].bass + (eighth % 4 == 3 ? 12.0f : 0.0f);
      // The 0.45 beat length is a little short of the 0.5 beat spacing, so each note is already
      // fading when the next begins. The filter closes from 1100 to 400 Hz over every note, which
      // gives a plucked sound.
      Play(sound,
           Tone{.wave = Wave::Saw,
                .attack = 0.003f,
                .decay = 0.12f,
                .release = 0.03f,
                .gain = 0.3f,
                .filter = {FilterKind::LowPass, 1100, 400, 1.1f}},
           song, {start + 0.5f * static_cast<float>(eighth), 0.45f, midi});
    }
    for (float offbeat : {1.5f, 3.5f}) {
      for (float midi : kHarmony[bar].chord)
        Play(sound,
             Tone{.wave = Wave::Square,
                  .attack = 0.003f,
                  .decay = 0.09f,
                  .release = 0.05f,
                  .gain = 0.07f,
                  .duty = 0.25f,
                  .filter = {FilterKind::LowPass, 2600, 0, 0.8f}},
             song, {start + offbeat, 0.4f, midi});
    }
  }
  SoundBuilder lead(song.seconds(), true, stop);
  Melody(lead,
         Tone{.wave = Wave::Square,
              .attack = 0.005f,
              .decay = 0.5f,
              .release = 0.06f,
              .gain = 0.16f,
              .vibratoHz = 5.5f,
              .vibratoCents = 8,
              .filter = {FilterKind::LowPass, 3800, 0, 0.9f}},
         song, kTune);
  // Three quarters of a beat, 0.352 s here, puts the repeats between the eighths of the tune.
  lead.Echo(song.At(0.75f), 0.28f, 0.3f);
  sound.Add(lead.samples(), 0, 1);
  return sound.Finish(0.45f);
}

// Driving and minor, for a boss: sixteenth bass and arpeggio, a brassy lead over a soft pad.
Samples BossMusic(const std::stop_token& stop) {
  // The fastest piece and the shortest loop: 32 beats of 0.429 s make 13.7 s.
  const Song song(140);
  // The 56 in bars 3 and 7 lies a semitone below the 57 in the chord that follows, also where bar
  // 7 returns to bar 0, so the harmony pulls on across the seam.
  constexpr std::array<Bar, kBars> kHarmony{{{45, {57, 60, 64}},
                                             {41, {57, 60, 65}},
                                             {43, {59, 62, 67}},
                                             {40, {56, 59, 64}},
                                             {45, {57, 60, 64}},
                                             {41, {57, 60, 65}},
                                             {38, {57, 62, 65}},
                                             {40, {56, 59, 64}}}};
  constexpr std::array<Note, 26> kTune{
      {{0, 1, 69},     {1, 1, 72},       {2, 2, 76},  {4, 1.5f, 77}, {5.5f, 0.5f, 76}, {6, 2, 72},
       {8, 1, 74},     {9, 1, 79},       {10, 2, 71}, {12, 1, 68},   {13, 1, 71},      {14, 2, 76},
       {16, 2, 81},    {18, 1, 79},      {19, 1, 76}, {20, 2, 77},   {22, 2, 72},      {24, 1, 74},
       {25, 1, 77},    {26, 1, 81},      {27, 1, 77}, {28, 1, 76},   {29, 1, 80},      {30, 1, 83},
       {31, 0.5f, 80}, {31.5f, 0.5f, 76}}};
  // Sixteen entries for the sixteen steps of a bar at a quarter beat each, so the figure runs once
  // a bar.
  constexpr std::array<int, 16> kFigure{0, 1, 2, 1, 3, 2, 1, 2, 0, 1, 2, 4, 3, 2, 1, 2};

  const Drums drums;
  SoundBuilder sound(song.seconds(), true, stop);
  Pad(sound,
      Tone{
          .wave = Wave::Triangle, .attack = 0.3f, .release = 0.4f, .gain = 0.1f, .detuneCents = 12},
      song, kHarmony);
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = BarStart(bar);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float at = song.At(start + static_cast<float>(beat));
      drums.Kick(sound, at, 0.55f);
      // A softer extra kick at beat 1.5 breaks up the even pulse.
      if (beat == 1) drums.Kick(sound, at + song.At(0.5f), 0.35f);
      if (beat % 2 == 1) drums.Snare(sound, at, 0.32f);
      for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
        // Four hats a beat, with the third, on the half beat, twice as loud as the others.
        drums.Hat(sound, at + song.At(0.25f * static_cast<float>(sixteenth)),
                  sixteenth == 2 ? 0.06f : 0.03f);
      }
    }
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      Play(sound,
           Tone{.wave = Wave::Saw,
                .attack = 0.002f,
                .decay = 0.07f,
                .release = 0.02f,
                .gain = 0.28f,
                .filter = {FilterKind::LowPass, 800, 300, 1.4f}},
           song, {start + 0.25f * static_cast<float>(sixteenth), 0.22f, kHarmony[bar].bass});
    }
    if (bar == kBars - 1) {
      // A tom fill leads back into the top of the loop.
      for (int hit = 0; hit < 4; ++hit) {
        // Four hits at beats 31, 31.25, 31.5 and 31.75 start at 220, 190, 160 and 130 Hz, and each
        // falls to 90. The last one rings past the end of the buffer and wraps into the first
        // beat.
        sound.Add(Tone{.startHz = 220 - 30 * static_cast<float>(hit),
                       .endHz = 90,
                       .seconds = 0.25f,
                       .attack = 0.001f,
                       .decay = 0.07f,
                       .release = 0.05f,
                       .gain = 0.35f},
                  song.At(start + 3 + 0.25f * static_cast<float>(hit)));
      }
    }
  }
  SoundBuilder upper(song.seconds(), true, stop);
  // Octave 1 lifts the figure above the pad, which plays the same chords: entry 4 in bar 0 is 60 +
  // 24 = 84.
  Arpeggio(upper,
           Tone{.wave = Wave::Saw,
                .attack = 0.002f,
                .decay = 0.06f,
                .release = 0.03f,
                .gain = 0.07f,
                .filter = {FilterKind::LowPass, 3000, 0, 1}},
           song, kHarmony, kFigure, 0.25f, 1);
  Melody(upper,
         Tone{.wave = Wave::Saw,
              .attack = 0.03f,
              .decay = 0.8f,
              .release = 0.08f,
              .gain = 0.16f,
              .vibratoHz = 5,
              .vibratoCents = 10,
              .detuneCents = 9,
              .filter = {FilterKind::LowPass, 2400, 0, 1}},
         song, kTune);
  // Arpeggio and lead share this builder, so both are echoed, 0.321 s apart, while the drums, bass
  // and pad stay dry.
  upper.Echo(song.At(0.75f), 0.3f, 0.3f);
  sound.Add(upper.samples(), 0, 1);
  return sound.Finish(0.45f);
}

}  // namespace

// A new MusicPiece needs a case here, or it plays the boss music, and a name at the matching place
// in SoundKit::Music.
Samples ComposeMusic(MusicPiece piece, const std::stop_token& stop) {
  switch (piece) {
    case MusicPiece::Map:
      return MapMusic(stop);
    case MusicPiece::Level:
      return LevelMusic(stop);
    case MusicPiece::Boss:
      break;
  }
  return BossMusic(stop);
}

}  // namespace m3
