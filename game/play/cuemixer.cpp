/*
 * Plays one cue into the audio callback's output with separate left and right gains, and lets the
 * caller's thread learn when a cue has run out. start() and stop() set the cue, the position and
 * the loop flag; mix() reads them on the audio thread and advances the position. When a cue that
 * does not loop runs out, mix() records its generation and the number of the call it ended in.
 * endedBefore() compares that number with the count of completed mix() calls, so it turns true
 * only after a later call has finished.
 */
#include "cuemixer.h"

#include <algorithm>
#include <cstring>

namespace orv {

uint64_t CueMixer::start(const CueBuffer *cue, bool loop)
{
    m_cue = cue && cue->frames() > 0 ? cue : nullptr;
    m_pos = 0;
    m_loop = loop;
    ++m_generation;
    if (cue && !m_cue) {
        // An empty cue has ended before it began.
        m_endedInCall.store(m_mixCalls.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_endedGeneration.store(m_generation, std::memory_order_release);
    }
    return m_generation;
}

void CueMixer::stop()
{
    m_cue = nullptr;
    m_pos = 0;
    m_loop = false;
}

bool CueMixer::endedBefore(uint64_t generation) const
{
    if (m_endedGeneration.load(std::memory_order_acquire) != generation)
        return false;
    return m_mixCalls.load(std::memory_order_acquire) > m_endedInCall.load(std::memory_order_relaxed);
}

void CueMixer::mix(int16_t *out, int frames)
{
    const uint64_t call = m_mixCalls.load(std::memory_order_relaxed) + 1;
    const uint32_t volume = m_volume.load(std::memory_order_relaxed);
    const int32_t gain[2] = {int32_t(volume & 0xFFFF), int32_t(volume >> 16)};
    int done = 0;
    while (m_cue && done < frames) {
        const std::size_t total = m_cue->frames();
        const std::size_t n = std::min<std::size_t>(std::size_t(frames - done), total - m_pos);
        const int16_t *src = m_cue->samples.data() + 2 * m_pos;
        int16_t *dst = out + 2 * done;
        for (std::size_t i = 0; i < 2 * n; ++i)
            dst[i] = int16_t(int32_t(src[i]) * gain[i & 1] / 65535);
        m_pos += n;
        done += int(n);
        if (m_pos == total) {
            m_pos = 0;
            if (!m_loop) {
                m_cue = nullptr;
                m_endedInCall.store(call, std::memory_order_relaxed);
                m_endedGeneration.store(m_generation, std::memory_order_release);
            }
        }
    }
    if (done < frames)
        std::memset(out + 2 * done, 0, std::size_t(frames - done) * 2 * sizeof(int16_t));
    m_framesMixed.fetch_add(uint64_t(frames), std::memory_order_release);
    m_mixCalls.store(call, std::memory_order_release);
}

} // namespace orv
