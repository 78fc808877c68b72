#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/SoundMixer.h"
#include "platform/sdl/MixerLibrary.h"

namespace velmora {

// Makes the samples of a sound by name (mono, 16 bit, 44100 Hz).
using SoundMaker = std::function<std::vector<std::int16_t>(const std::string&)>;

// The game's sounds, played through SDL_mixer on its channels. A higher priority takes the
// channel of an older, lower one, never the reverse (chooseChannel). Where SDL_mixer cannot
// be loaded, the game mixes the same channels itself on SDL's audio device (SoundMixer).
// Nothing opens before the first sound, so a start never waits for the sound system.
class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SoundMaker maker, int channels = 8);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether sound is open, through SDL_mixer or our own mixer.
    bool ok() const { return mixerOpen_ || device_ != 0; }
    bool throughMixer() const { return mixerOpen_; }
    bool paused() const { return paused_; }
    void play(const std::string& sound, int priority, bool loop) override;
    void stopAll() override;
    void pause();
    void resume();

  private:
    struct Sound {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    static void fill(void* self, Uint8* stream, int bytes);
    bool open();
    bool openMixer();
    bool openDevice();
    Sound& sound(const std::string& name);
    void playOnMixer(Sound& s, int priority, bool loop);

    SoundMaker maker_;
    int channels_;
    std::unique_ptr<MixerLibrary> mix_;
    bool mixerOpen_ = false;
    std::vector<ChannelUse> uses_;  // what each SDL_mixer channel was last given
    long long plays_ = 0;
    SoundMixer ownMixer_;
    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    bool paused_ = false;
    // Made once per sound; a map keeps every entry in place while a mixer reads it.
    std::map<std::string, Sound> sounds_;
};

}  // namespace velmora
