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
             double decay, bool wrap, int harmonics = 3, double attackSec = 0.01) {
    const auto n = static_cast<long>(lengthSec * kSoundRate);
    const auto start = static_cast<long>(startSec * kSoundRate);
    const auto size = static_cast<long>(mix.size());
    const double attack = std::max(1.0, attackSec * kSoundRate);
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

// A tone whose pitch glides from one frequency to another, with a quick attack and a
// decay; the phase runs on, so the glide has no clicks.
void addGlide(std::vector<double>& mix, double startSec, double lengthSec, double fromHz,
              double toHz, double gain, double decay, int harmonics = 2) {
    const auto n = static_cast<long>(lengthSec * kSoundRate);
    const auto start = static_cast<long>(startSec * kSoundRate);
    const double attack = 0.004 * kSoundRate;
    double phase = 0;
    for (long i = 0; i < n && start + i < static_cast<long>(mix.size()); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double along = static_cast<double>(i) / static_cast<double>(n);
        // Even steps of pitch, as the ear hears them.
        phase += kTwoPi * fromHz * std::pow(toHz / fromHz, along) / kSoundRate;
        const double envelope = std::min(1.0, static_cast<double>(i) / attack) *
                                std::exp(-decay * t) *
                                std::min(1.0, static_cast<double>(n - i) / attack);
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / (h * h);
        mix[static_cast<std::size_t>(start + i)] += gain * envelope * v;
    }
}

// Samples at a peak of level times full scale: the rules' sounds stand at 0.8, the
// feedback under them.
std::vector<std::int16_t> toSamples(const std::vector<double>& mix, double level = 0.8) {
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double scale = level * 32767 / std::max(1.0, peak);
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

// A peg knocking the pointer's flap: a few milliseconds, bright and dry, so that a fast
// wheel rattles and a slow one clicks.
std::vector<std::int16_t> tick() {
    std::vector<double> mix(static_cast<std::size_t>(0.035 * kSoundRate));
    addNote(mix, 0, 0.035, 2200, 0.5, 140, false, 1, 0.0005);
    addNote(mix, 0, 0.035, 3300, 0.3, 190, false, 1, 0.0005);
    addNote(mix, 0, 0.035, 700, 0.4, 90, false, 2, 0.0005);
    return toSamples(mix, 0.3);
}

// The wheel coming to rest: a soft wooden thunk under a small bell.
std::vector<std::int16_t> stopSound() {
    std::vector<double> mix(static_cast<std::size_t>(0.45 * kSoundRate));
    addNote(mix, 0, 0.12, 180, 0.6, 30, false, 3, 0.002);
    addNote(mix, 0.02, 0.42, noteHz(15), 0.35, 8, false, 2, 0.003);  // C6
    addNote(mix, 0.02, 0.42, noteHz(22), 0.15, 9, false, 1, 0.003);  // G6
    return toSamples(mix, 0.5);
}

// A tile turning over: a quick upward flick.
std::vector<std::int16_t> flip() {
    std::vector<double> mix(static_cast<std::size_t>(0.07 * kSoundRate));
    addGlide(mix, 0, 0.07, 520, 1250, 0.6, 30);
    return toSamples(mix, 0.35);
}

// A missed letter's key knocked back: a low, short thud under the rules' buzz.
std::vector<std::int16_t> knock() {
    std::vector<double> mix(static_cast<std::size_t>(0.16 * kSoundRate));
    addNote(mix, 0, 0.16, 130, 0.6, 28, false, 4, 0.002);
    addNote(mix, 0, 0.10, 85, 0.5, 35, false, 2, 0.002);
    return toSamples(mix, 0.45);
}

// A board solved: a rising arpeggio that rings out.
std::vector<std::int16_t> fanfare() {
    std::vector<double> mix(static_cast<std::size_t>(1.0 * kSoundRate));
    const int steps[] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        const double at = 0.075 * i;
        addNote(mix, at, 1.0 - at, noteHz(steps[i]), 0.45, 3.5, false, 3, 0.004);
    }
    return toSamples(mix, 0.55);
}

// A score wiped out: a sliding fall, the sound of something emptying.
std::vector<std::int16_t> wipe() {
    std::vector<double> mix(static_cast<std::size_t>(0.7 * kSoundRate));
    addGlide(mix, 0, 0.7, 440, 110, 0.7, 2.5, 4);
    return toSamples(mix, 0.5);
}

}  // namespace

std::vector<std::int16_t> synthesizeSound(const std::string& sound) {
    if (sound == sound::kCerto) return chime();
    if (sound == sound::kErro) return buzz();
    if (sound == sound::kTema) return theme();
    if (sound == sound::kTique) return tick();
    if (sound == sound::kParada) return stopSound();
    if (sound == sound::kVirar) return flip();
    if (sound == sound::kBatida) return knock();
    if (sound == sound::kVitoria) return fanfare();
    if (sound == sound::kZerado) return wipe();
    return {};
}

std::vector<std::string> soundNames() {
    return {sound::kAll.begin(), sound::kAll.end()};
}

}  // namespace velmora
