/*
 * Starts and stops SDL with its font library, and wires the services, session and loop of one
 * window game together over the parts the caller passes in.
 */
#include "app/WindowStart.h"

#include <SDL_ttf.h>

#include <chrono>

#include "art/SoundArt.h"
#include "screens/Nomes.h"

namespace velmora {

// A failed SDL_Init skips TTF_Init, and a failure of either leaves ok_ false.
SdlLibraries::SdlLibraries(std::initializer_list<Hint> hints, Uint32 moreSystems) {
    for (const auto& [name, value] : hints) SDL_SetHint(name, value);
    // Joystick and game-controller start-up can stall for seconds; the game uses neither.
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | moreSystems) == 0 &&
          TTF_Init() == 0;
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    SDL_Quit();
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                      std::chrono::system_clock::now().time_since_epoch().count());
}

std::string keptInField(const std::string& typed) {
    return keptNome(typed);
}

// Members are built in the header's order, so services finds what it gathers already there;
// destruction runs backwards, so the loop's last waitForWork still has its session and dialogs.
WindowGame::WindowGame(SdlWindow& window, std::uint64_t seed, SettingsStore& settings,
                       ScoreTable& scores, Device& device, TextEntry& entry, GameKeeper* keeper)
    : audio(synthesizeSound),
      random(seed),
      throws(throwStreamSeed(seed)),
      services{dialogs,
               audio,
               random,
               settings,
               scores,
               device,
               playGames,
               adverts,
               analytics,
               throws,
               keeper ? *keeper : noKeeper},
      session(services),
      loop(window, audio, session, entry) {}

}  // namespace velmora
