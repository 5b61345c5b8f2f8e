/*
 * Loops one clip at a time from a list that may arrive after the request: PlayLoop keeps an entry
 * it cannot find in waiting_, and SetMusic tries it again.
 */
#include "sound/MusicBase.h"

#include "platform/GameObject.h"
#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace m3 {

void MusicBase::Awake() {
  if (!KeepSingleInstance(*this, Instance)) return;
  audioSource = gameObject().GetComponent<AudioSource>();
  if (!audioSource) audioSource = &gameObject().AddComponent<AudioSource>();
  audioSource->channel = AudioChannel::Music;
  if (!gameObject().parent())
    if (Camera* camera = Camera::Main(world())) {
      gameObject().SetParent(&camera->gameObject());
      transform().SetLocalPosition({});
    }
}

void MusicBase::PlayLoop(size_t index) {
  // Stop also clears waiting_, so the newest request replaces an older one still waiting.
  Stop();
  if (!audioSource) return;
  if (index >= music.size() || !music[index]) {
    waiting_ = index;
    return;
  }
  audioSource->loop = true;
  audioSource->clip = music[index];
  audioSource->Play();
}

void MusicBase::Stop() {
  waiting_.reset();
  if (audioSource) audioSource->Stop();
}

void MusicBase::SetMusic(std::vector<AudioClipRef> clips) {
  music = std::move(clips);
  // When the new list lacks the entry too, PlayLoop puts it back in waiting_.
  if (waiting_) PlayLoop(*waiting_);
}

}  // namespace m3
