#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace m3 {

// Plays clips for its object through the world's audio output. Everything it plays stops when
// the object is hidden or destroyed. Audio runs on real time: the time scale does not slow it.
class AudioSource : public Component {
 public:
  // Read by Play.
  AudioClipRef clip;
  bool loop = false;
  AudioChannel channel = AudioChannel::Sound;

  float volume() const { return volume_; }
  // Reaches what plays now as well.
  void SetVolume(float volume);

  // Plays the clip from its start, in place of the clip playing before; one-shots go on.
  void Play();
  // Stops the clip and the one-shots.
  void Stop();
  // Whether the clip started by Play still sounds.
  bool isPlaying() const;
  // Plays a clip once at volume × volumeScale over whatever plays. Null plays nothing.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);

 protected:
  void OnDisable() override { Stop(); }

 private:
  struct Sounding {
    VoiceId voice = kNoVoice;
    float volumeScale = 1;
    bool loop = false;
    double endTime = 0;  // unscaled; ignored for a loop
  };

  Sounding Start(const AudioClip& played, float volumeScale, bool looped);
  bool Sounds(const Sounding& sounding) const;
  bool CanPlay(const char* what) const;

  float volume_ = 1;
  Sounding main_;
  std::vector<Sounding> oneShots_;
};

}  // namespace m3
