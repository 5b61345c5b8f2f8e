#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace m3 {

class AudioSource;

// The game's one-shot sounds by name, played over whatever plays. One instance lives across
// scene loads; the scene fills the clips.
class SoundBase : public Component {
 public:
  static inline Ref<SoundBase> Instance;

  AudioSource* audioSource = nullptr;

  AudioClipRef click;
  std::vector<AudioClipRef> swish;
  std::vector<AudioClipRef> drop;
  AudioClipRef alert;
  AudioClipRef timeOut;
  std::vector<AudioClipRef> star;
  std::vector<AudioClipRef> gameOver;
  AudioClipRef cash;
  std::vector<AudioClipRef> destroy;
  AudioClipRef boostBomb;
  AudioClipRef boostColorReplace;
  AudioClipRef explosion;
  AudioClipRef getStarIngr;
  AudioClipRef strippedExplosion;
  std::vector<AudioClipRef> complete;
  AudioClipRef block_destroy;
  AudioClipRef wrongMatch;
  AudioClipRef noMatch;
  AudioClipRef appearStipedColorBomb;
  AudioClipRef appearPackage;
  AudioClipRef destroyPackage;
  AudioClipRef colorBombExpl;
  AudioClipRef FireThrow;
  AudioClipRef GlassBreak;

  void PlaySound(const AudioClipRef& clip);
  // One entry of a list, drawn from the bank's own random source: the game's must not depend on
  // whether there is sound, or when it became ready. Nothing for an empty list.
  void PlayRandom(const std::vector<AudioClipRef>& clips);

  // Through the instance, so game code needs no test for a missing bank.
  static void Play(const AudioClipRef SoundBase::*clip);
  static void PlayOneOf(const std::vector<AudioClipRef> SoundBase::*clips);
  // Entry `index` of a list; nothing when the list is shorter.
  static void PlayEntry(const std::vector<AudioClipRef> SoundBase::*clips, size_t index);

 protected:
  void Awake() override;

 private:
  static constexpr uint64_t kVarietySeed = 0x50a1d;
  Random variety_{kVarietySeed};
};

}  // namespace m3
