/*
 * Plays sounds by name, making the samples of each on first request and keeping them in sounds_.
 * The first play with samples opens SDL_mixer or, failing that, a plain SDL device whose callback
 * pulls from ownMixer_. Later calls follow whichever path opened, and pause state set earlier
 * carries over to the device.
 */
#include "platform/sdl/SdlAudio.h"

namespace velmora {

namespace {

constexpr int kRate = 44100;

}  // namespace

// A count of 0 or less becomes 1. ownMixer_ reads channels_, so channels_ must stay declared
// before it.
SdlAudio::SdlAudio(SoundMaker maker, int channels)
    : maker_(std::move(maker)), channels_(std::max(1, channels)), ownMixer_(channels_) {}

// Playback stops before any chunk is freed, and the device closes before the members its callback
// reads are destroyed.
SdlAudio::~SdlAudio() {
    if (mixerOpen_) {
        mix_->haltChannel(-1);
        for (auto& [name, s] : sounds_) {
            if (s.chunk) mix_->freeChunk(s.chunk);
        }
        mix_->closeAudio();
    }
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::open() {
    if (!tried_) {
        // Set before trying, so a failed open is not repeated at every sound.
        tried_ = true;
        if (!openMixer()) openDevice();
    }
    return ok();
}

bool SdlAudio::openMixer() {
    mix_ = MixerLibrary::load();
    if (!mix_) return false;
    // Mono at the rate the sounds are made at, exactly: SDL converts for the device, so
    // the raw samples of a chunk always mean what they say.
    if (mix_->openAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        mix_.reset();
        return false;
    }
    mix_->allocateChannels(channels_);
    uses_.assign(static_cast<std::size_t>(channels_), {});
    mixerOpen_ = true;
    if (paused_) mix_->pause(-1);
    return true;
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    // With no changes allowed, SDL converts for the hardware and fill gets the format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    // SDL opens a device paused, so it must be started here unless pause() came first.
    if (device_) SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return device_ != 0;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // The length comes in bytes: 2048 bytes are 1024 samples.
    audio->ownMixer_.mix({reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

SdlAudio::Sound& SdlAudio::sound(const std::string& name) {
    auto it = sounds_.find(name);
    // An empty result is kept too, so maker_ runs once per name.
    if (it == sounds_.end()) it = sounds_.emplace(name, Sound{maker_(name), nullptr}).first;
    return it->second;
}

void SdlAudio::playOnMixer(Sound& s, int priority, bool loop) {
    if (!s.chunk) {
        s.chunk = mix_->quickLoadRaw(reinterpret_cast<Uint8*>(s.samples.data()),
                                     static_cast<Uint32>(s.samples.size() * sizeof(std::int16_t)));
        if (!s.chunk) return;
    }
    // A channel whose sound has ended is free again, whatever it last held.
    for (int i = 0; i < channels_; ++i) {
        uses_[static_cast<std::size_t>(i)].busy = mix_->playing(i) != 0;
    }
    const int channel = chooseChannel(uses_, priority);
    // No channel gives way to this priority: the sound is dropped.
    if (channel < 0) return;
    if (mix_->playChannelTimed(channel, s.chunk, loop ? -1 : 0, -1) == channel) {
        uses_[static_cast<std::size_t>(channel)] = {true, priority, ++plays_};
    }
}

void SdlAudio::play(const std::string& name, int priority, bool loop) {
    Sound& s = sound(name);
    if (s.samples.empty() || !open()) return;
    if (mixerOpen_) {
        playOnMixer(s, priority, loop);
        return;
    }
    // The callback runs on SDL's audio thread; the lock keeps it out while ownMixer_ changes.
    SDL_LockAudioDevice(device_);
    ownMixer_.play(s.samples, priority, loop);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stopAll() {
    if (mixerOpen_) {
        mix_->haltChannel(-1);
    } else if (device_) {
        SDL_LockAudioDevice(device_);
        ownMixer_.stopAll();
        SDL_UnlockAudioDevice(device_);
    }
}

void SdlAudio::pause() {
    paused_ = true;
    if (mixerOpen_) mix_->pause(-1);
    if (device_) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudio::resume() {
    paused_ = false;
    if (mixerOpen_) mix_->resume(-1);
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

}  // namespace velmora
