/*
 * Checks how sounds share a fixed number of channels, which samples come out, and when the audio
 * device opens. The mixer tests need no device: they start sounds with play, pull buffers out by
 * hand through mix and compare them sample by sample. A sound moves on only as buffers are mixed,
 * so its channel stays taken until it has been mixed to its end. The last test goes through SDL's
 * audio instead, with a maker that supplies samples by name, and looks at the device's state
 * rather than its output.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/SoundMixer.h"
#include "platform/sdl/SdlAudio.h"

namespace velmora {
namespace {

using Samples = std::vector<std::int16_t>;

std::vector<std::int16_t> mixed(SoundMixer& m, std::size_t n) {
    std::vector<std::int16_t> out(n, 7777);  // anything left unwritten would show
    m.mix(out);
    return out;
}

TEST(SoundMixer, ChannelsGoToFreeOnesThenToTheOldestLowerPriority) {
    struct Play {
        int priority;
        int expected;  // channel, or -1 for dropped
    };
    struct Case {
        const char* what;
        std::vector<Play> plays;
    };
    // In the fifth case the channels hold priorities 3, 1 and 3: the first 5 takes channel 0,
    // which started first, although channel 1 has the lowest priority. In the last, the second 5
    // finds 9, 5 and 9, none of them lower, and is dropped.
    const std::vector<Case> cases = {
        {"free channels first, in order", {{5, 0}, {5, 1}, {5, 2}}},
        {"full: an equal priority is dropped", {{5, 0}, {5, 1}, {5, 2}, {5, -1}}},
        {"full: a lower priority is dropped", {{5, 0}, {5, 1}, {5, 2}, {1, -1}}},
        {"full: a higher one takes the oldest lower", {{1, 0}, {1, 1}, {1, 2}, {9, 0}, {9, 1}}},
        {"the oldest lower, not the lowest", {{3, 0}, {1, 1}, {3, 2}, {5, 0}, {5, 1}, {5, 2}}},
        {"never a channel of a higher priority", {{9, 0}, {2, 1}, {9, 2}, {5, 1}, {5, -1}}},
    };
    const Samples sound(50000, 100);
    for (const Case& c : cases) {
        SoundMixer m(3);
        for (std::size_t i = 0; i < c.plays.size(); ++i) {
            EXPECT_EQ(m.play(sound, c.plays[i].priority, false), c.plays[i].expected)
                << c.what << ", play " << i;
        }
    }
}

TEST(SoundMixer, ASoundPlaysOnceToItsEndAndFreesItsChannel) {
    SoundMixer m(1);
    const Samples sound{1, 2, 3, 4, 5};
    ASSERT_EQ(m.play(sound, 1, false), 0);
    EXPECT_EQ(mixed(m, 3), (Samples{1, 2, 3}));
    EXPECT_TRUE(m.playing(0));
    // Two samples are left for a buffer of four: the rest is silence, and the channel is free
    // after this same mix.
    EXPECT_EQ(mixed(m, 4), (Samples{4, 5, 0, 0}));
    EXPECT_FALSE(m.playing(0));
    // The freed channel takes any priority again.
    EXPECT_EQ(m.play(sound, 0, false), 0);
}

TEST(SoundMixer, ALoopRunsOnAcrossBuffers) {
    SoundMixer m(2);
    const Samples theme{10, 20, 30};
    ASSERT_EQ(m.play(theme, 10, true), 0);
    // Two whole rounds and one sample more, so the next buffer has to start at 20.
    EXPECT_EQ(mixed(m, 7), (Samples{10, 20, 30, 10, 20, 30, 10}));
    EXPECT_EQ(mixed(m, 4), (Samples{20, 30, 10, 20}));
    EXPECT_TRUE(m.playing(0));
    m.stopAll();
    EXPECT_FALSE(m.playing(0));
    EXPECT_EQ(mixed(m, 3), (Samples{0, 0, 0}));
}

TEST(SoundMixer, SoundsAddUpAndClipAtSixteenBits) {
    SoundMixer m(3);
    const Samples loud{30000, -30000, 1000};
    const Samples louder{10000, -10000, -3000};
    m.play(loud, 1, false);
    m.play(louder, 1, false);
    // 30000 + 10000 is 40000, held at 32767 where wrapping would give -25536; 1000 - 3000 fits and
    // stays -2000.
    EXPECT_EQ(mixed(m, 4), (Samples{32767, -32768, -2000, 0}));
}

TEST(SoundMixer, NothingToPlayTakesNoChannel) {
    SoundMixer m(1);
    EXPECT_EQ(m.play(Samples{}, 5, true), -1);
    EXPECT_FALSE(m.playing(0));
    EXPECT_EQ(mixed(m, 2), (Samples{0, 0}));
    // Numbers outside the mixer's one channel, including the -1 that play returns for a dropped
    // sound, count as not playing.
    EXPECT_FALSE(m.playing(-1));
    EXPECT_FALSE(m.playing(1));
}

// The audio device opens with the first sound, and opens paused when the game is in the
// background; a sound that cannot be made opens nothing.
TEST(SdlAudio, TheDeviceOpensAtTheFirstSoundInTheStateTheGameIsIn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    int made = 0;
    auto maker = [&made](const std::string& name) {
        ++made;
        return name == "silence" ? Samples{} : Samples(4410, 1000);
    };
    {
        SdlAudio audio(maker);
        EXPECT_FALSE(audio.ok());
        audio.stopAll();  // nothing to stop, nothing opened
        audio.play("silence", 1, false);
        EXPECT_FALSE(audio.ok());
        audio.play("snd_certo", 20, false);
        EXPECT_TRUE(audio.ok());
        // On a machine with SDL_mixer (every machine that builds the game), through it.
        EXPECT_TRUE(audio.throughMixer());
        audio.play("snd_certo", 20, false);
        EXPECT_EQ(made, 2);  // each sound is made once
    }
    {
        SdlAudio audio(maker);
        // Paused before any device exists: the pause must be remembered and applied when the first
        // sound opens it.
        audio.pause();
        audio.play("snd_erro", 20, false);
        ASSERT_TRUE(audio.ok());
        EXPECT_TRUE(audio.paused());
        audio.resume();
        EXPECT_FALSE(audio.paused());
    }
    // Comes after both blocks, so each SdlAudio is destroyed while SDL's audio is still up.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace velmora
