#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/SoundMixer.h"

namespace velmora {

// Makes the samples of a sound by name (mono, 16 bit, 44100 Hz).
using SoundMaker = std::function<std::vector<std::int16_t>(const std::string&)>;

// Sounds on SDL's audio device, mixed by the game itself: its sounds are made in memory,
// so it needs no decoders, and a sound library with a dozen of them would cost every
// start of the program more than the rest of its libraries. A higher priority takes the
// channel of an older, lower one (SoundMixer).
class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SoundMaker maker, int channels = 8);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether the device is open; it opens at the first sound played.
    bool ok() const { return device_ != 0; }
    SDL_AudioDeviceID device() const { return device_; }
    void play(const std::string& sound, int priority, bool loop) override;
    void stopAll() override;
    void pause();
    void resume();

  private:
    static void fill(void* self, Uint8* stream, int bytes);
    bool open();
    const std::vector<std::int16_t>& samples(const std::string& sound);

    SoundMaker maker_;
    SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    bool paused_ = false;
    // Made once per sound; a map keeps every entry in place while the mixer reads it.
    std::map<std::string, std::vector<std::int16_t>> samples_;
};

}  // namespace velmora
