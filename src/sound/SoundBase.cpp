/*
 * Plays one-shot clips through the single instance that Awake keeps; the static methods take a
 * pointer to a member, so a call such as Play(&SoundBase::click) names its clip at compile time
 * and does nothing while there is no instance.
 */
#include "sound/SoundBase.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioSource.h"

namespace m3 {

void SoundBase::Awake() {
  if (!KeepSingleInstance(*this, Instance)) return;
  audioSource = gameObject().GetComponent<AudioSource>();
  if (!audioSource) audioSource = &gameObject().AddComponent<AudioSource>();
}

void SoundBase::PlaySound(const AudioClipRef& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

void SoundBase::PlayRandom(const std::vector<AudioClipRef>& clips) {
  if (clips.empty()) return;
  // The size is passed as the upper bound, so Range must leave it out for the index to stay inside
  // the list.
  PlaySound(clips[variety_.Range(0, static_cast<int>(clips.size()))]);
}

void SoundBase::Play(const AudioClipRef SoundBase::*clip) {
  if (Instance) Instance->PlaySound(Instance.get()->*clip);
}

void SoundBase::PlayOneOf(const std::vector<AudioClipRef> SoundBase::*clips) {
  if (Instance) Instance->PlayRandom(Instance.get()->*clips);
}

void SoundBase::PlayEntry(const std::vector<AudioClipRef> SoundBase::*clips, size_t index) {
  if (!Instance) return;
  const std::vector<AudioClipRef>& list = Instance.get()->*clips;
  if (index < list.size()) Instance->PlaySound(list[index]);
}

}  // namespace m3
