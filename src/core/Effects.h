#pragma once

#include "core/Context.h"

namespace velmora {

// The sounds of the game's feedback, beside the rules' own snd_certo, snd_erro and
// snd_tema.
namespace sound {
inline constexpr const char* kTique = "snd_tique";      // a peg passing the pointer
inline constexpr const char* kParada = "snd_parada";    // the wheel coming to rest
inline constexpr const char* kVirar = "snd_virar";      // a tile turning over
inline constexpr const char* kBatida = "snd_batida";    // a missed letter's key knocked
inline constexpr const char* kVitoria = "snd_vitoria";  // a board solved
inline constexpr const char* kZerado = "snd_zerado";    // a score wiped out
}  // namespace sound

// Below every sound of the rules (snd_tema 10, snd_certo and snd_erro 20): a feedback
// sound never takes their channel, and any of them takes a feedback sound's.
inline constexpr int kTickPriority = 1;
inline constexpr int kEffectPriority = 5;

// Plays a feedback sound once, only while the sound is switched on.
inline void playEffect(Context& ctx, const char* sound, int priority = kEffectPriority) {
    if (ctx.state.gSom) ctx.services.audio.play(sound, priority, false);
}

}  // namespace velmora
