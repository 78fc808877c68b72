// The game's own sounds: their lengths, and a theme that loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/SoundArt.h"

namespace velmora {
namespace {

double seconds(const std::vector<std::int16_t>& s) {
    return static_cast<double>(s.size()) / kSoundRate;
}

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
    const int seam = std::abs(theme.front() - theme.back());
    EXPECT_LE(seam, largestStep(theme));
}

TEST(SoundArt, NothingClipsAtFullScale) {
    for (const std::string& name : soundNames()) {
        for (auto v : synthesizeSound(name))
            ASSERT_LT(std::abs(static_cast<int>(v)), 32767) << name;
    }
}

int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (auto v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// The feedback rides under the rules' sounds: short, and quieter than the chime and the
// buzz that say whether a letter was right.
TEST(SoundArt, FeedbackSoundsAreShortAndQuieterThanTheRulesOwn) {
    const int rules =
        std::min(peak(synthesizeSound("snd_certo")), peak(synthesizeSound("snd_erro")));
    for (const char* name : {sound::kTique, sound::kParada, sound::kVirar, sound::kBatida,
                             sound::kVitoria, sound::kZerado}) {
        const auto samples = synthesizeSound(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(seconds(samples), 1.0) << name;
        EXPECT_LT(peak(samples), rules) << name;
    }
    // A tick must be over before the next peg passes at the fastest throw, one a frame.
    EXPECT_LT(seconds(synthesizeSound(sound::kTique)), 1.0 / 60 * 3);
}

}  // namespace
}  // namespace velmora
