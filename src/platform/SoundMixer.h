#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

// What a channel holds when a new sound asks for one.
struct ChannelUse {
    bool busy = false;
    int priority = 0;
    long long order = 0;  // when its sound started: smaller is older
};

// The channel a new sound of this priority takes: a free one, else the one of a lower
// priority that has played longest; -1 when every channel holds an equal or higher one.
int chooseChannel(std::span<const ChannelUse> channels, int priority);

// The game's sounds mixed into one mono 16-bit stream, on a few channels. A new sound takes
// a free channel; when all are busy it takes the one of a lower priority that has played
// longest, and it is dropped only when every channel holds an equal or higher priority.
//
// Not locked: the audio back end calls mix() from its own thread and holds its device lock
// around every other call.
class SoundMixer {
  public:
    explicit SoundMixer(int channels);

    // The channel that plays the sound, or -1 when it was dropped. The samples are not
    // copied: they must stay while the sound plays.
    int play(std::span<const std::int16_t> samples, int priority, bool loop);
    void stopAll();
    bool playing(int channel) const;

    // Writes the next out.size() samples of the mix, clipped to 16 bits; a sound played to
    // its end frees its channel, a looping one starts again.
    void mix(std::span<std::int16_t> out);

  private:
    struct Channel {
        std::span<const std::int16_t> samples;
        std::size_t at = 0;
        bool loop = false;
        int priority = 0;
        long long order = 0;
        bool busy() const { return !samples.empty(); }
    };
    std::vector<Channel> channels_;
    std::vector<std::int32_t> sum_;
    long long plays_ = 0;
};

}  // namespace velmora
