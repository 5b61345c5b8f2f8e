#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class AudioSource;

// The music player: one instance across scene loads, riding on the main camera when it has no
// parent. Entry 0 of `music` plays on the map, 2 in a level, 3 in a boss level.
class MusicBase : public Component {
 public:
  static inline Ref<MusicBase> Instance;

  std::vector<AudioClipRef> music;
  AudioSource* audioSource = nullptr;

  // Stops what plays and loops entry `index` from its start; nothing for an entry not there.
  void PlayLoop(size_t index);
  void Stop();

 protected:
  void Awake() override;
};

}  // namespace m3
