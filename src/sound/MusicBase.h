#pragma once

#include <optional>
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

  // Stops what plays and loops entry `index` from its start. An entry not there yet starts when
  // SetMusic brings it, unless something else is asked for first.
  void PlayLoop(size_t index);
  void Stop();
  // The music made after the player: the loop asked for and missing so far starts.
  void SetMusic(std::vector<AudioClipRef> clips);
  // The entry asked for and not there yet.
  std::optional<size_t> waitingFor() const { return waiting_; }

 protected:
  void Awake() override;

 private:
  std::optional<size_t> waiting_;  // the entry asked for before it was there
};

}  // namespace m3
