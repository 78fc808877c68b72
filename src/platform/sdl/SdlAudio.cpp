#include "platform/sdl/SdlAudio.h"

namespace velmora {

SdlAudio::SdlAudio(SoundMaker maker, int channels) : maker_(std::move(maker)), mixer_(channels) {}

bool SdlAudio::open() {
    if (device_ || tried_) return device_ != 0;
    tried_ = true;
    // Mono at the rate the sounds are made at; SDL converts if the device wants another form.
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_) SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return device_ != 0;
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.mix({reinterpret_cast<std::int16_t*>(stream),
                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

const std::vector<std::int16_t>& SdlAudio::samples(const std::string& sound) {
    auto it = samples_.find(sound);
    if (it == samples_.end()) it = samples_.emplace(sound, maker_(sound)).first;
    return it->second;
}

void SdlAudio::play(const std::string& sound, int priority, bool loop) {
    // Made outside the lock: the audio thread must not wait for a sound being made.
    const std::vector<std::int16_t>& s = samples(sound);
    if (s.empty()) return;
    // The device opens with the first sound: until then no audio thread wakes forty times
    // a second to mix silence, and the start does not wait for the sound system.
    if (!open()) return;
    SDL_LockAudioDevice(device_);
    mixer_.play(s, priority, loop);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stopAll() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.stopAll();
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::pause() {
    paused_ = true;
    if (device_) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudio::resume() {
    paused_ = false;
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

}  // namespace velmora
