/*
 * Plays one main clip and any number of one-shots through the world's audio output. Start notes
 * for each voice when it will end on the unscaled clock, and Sounds compares against that note
 * instead of asking the output.
 */
#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

void AudioSource::SetVolume(float volume) {
  volume_ = ValidVolume(volume);
  // Finished one-shots are dropped first, so the loop below reaches voices that still sound.
  std::erase_if(oneShots_, [this](const Sounding& sounding) { return !Sounds(sounding); });
  if (Sounds(main_)) world().audio().SetVoiceVolume(main_.voice, volume_);
  for (const Sounding& sounding : oneShots_)
    world().audio().SetVoiceVolume(sounding.voice, volume_ * sounding.volumeScale);
}

void AudioSource::Play() {
  if (!clip || !CanPlay("play")) return;
  if (Sounds(main_)) world().audio().StopVoice(main_.voice);
  main_ = Start(*clip, 1, loop);
}

void AudioSource::Stop() {
  // Stops the voice even when its noted end has passed, as that time is reckoned by the game's
  // clock.
  if (main_.voice != kNoVoice) world().audio().StopVoice(main_.voice);
  main_ = {};
  for (const Sounding& sounding : oneShots_)
    world().audio().StopVoice(sounding.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return Sounds(main_);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("play a one-shot")) return;
  // Dropping finished one-shots at each new one keeps the list from growing without end.
  std::erase_if(oneShots_, [this](const Sounding& sounding) { return !Sounds(sounding); });
  oneShots_.push_back(Start(*oneShot, ValidVolume(volumeScale), false));
}

AudioSource::Sounding AudioSource::Start(const AudioClip& played, float volumeScale, bool looped) {
  // A source volume of 0.5 and a scale of 0.5 start the voice at 0.25; the scale is kept so that
  // SetVolume can work out the product again.
  const VoiceId voice = world().audio().StartVoice(played, volume_ * volumeScale, looped, channel);
  // A loop of nothing ends at once, like any other empty clip.
  return {voice, volumeScale, looped && played.frames() > 0,
          world().time().unscaledTime + played.duration()};
}

bool AudioSource::Sounds(const Sounding& sounding) const {
  return sounding.voice != kNoVoice &&
         (sounding.loop || world().time().unscaledTime < sounding.endTime);
}

bool AudioSource::CanPlay(const char* what) const {
  if (shown()) return true;
  Log::Write(fmt::format("Cannot {} on the hidden audio source of {}", what, gameObject().name()));
  return false;
}

}  // namespace m3
