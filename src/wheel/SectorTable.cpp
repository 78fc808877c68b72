/*
 * Maps wheel angles to the bands of kSectors, for paying and for drawing. A stop goes through
 * lookupAngle and then sectorIndexAt; the drawn bounds and the pegs put band 1's start at the same
 * fold, so the picture agrees with the value paid.
 */
#include "wheel/SectorTable.h"

namespace velmora {

MicroDegrees lookupAngle(MicroDegrees stopAngle) {
    return stopAngle >= boundAngle(kWrapStopHundredths) ? 0 : stopAngle;
}

std::size_t sectorIndexAt(MicroDegrees stopAngle) {
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const Sector& s = kSectors[i];
        const bool last = i + 1 == kSectors.size();
        // Both bounds are inclusive, so the upward scan settles ties: 13.92 degrees ends band 1
        // and starts band 2, and band 1 wins.
        if (stopAngle >= boundAngle(s.from) && (last || stopAngle <= boundAngle(s.to))) return i;
    }
    // Only a negative angle gets here, which the wheel never reaches; band 1 is the safe read.
    return 0;
}

int sectorValueAt(MicroDegrees stopAngle) {
    return kSectors[sectorIndexAt(stopAngle)].value;
}

namespace {

double inDegrees(MicroDegrees a) {
    return static_cast<double>(a) / static_cast<double>(kMicroPerDegree);
}

MicroDegrees pegAngle(std::size_t band) {
    return band == 0 ? boundAngle(kWrapStopHundredths) : boundAngle(kSectors[band].from);
}

// Whole turns, rounded down, that lie between a peg and an angle.
long long turnsPast(MicroDegrees angle, MicroDegrees peg) {
    constexpr MicroDegrees turn = 360 * kMicroPerDegree;
    const MicroDegrees d = angle - peg;
    // Integer division truncates towards zero, so a negative distance is rounded down by hand: 10
    // degrees is -1 turns past a peg at 13.92, and 14 degrees is 0.
    return d >= 0 ? d / turn : -((-d + turn - 1) / turn);
}

}  // namespace

double bandStartDegrees(std::size_t band) {
    return band == 0 ? inDegrees(boundAngle(kWrapStopHundredths)) - 360
                     : inDegrees(boundAngle(kSectors[band].from));
}

double bandEndDegrees(std::size_t band) {
    return band + 1 == kSectors.size() ? inDegrees(boundAngle(kWrapStopHundredths))
                                       : inDegrees(boundAngle(kSectors[band].to));
}

int pegsPassed(MicroDegrees from, MicroDegrees to) {
    if (to <= from) return 0;
    long long n = 0;
    for (std::size_t band = 0; band < kSectors.size(); ++band) {
        // Counts a peg standing at to but not one at from, so back-to-back steps do not count it
        // twice.
        n += turnsPast(to, pegAngle(band)) - turnsPast(from, pegAngle(band));
    }
    return static_cast<int>(n);
}

}  // namespace velmora
