#pragma once

#include <array>

namespace velmora::sound {

// Every sound of the game, by name: the one list the calls, the sound art, its export and
// its tests take their names from, so a name that is not here does not build.
inline constexpr const char* kCerto = "snd_certo";  // a letter found
inline constexpr const char* kErro = "snd_erro";    // a letter missed, a wrong answer
inline constexpr const char* kTema = "snd_tema";    // the theme, looping
// The game's feedback, beside the rules' own three.
inline constexpr const char* kTique = "snd_tique";      // a peg passing the pointer
inline constexpr const char* kParada = "snd_parada";    // the wheel coming to rest
inline constexpr const char* kVirar = "snd_virar";      // a tile turning over
inline constexpr const char* kBatida = "snd_batida";    // a missed letter's key knocked
inline constexpr const char* kVitoria = "snd_vitoria";  // a board solved
inline constexpr const char* kZerado = "snd_zerado";    // a score wiped out

inline constexpr std::array kAll{kCerto, kErro,   kTema,    kTique, kParada,
                                 kVirar, kBatida, kVitoria, kZerado};

}  // namespace velmora::sound
