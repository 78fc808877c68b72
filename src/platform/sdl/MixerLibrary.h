#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

namespace velmora {

// SDL_mixer, opened when the game first plays a sound rather than when the program starts:
// the library brings a few dozen decoder libraries with it, which would otherwise be loaded
// by every start, headless runs included, and double the time to the first frame. The game
// only plays sounds it makes in memory, so it needs none of the decoders.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;

    // Null when the library or one of its functions is missing.
    static std::unique_ptr<MixerLibrary> load();
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

  private:
    MixerLibrary() = default;
    void* handle_ = nullptr;  // never unloaded
};

}  // namespace velmora
