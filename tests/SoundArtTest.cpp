// The game's own sounds: their lengths, and a theme that loops without a click.
#include <gtest/gtest.h>

#include <cstdlib>

#include "art/SoundArt.h"

namespace velmora {
namespace {

double seconds(const std::vector<std::int16_t>& s) {
    return static_cast<double>(s.size()) / kSoundRate;
}

// Finds the widest jump between neighbouring samples. The subtraction is done in int, so a swing
// from -32768 to 32767 counts as 65535 and does not wrap; fewer than two samples give 0.
int largestStep(const std::vector<std::int16_t>& s) {
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundArt, EffectsAreShortAndTheThemeLastsAtLeastFifteenSeconds) {
    EXPECT_GT(seconds(synthesizeSound("snd_certo")), 0.1);
    EXPECT_LT(seconds(synthesizeSound("snd_certo")), 1.0);
    EXPECT_GT(seconds(synthesizeSound("snd_erro")), 0.1);
    EXPECT_LT(seconds(synthesizeSound("snd_erro")), 1.0);
    EXPECT_GE(seconds(synthesizeSound("snd_tema")), 15.0);
    EXPECT_TRUE(synthesizeSound("snd_nenhum").empty());
}

TEST(SoundArt, ThemeJoinsItsEndToItsStartLikeAnyOtherStep) {
    const auto theme = synthesizeSound("snd_tema");
    ASSERT_FALSE(theme.empty());
    // When the theme loops, its first sample follows its last, so this is the step heard at the
    // join.
    const int seam = std::abs(theme.front() - theme.back());
    EXPECT_LE(seam, largestStep(theme));
}

TEST(SoundArt, NothingClipsAtFullScale) {
    for (const char* name : {"snd_certo", "snd_erro", "snd_tema"}) {
        // The bound is strict on both sides: 32767, -32767 and -32768 all fail, and the first such
        // sample ends the test.
        for (auto v : synthesizeSound(name))
            ASSERT_LT(std::abs(static_cast<int>(v)), 32767) << name;
    }
}

}  // namespace
}  // namespace velmora
