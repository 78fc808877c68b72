#pragma once

#include "core/Context.h"
#include "core/Sounds.h"

namespace velmora {

// Below every sound of the rules (snd_tema 10, snd_certo and snd_erro 20): a feedback
// sound never takes their channel, and any of them takes a feedback sound's.
inline constexpr int kTickPriority = 1;
inline constexpr int kEffectPriority = 5;

// Plays a feedback sound once, only while the sound is switched on.
inline void playEffect(Context& ctx, const char* sound, int priority = kEffectPriority) {
    if (ctx.state.gSom) ctx.services.audio.play(sound, priority, false);
}

}  // namespace velmora
