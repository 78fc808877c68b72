/*
 * Turns the command line into an Options value in one pass from left to right. parseOptions sets
 * the plain switches itself and hands each option that takes a value to applyValue, which checks
 * and stores it. The first problem ends the pass as an OptionError, so a caller never sees
 * half-read options. An option given twice keeps its later value.
 */
#include "app/Options.h"

#include <charconv>

namespace velmora {

namespace {

using Result = std::variant<Options, OptionError>;

// from_chars stops at the first character it cannot use, so the test on p is what refuses "12a",
// which would otherwise pass as 12. A sign or a leading space is refused as well, and so is a
// number too large for 64 bits. out may have changed even when the result is false.
bool parseSeed(const std::string& s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Returns the message of a refused value, or nothing when it was stored. The names tested here
// must match the list in parseOptions: one added only there would have its value read and dropped
// without a word.
std::optional<std::string> applyValue(Options& o, const std::string& option, const std::string& v) {
    if (option == "--data-dir") {
        if (v.empty()) return "--data-dir needs a folder";
        o.run.dataDir = v;
        o.dataDirGiven = true;
    } else if (option == "--seed") {
        if (!parseSeed(v, o.run.seed)) return "--seed needs a whole number, not \"" + v + "\"";
    } else if (option == "--platform") {
        if (v == "android")
            o.run.platform = HeadlessPlatform::Android;
        else if (v == "ios")
            o.run.platform = HeadlessPlatform::Ios;
        else if (v == "desktop")
            o.run.platform = HeadlessPlatform::Desktop;
        else
            return "--platform takes android, ios or desktop, not \"" + v + "\"";
    } else if (option == "--network") {
        // Both words are checked before the assignment, which on its own would take a misspelt
        // "onn" as off. The two-way options below follow the same pattern.
        if (v != "on" && v != "off") return "--network takes on or off, not \"" + v + "\"";
        o.run.network = v == "on";
    } else if (option == "--throws") {
        if (v != "rules" && v != "random")
            return "--throws takes rules or random, not \"" + v + "\"";
        o.run.randomThrows = v == "random";
    } else if (option == "--games-service") {
        if (v != "play-games" && v != "none")
            return "--games-service takes play-games or none, not \"" + v + "\"";
        o.run.gamesService = v == "play-games";
    } else if (option == "--headless") {
        // Stored unchecked; even an empty value leaves script set.
        o.script = v;
    }
    return std::nullopt;
}

}  // namespace

const char* usageText() {
    return "usage: velmora [options]                    play in a window\n"
           "       velmora --headless SCRIPT [options]  play SCRIPT without a window (- reads "
           "stdin)\n"
           "options:\n"
           "  --data-dir DIR             folder of the settings file and the score table\n"
           "  --seed N                   headless: source of the fresh seeds (default 1)\n"
           "  --platform android|ios|desktop  headless: what the platform reports (default "
           "android)\n"
           "  --network on|off           headless: is the network connected (default on)\n"
           "  --signed-in                headless: Play Games starts signed in\n"
           "  --games-service play-games|none  headless: none plays without a games service, as "
           "a window does (default play-games)\n"
           "  --throws rules|random      headless: random gives every throw of the wheel its own "
           "factor, as a window does (default rules)\n"
           "  --keep-game                headless: keep the game in progress in the data folder\n"
           "                             and offer it at the next start, as the window does\n"
           "  --help, --version\n";
}

Result parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The pass goes on after this, so an unknown option later on the line is still an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--signed-in") {
            o.run.signedIn = true;
        } else if (a == "--keep-game") {
            o.run.keepGame = true;
        } else if (a == "--headless" || a == "--data-dir" || a == "--seed" || a == "--platform" ||
                   a == "--network" || a == "--throws" || a == "--games-service") {
            // Whatever comes next is the value, even if it looks like an option: "--seed --help"
            // fails as a bad seed and does not set help.
            if (i + 1 >= args.size()) return OptionError{a + " needs a value"};
            // The increment steps over the value, so the loop does not read it as an option of its
            // own.
            if (auto problem = applyValue(o, a, args[++i])) return OptionError{*problem};
        } else {
            return OptionError{"unknown option \"" + a + "\""};
        }
    }
    return o;
}

}  // namespace velmora
