#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace orv {

// One cue in the output format: 16-bit stereo, interleaved, at the device rate.
struct CueBuffer
{
    std::vector<int16_t> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

// The mixer behind the audio callback: one cue at a time with a left and a
// right gain. start() and stop() run on the caller's thread while the audio
// thread is held off (the device lock); mix() runs on the audio thread and
// neither allocates nor frees: the caller keeps the cue alive while it plays.
class CueMixer
{
public:
    // Left in the low word, right in the high word, each 0..65535.
    static constexpr uint32_t FullVolume = 0xFFFFFFFFu;

    // Replaces whatever plays. Returns the generation that names this cue.
    uint64_t start(const CueBuffer *cue, bool loop);
    void stop();
    // The cue mix() reads now (null when silent).
    const CueBuffer *current() const { return m_cue; }

    void setVolume(uint32_t packed) { m_volume.store(packed, std::memory_order_relaxed); }
    uint32_t volume() const { return m_volume.load(std::memory_order_relaxed); }

    // Fills frames of stereo output.
    void mix(int16_t *out, int frames);

    // Frames handed out by mix() since construction.
    uint64_t framesMixed() const { return m_framesMixed.load(std::memory_order_acquire); }
    // Calls of mix() since construction.
    uint64_t mixCalls() const { return m_mixCalls.load(std::memory_order_acquire); }
    // Whether the cue of that generation has had its last frame mixed in a
    // call before the latest one, so that the buffer holding it has gone on.
    bool endedBefore(uint64_t generation) const;

private:
    const CueBuffer *m_cue = nullptr;
    std::size_t m_pos = 0;
    bool m_loop = false;
    uint64_t m_generation = 0;
    std::atomic<uint32_t> m_volume{FullVolume};
    std::atomic<uint64_t> m_framesMixed{0};
    std::atomic<uint64_t> m_mixCalls{0};
    // Written by mix() when a cue runs out: which one, in which call.
    std::atomic<uint64_t> m_endedGeneration{0};
    std::atomic<uint64_t> m_endedInCall{0};
};

} // namespace orv
