#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Effects.h"

namespace velmora {

inline constexpr int kSoundRate = 44100;

// The game's sounds, made by code: mono 16-bit samples at kSoundRate.
// snd_certo: a short bright chime; snd_erro: a short low buzz; snd_tema: a 16-second
// theme whose last sample runs into its first, so it loops without a click. The feedback's
// sounds are short and quieter than these.
// An unknown name gives no samples.
std::vector<std::int16_t> synthesizeSound(const std::string& sound);
// Every sound of the game, by name.
std::vector<std::string> soundNames();

}  // namespace velmora
