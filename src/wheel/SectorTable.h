#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora {

// Wheel angles are kept in millionths of a degree: every throw (a whole swipe distance
// times 0.022), every slow-down step (0.05) and every sector bound is a whole number of
// them, so a spin lands exactly where the decimal arithmetic of the wheel says it does.
using MicroDegrees = std::int64_t;
inline constexpr MicroDegrees kMicroPerDegree = 1'000'000;

constexpr MicroDegrees degrees(double d) {
    return static_cast<MicroDegrees>(d * static_cast<double>(kMicroPerDegree) +
                                     (d < 0 ? -0.5 : 0.5));
}

// One band of the wheel. The bounds are stop positions (the angle over 24) written in
// hundredths, as the wheel's makers gave them; a stop position of 0.58 is 58.
struct Sector {
    int from;  // hundredths of a stop position
    int to;    // hundredths; the last band has no upper bound
    int value;
};

inline constexpr std::array<Sector, 24> kSectors{{
    {0, 58, 400},       {58, 113, 700},     {113, 174, 0},     {174, 233, 600},   {233, 288, 900},
    {288, 353, 500},    {353, 423, 100},    {423, 486, 800},   {486, 554, 0},     {554, 616, 1000},
    {616, 681, 300},    {681, 743, 500},    {743, 804, 400},   {804, 856, 600},   {856, 914, 0},
    {914, 973, 700},    {973, 1026, 300},   {1026, 1090, 100}, {1090, 1161, 900}, {1161, 1225, 200},
    {1225, 1288, -100}, {1288, 1360, 1000}, {1360, 1428, 800}, {1428, 1493, 200},
}};

// From 14.93 on (358.32 degrees and beyond) a stop counts as a stop at 0.
inline constexpr int kWrapStopHundredths = 1493;

// A stop position in hundredths, as an angle: 24 degrees per unit.
constexpr MicroDegrees boundAngle(int hundredths) {
    return static_cast<MicroDegrees>(hundredths) * 24 * kMicroPerDegree / 100;
}

// The stop angle the lookup really uses: angles at or past the wrap bound count as 0.
MicroDegrees lookupAngle(MicroDegrees stopAngle);

// The value of the first band whose closed interval holds the stop; on a bound shared by
// two bands the earlier band wins. Takes the angle after lookupAngle.
int sectorValueAt(MicroDegrees stopAngle);

// The band (0 to 23) whose value sectorValueAt gives, by the same rule.
std::size_t sectorIndexAt(MicroDegrees stopAngle);

// The band as it is drawn, in degrees of the unturned wheel: band 1 begins where the lookup
// folds a stop back to it, at 358.32 degrees (so from -1.68), and band 24 ends there.
double bandStartDegrees(std::size_t band);
double bandEndDegrees(std::size_t band);

// How many pegs pass the pointer while the wheel turns from one angle to a later one. A
// peg stands at the start of every band as drawn; the angles may run past a full turn.
int pegsPassed(MicroDegrees from, MicroDegrees to);

// What a wheel at rest at this angle pays: the wrap rule, then the band.
inline int valueAtRest(MicroDegrees angle) {
    return sectorValueAt(lookupAngle(angle));
}

}  // namespace velmora
