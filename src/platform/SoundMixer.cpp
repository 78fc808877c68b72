/*
 * Keeps sounds on a fixed set of channels and sums them into one stream. play() has chooseChannel
 * pick a place and stores a view of the samples there; each mix() then moves the busy channels on
 * by up to one buffer. A channel is busy while its view is non-empty, so resetting it to {} frees
 * it.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace velmora {

SoundMixer::SoundMixer(int channels) : channels_(static_cast<std::size_t>(std::max(1, channels))) {}

int chooseChannel(std::span<const ChannelUse> channels, int priority) {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!channels[i].busy) return static_cast<int>(i);
    }
    int chosen = -1;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const ChannelUse& c = channels[i];
        // With priorities 1, 1, 2 and orders 5, 3, 1, a new sound of priority 2 takes the second
        // channel.
        if (c.priority < priority &&
            (chosen < 0 || c.order < channels[static_cast<std::size_t>(chosen)].order)) {
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

int SoundMixer::play(std::span<const std::int16_t> samples, int priority, bool loop) {
    if (samples.empty()) return -1;
    std::vector<ChannelUse> uses;
    for (const Channel& c : channels_) uses.push_back({c.busy(), c.priority, c.order});
    const int chosen = chooseChannel(uses, priority);
    if (chosen < 0) return -1;
    channels_[static_cast<std::size_t>(chosen)] = {samples, 0, loop, priority, ++plays_};
    return chosen;
}

void SoundMixer::stopAll() {
    for (Channel& c : channels_) c = {};
}

bool SoundMixer::playing(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) &&
           channels_[static_cast<std::size_t>(channel)].busy();
}

void SoundMixer::mix(std::span<std::int16_t> out) {
    // Clipping waits for the full 32-bit sum: 30000 + 10000 - 15000 gives 25000, where clipping at
    // each step would give 17767.
    sum_.assign(out.size(), 0);
    for (Channel& c : channels_) {
        std::size_t written = 0;
        // A loop of 300 samples fills a buffer of 1000 as 300, 300, 300, 100, and the next call
        // goes on from 100.
        while (c.busy() && written < out.size()) {
            const std::size_t n = std::min(out.size() - written, c.samples.size() - c.at);
            for (std::size_t i = 0; i < n; ++i) sum_[written + i] += c.samples[c.at + i];
            written += n;
            c.at += n;
            if (c.at == c.samples.size()) {
                if (c.loop) {
                    c.at = 0;
                } else {
                    c = {};
                }
            }
        }
    }
    constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], lo, hi));
    }
}

}  // namespace velmora
