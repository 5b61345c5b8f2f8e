#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <fmt/format.h>

#include <span>

#include "platform/Log.h"

namespace m3 {

namespace {

// About 12 ms at 44.1 kHz: short enough that a tap and its sound feel like one.
constexpr Uint16 kBlockFrames = 512;

// Holds the device lock for one scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(fmt::format("Audio is off: {}", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockFrames;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = audio.get();
  // No changes allowed: SDL converts our mono floats to whatever the device takes.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audio->device_ == 0) {
    Log::Write(fmt::format("Audio is off: {}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudio::StartVoice(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
  const DeviceLock lock(device_);
  return mixer_.StartVoice(clip, volume, loop, channel);
}

void SdlAudio::StopVoice(VoiceId voice) {
  const DeviceLock lock(device_);
  mixer_.StopVoice(voice);
}

void SdlAudio::SetVoiceVolume(VoiceId voice, float volume) {
  const DeviceLock lock(device_);
  mixer_.SetVoiceVolume(voice, volume);
}

void SdlAudio::SetChannelVolume(AudioChannel channel, float volume) {
  const DeviceLock lock(device_);
  mixer_.SetChannelVolume(channel, volume);
}

// SDL calls this on its audio thread with the device lock held.
void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
  auto* samples = reinterpret_cast<float*>(stream);
  static_cast<SdlAudio*>(self)->mixer_.Mix(
      std::span<float>(samples, static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace m3
