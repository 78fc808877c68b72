#include "platform/sdl/MixerLibrary.h"

namespace velmora {

namespace {

template <class F>
bool bind(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return out != nullptr;
}

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::load() {
    std::unique_ptr<MixerLibrary> m(new MixerLibrary);
    m->handle_ = SDL_LoadObject(VELMORA_MIXER_LIBRARY);
    if (!m->handle_) return nullptr;
    void* h = m->handle_;
    const bool all =
        bind(h, "Mix_OpenAudioDevice", m->openAudioDevice) &&
        bind(h, "Mix_CloseAudio", m->closeAudio) &&
        bind(h, "Mix_AllocateChannels", m->allocateChannels) &&
        bind(h, "Mix_QuickLoad_RAW", m->quickLoadRaw) && bind(h, "Mix_FreeChunk", m->freeChunk) &&
        bind(h, "Mix_PlayChannelTimed", m->playChannelTimed) &&
        bind(h, "Mix_HaltChannel", m->haltChannel) && bind(h, "Mix_Playing", m->playing) &&
        bind(h, "Mix_Pause", m->pause) && bind(h, "Mix_Resume", m->resume);
    if (!all) return nullptr;
    return m;
}

// The library stays loaded to the end of the program: its decoder libraries set up globals
// when they load, and unloading them again would only strand those.
MixerLibrary::~MixerLibrary() = default;

}  // namespace velmora
