#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace ovantis::test {

// What the audio sinks of this process render, buffer by buffer: a sink made from
// SinkDescription() reports each buffer as it plays it (after waiting for its time), with
// the moment it played and its samples (mono, 16 bits, 44,100 a second). Flushes and
// seeks erase nothing, so a stretch heard twice is recorded twice.
class RenderedAudio {
public:
    static constexpr int kRate = 44100;
    static QString SinkDescription();

    struct Buffer {
        const void* sink;          // one sink for each clip's pipeline
        std::int64_t playedAtUs;   // the monotonic clock when it played
        std::vector<std::int16_t> samples;
        std::int64_t DurationUs() const { return std::int64_t(samples.size()) * 1000000 / kRate; }
    };

    RenderedAudio();
    ~RenderedAudio();
    RenderedAudio(const RenderedAudio&) = delete;
    RenderedAudio& operator=(const RenderedAudio&) = delete;

    // The buffers played since the last call.
    std::vector<Buffer> Take();

    struct State; // shared with GStreamer's threads

private:
    std::unique_ptr<State> state_;
};

} // namespace ovantis::test
