// velmora_soak: whole games of random play on the real game, headless, checked after every
// frame. See SoakPlayer.h.
//
//   velmora_soak [--games N] [--seed N] [--draw-every N] [--compare-every N] [--data-dir DIR]
#include <stdlib.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "SoakPlayer.h"

namespace {

// The whole text must be a number that fits T: "12x", an empty text and a value out of range all
// fail. from_chars() takes no leading blanks or plus sign, and no minus for the unsigned seed.
template <typename T>
bool number(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Returns 2 so that a bad command line can be told from a failed soak, which exits with 1.
int usage(const std::string& problem) {
    std::cerr << "velmora_soak: " << problem
              << "\nusage: velmora_soak [--games N] [--seed N] [--draw-every N] [--compare-every "
                 "N] [--data-dir DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Off-screen drawing and sound need no device.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    velmora::soak::SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : "";
        // An option given last without a value starts as false, and the && chains below then skip
        // the parsing and end in the usage message. --help needs no value, as it returns before ok
        // is looked at.
        bool ok = hasValue;
        if (arg == "--games") {
            ok = ok && number(value, options.games) && options.games >= 0;
        } else if (arg == "--seed") {
            ok = ok && number(value, options.seed);
        } else if (arg == "--draw-every") {
            ok = ok && number(value, options.drawEvery) && options.drawEvery >= 0;
        } else if (arg == "--compare-every") {
            ok = ok && number(value, options.compareEvery) && options.compareEvery >= 0;
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (arg == "--help") {
            std::cout << "velmora_soak [--games N] [--seed N] [--draw-every N] [--compare-every N] "
                         "[--data-dir DIR]\n"
                         "plays whole games at random and checks the game after every frame\n";
            return 0;
        } else {
            return usage("unknown option " + std::string(arg));
        }
        if (!ok) return usage("bad value for " + std::string(arg));
        // Steps over the value just used, so "--seed 7" takes two arguments and the 7 is not read
        // as an option.
        ++i;
    }
    return velmora::soak::runSoak(options, std::cout, std::cerr);
}
