#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace velmora::soak {

struct SoakOptions {
    long long games = 100;
    std::uint64_t seed = 1;
    // Draw one frame in this many off-screen, as the window would; 0 draws none.
    int drawEvery = 0;
    // One drawn frame in this many is also drawn whole and must look the same as the one
    // drawn in parts; 0 compares none.
    int compareEvery = 1;
    // The data folder; empty for a fresh one of our own, removed at the end.
    std::string dataDir;
};

// What a soak did, for the figures it prints.
struct SoakFigures {
    long long games = 0, onePlayer = 0, twoPlayers = 0;
    long long frames = 0, drawn = 0, compared = 0;
    long long rounds = 0, highestRound = 0;
    long long swipes = 0, keys = 0, answerAll = 0, stops = 0, sounds = 0;
    long long names = 0, hostileNames = 0, saves = 0, restarts = 0, pokes = 0;
};

// Plays whole games at random on the real game, headless and in-process, checking the
// game's invariants after every frame and the data files after every game. Prints the
// figures on out, a broken promise on err; the exit status: 0 when all held, 1 otherwise.
int runSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velmora::soak
