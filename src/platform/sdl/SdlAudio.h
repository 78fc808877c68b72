#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace velmora {

// Makes the samples of a sound by name (mono, 16 bit, 44100 Hz).
using SoundMaker = std::function<std::vector<std::int16_t>(const std::string&)>;

// Sounds through SDL_mixer. SDL_mixer drops a sound when every channel is busy; the game
// wants the higher priority to win, so a new sound takes the oldest channel of a lower
// priority, and is dropped only when all channels hold an equal or higher one.
class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SoundMaker maker, int channels = 8);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return open_; }
    void play(const std::string& sound, int priority, bool loop) override;
    void stopAll() override;
    void pause();
    void resume();

  private:
    struct Playing {
        int priority = 0;
        long long order = 0;
    };
    Mix_Chunk* chunk(const std::string& sound);
    int channelFor(int priority);

    SoundMaker maker_;
    bool open_ = false;
    std::map<std::string, std::vector<std::int16_t>> samples_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Playing> channels_;
    long long plays_ = 0;
};

}  // namespace velmora
