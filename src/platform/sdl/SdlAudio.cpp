#include "platform/sdl/SdlAudio.h"

namespace velmora {

SdlAudio::SdlAudio(SoundMaker maker, int channels) : maker_(std::move(maker)) {
    // Mono at the rate the sounds are made at, so no conversion is needed.
    open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    if (!open_) return;
    Mix_AllocateChannels(channels);
    channels_.resize(static_cast<std::size_t>(channels));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::chunk(const std::string& sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second;
    auto& samples = samples_[sound] = maker_(sound);
    Mix_Chunk* c = nullptr;
    if (!samples.empty()) {
        c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    }
    chunks_[sound] = c;
    return c;
}

int SdlAudio::channelFor(int priority) {
    int victim = -1;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        if (!Mix_Playing(ch)) return ch;
        const Playing& p = channels_[static_cast<std::size_t>(ch)];
        if (p.priority < priority &&
            (victim < 0 || p.order < channels_[static_cast<std::size_t>(victim)].order)) {
            victim = ch;
        }
    }
    if (victim >= 0) Mix_HaltChannel(victim);
    return victim;
}

void SdlAudio::play(const std::string& sound, int priority, bool loop) {
    if (!open_) return;
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int ch = channelFor(priority);
    if (ch < 0) return;
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) == ch) {
        channels_[static_cast<std::size_t>(ch)] = {priority, ++plays_};
    }
}

void SdlAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pause() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resume() {
    if (open_) Mix_Resume(-1);
}

}  // namespace velmora
