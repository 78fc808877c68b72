// Where the wheel stops when every throw carries its own factor, as in a window (headless
// with --throws random): over many throws from where the wheel last rested, each band's
// share of the stops beside its share of the wheel, for strong swipes and for swipes of
// every length; and over many new games of strong swipes, how many different runs of first
// results they give, beside the rules' own throw, which gives one.
//
// The real game plays every throw: its menu, its wheel screen, its outcomes. A value opens
// the board, which these figures skip: the game is sent straight back to the wheel, which
// rests where it stopped, as it does after a letter.
//
// usage: velmora_wheel_odds [THROWS [GAMES]]     (20000 and 100 when not given)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "wheel/Roda.h"
#include "wheel/SectorTable.h"

namespace velmora::bench {
namespace {

struct Stop {
    std::size_t band = 0;
    int value = 0;
};

// One program start with its seed, played to the wheel screen of a one-player game with
// the sound switched off (no pause after a loss to wait for).
class WheelPlayer {
  public:
    WheelPlayer(const std::string& dataDir, std::uint64_t seed, bool randomThrows)
        : game_(options(dataDir, seed, randomThrows)) {
        game_.frames(2);
        game_.click("Som");
        game_.click("BtnJogar");
        game_.until("jogadores");
        game_.answer("Ana");
        game_.click("Btn1Jogador");
        game_.until("jogo");
        game_.frames(1);
    }

    // A right-to-left swipe of this length, run to the stop, then back on the wheel screen.
    Stop throwOnce(int distance) {
        auto* roda = dynamic_cast<Roda*>(game_.stage().find("Roda"));
        if (!roda) {
            std::fprintf(stderr, "no wheel on %s\n", game_.stage().screen().c_str());
            std::exit(1);
        }
        std::optional<Stop> stop;
        auto outcome = roda->onResult;
        roda->onResult = [roda, &stop, outcome](int value) {
            stop = Stop{sectorIndexAt(*roda->spin().stopAngle), value};
            outcome(value);
        };
        game_.swipe(1200, 1200 - distance);
        for (int i = 0; i < 1000 && !stop; ++i) game_.frames(1);
        if (!stop) {
            std::fprintf(stderr, "the wheel never stopped\n");
            std::exit(1);
        }
        // A loss keeps the screen and its wheel: the wheel gets its own listener back, so the
        // next throw does not call this one's, whose stop is gone.
        if (game_.stage().screen() == "jogo") roda->onResult = outcome;
        game_.frames(1);
        if (game_.stage().screen() != "jogo") {
            game_.stage().gotoScreen("jogo");
            game_.frames(1);
        }
        return *stop;
    }

  private:
    static HeadlessOptions options(const std::string& dataDir, std::uint64_t seed, bool random) {
        HeadlessOptions o;
        o.dataDir = dataDir;
        o.seed = seed;
        o.randomThrows = random;
        return o;
    }
    Game game_;
};

constexpr int kStrong = 1000;  // clamped to 800, as every swipe of 800 or more

void shares(const std::string& what, const std::vector<Stop>& stops) {
    std::vector<int> count(24, 0);
    for (const Stop& s : stops) ++count[s.band];
    std::printf("\n%s, %zu throws\n\n", what.c_str(), stops.size());
    std::printf("| band | value | share of the wheel | share of the stops | ratio |\n");
    std::printf("|---|---|---|---|---|\n");
    for (std::size_t b = 0; b < 24; ++b) {
        const double wheel = (bandEndDegrees(b) - bandStartDegrees(b)) / 360;
        const double got = static_cast<double>(count[b]) / static_cast<double>(stops.size());
        std::printf("| %zu | %d | %.2f %% | %.2f %% | %.2f |\n", b + 1, kSectors[b].value,
                    100 * wheel, 100 * got, got / wheel);
    }
    std::map<int, int> byValue;
    for (const Stop& s : stops) ++byValue[s.value];
    std::printf("\nby value:");
    for (const auto& [value, n] : byValue) {
        std::printf(" %d %.2f %%;", value,
                    100.0 * static_cast<double>(n) / static_cast<double>(stops.size()));
    }
    std::printf("\n");
}

std::set<std::vector<int>> openings(const std::string& dataDir, int games, bool randomThrows) {
    std::set<std::vector<int>> seen;
    for (int g = 1; g <= games; ++g) {
        WheelPlayer player(dataDir, static_cast<std::uint64_t>(g), randomThrows);
        std::vector<int> results;
        for (int i = 0; i < 5; ++i) results.push_back(player.throwOnce(kStrong).value);
        seen.insert(results);
    }
    return seen;
}

std::string joined(const std::vector<int>& values) {
    std::string out;
    for (const int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

}  // namespace
}  // namespace velmora::bench

int main(int argc, char** argv) {
    using namespace velmora::bench;
    const int throws = argc > 1 ? std::atoi(argv[1]) : 20'000;
    const int games = argc > 2 ? std::atoi(argv[2]) : 100;
    const auto dir = std::filesystem::temp_directory_path() / "velmora-wheel-odds";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    WheelPlayer strong(dir.string(), 1, true);
    std::vector<Stop> strongStops;
    for (int i = 0; i < throws; ++i) strongStops.push_back(strong.throwOnce(kStrong));
    shares("Strong swipes (800 units or more)", strongStops);

    // The swipes' lengths come from a stream of the tool's own, the same at every run.
    std::mt19937 lengths(2026);
    std::uniform_int_distribution<int> length(350, 1100);
    WheelPlayer mixed(dir.string(), 2, true);
    std::vector<Stop> mixedStops;
    for (int i = 0; i < throws; ++i) mixedStops.push_back(mixed.throwOnce(length(lengths)));
    shares("Mixed swipes, 350 to 1100 units", mixedStops);

    const auto varied = openings(dir.string(), games, true);
    const auto rules = openings(dir.string(), games, false);
    std::printf(
        "\nfirst five results of %d new games of strong swipes: %zu different with "
        "--throws random; %zu with the rules' throw (%s)\n",
        games, varied.size(), rules.size(), joined(*rules.begin()).c_str());
    std::filesystem::remove_all(dir);
    return 0;
}
