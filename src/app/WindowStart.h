#pragma once

// What every front end that plays the game in an SDL window starts it with, on a desktop, in
// a page, in the window benchmark and in the window's tests: SDL itself, a seed, the name
// field's rule, and the game put together over the files, device and text field that the
// platform gives.

#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/WindowLoop.h"
#include "platform/Absent.h"
#include "platform/Dialogs.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/ThrowStreams.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

// SDL and its font library, started for a window and stopped again when this goes. The
// hints are set first, since SDL reads some of them only as it starts.
class SdlLibraries {
  public:
    using Hint = std::pair<const char*, const char*>;
    explicit SdlLibraries(std::initializer_list<Hint> hints, Uint32 moreSystems = 0);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// A seed that differs from one start of the program to the next.
std::uint64_t clockSeed();

// What the prompt's field may hold: a name as the game keeps it (keptNome). Blanks stay while
// they are typed; the players screen then counts a name of blanks as none.
std::string keptInField(const std::string& typed);

// The game in a window: the services that no window platform has of its own, the session
// and the loop that runs it, over the files, device and text field the platform brings.
struct WindowGame {
    // Without a keeper the game in progress is not kept.
    WindowGame(SdlWindow& window, std::uint64_t seed, SettingsStore& settings, ScoreTable& scores,
               Device& device, TextEntry& entry, GameKeeper* keeper = nullptr);
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    SdlAudio audio;
    SeededRandom random;
    AbsentPlayGames playGames;
    AbsentAdverts adverts;
    AbsentAnalytics analytics;
    // Every throw of a window's wheel carries its own factor: a wheel a player can learn is no
    // game of chance.
    SeededRandom throws;
    AbsentKeeper noKeeper;
    Dialogs dialogs;
    Services services;
    GameSession session;
    WindowLoop loop;
};

}  // namespace velmora
