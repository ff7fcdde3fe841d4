/*
 * Keeps the two channel volumes and the speaker mode behind the volume and balance sliders,
 * returning the packed device volume after each move.
 */
#include "volumebalance.h"

#include <algorithm>

namespace orv {

namespace {
// Example: -5 gives 0, 70000 gives 65535.
uint16_t channel(int32_t v) { return uint16_t(std::clamp(v, 0, 65535)); }
} // namespace

void VolumeBalance::load(uint32_t device)
{
    m_left = uint16_t(device & 0xFFFF);
    m_right = uint16_t(device >> 16);
}

uint32_t VolumeBalance::volumeMoved(int32_t v)
{
    // In LeftOnly mode the right channel keeps its value.
    if (m_speaker == Both || m_speaker == LeftOnly)
        m_left = channel(v);
    if (m_speaker == Both || m_speaker == RightOnly)
        m_right = channel(v);
    return pack(m_left, m_right);
}

uint32_t VolumeBalance::balanceMoved(int32_t position, int32_t v)
{
    switch (position) {
    case BalanceLeft:
        m_speaker = LeftOnly;
        m_left = channel(v);
        m_right = 0;
        break;
    case BalanceRight:
        m_speaker = RightOnly;
        m_left = 0;
        m_right = channel(v);
        break;
    // Any position other than left or right counts as centre.
    default:
        m_speaker = Both;
        m_left = m_right = channel(v);
        break;
    }
    return pack(m_left, m_right);
}

} // namespace orv
