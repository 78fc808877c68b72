#include "art/SoundArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds one note into a mix buffer; with wrap set, a tail past the end continues at the
// start, which is what makes a loop seamless.
void addNote(std::vector<double>& mix, double startSec, double lengthSec, double hz, double gain,
             double decay, bool wrap, int harmonics = 3) {
    const auto n = static_cast<long>(lengthSec * kSoundRate);
    const auto start = static_cast<long>(startSec * kSoundRate);
    const auto size = static_cast<long>(mix.size());
    const double attack = 0.01 * kSoundRate;
    for (long i = 0; i < n; ++i) {
        long at = start + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const double t = static_cast<double>(i) / kSoundRate;
        const double envelope = std::min(1.0, static_cast<double>(i) / attack) *
                                std::exp(-decay * t) *
                                std::min(1.0, static_cast<double>(n - i) / attack);
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTwoPi * hz * h * t) / (h * h);
        mix[static_cast<std::size_t>(at)] += gain * envelope * v;
    }
}

std::vector<std::int16_t> toSamples(const std::vector<double>& mix) {
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double scale = 0.8 * 32767 / std::max(1.0, peak);
    std::vector<std::int16_t> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [&](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
    return out;
}

std::vector<std::int16_t> chime() {
    std::vector<double> mix(static_cast<std::size_t>(0.45 * kSoundRate));
    addNote(mix, 0.00, 0.40, noteHz(19), 0.6, 7.0, false);  // E6
    addNote(mix, 0.07, 0.38, noteHz(26), 0.5, 7.0, false);  // B6
    return toSamples(mix);
}

std::vector<std::int16_t> buzz() {
    std::vector<double> mix(static_cast<std::size_t>(0.42 * kSoundRate));
    addNote(mix, 0.0, 0.40, 98.0, 0.5, 3.0, false, 9);
    addNote(mix, 0.0, 0.40, 103.0, 0.5, 3.0, false, 9);
    return toSamples(mix);
}

// Eight bars at 120 beats a minute over I-vi-IV-V in C, melody on top.
std::vector<std::int16_t> theme() {
    constexpr double beat = 0.5;
    constexpr int bars = 8;
    std::vector<double> mix(static_cast<std::size_t>(bars * 4 * beat * kSoundRate));
    const int roots[] = {-21, -24, -28, -26};  // C3, A2, F2, G2
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    const int melody[bars][4] = {{15, 19, 22, 19}, {12, 15, 19, 15}, {8, 12, 15, 17},
                                 {14, 17, 19, 22}, {22, 19, 15, 19}, {19, 15, 12, 15},
                                 {17, 15, 12, 8},  {14, 12, 10, 14}};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        addNote(mix, t0, 4 * beat, noteHz(roots[c]), 0.35, 0.8, true);
        for (int b = 0; b < 4; ++b) {
            for (int tone : chords[c])
                addNote(mix, t0 + b * beat, beat, noteHz(tone), 0.07, 2.0, true);
            addNote(mix, t0 + b * beat, beat * 0.95, noteHz(melody[bar][b] - 12), 0.28, 3.0, true);
        }
    }
    return toSamples(mix);
}

}  // namespace

std::vector<std::int16_t> synthesizeSound(const std::string& sound) {
    if (sound == "snd_certo") return chime();
    if (sound == "snd_erro") return buzz();
    if (sound == "snd_tema") return theme();
    return {};
}

}  // namespace velmora
