#pragma once
#include <cstdint>

namespace orv {

// What the volume control does with its two sliders: the left and right
// channel volumes (0..65535) and the speaker mode the balance chose.
class VolumeBalance
{
public:
    enum Speaker : int { Both = 0, LeftOnly = 1, RightOnly = 2 };
    enum BalancePosition : int { BalanceLeft = 0, BalanceCenter = 1, BalanceRight = 2 };

    static uint32_t pack(uint16_t left, uint16_t right) { return uint32_t(left) + 65536u * right; }

    // Takes the channels from a device volume (left in the low word).
    void load(uint32_t device);
    // The volume slider's place for the loaded channels: their mean, rounded down.
    int32_t volumeSlider() const { return (int32_t(m_left) + int32_t(m_right)) / 2; }

    // The device volume after the volume slider moved to v.
    uint32_t volumeMoved(int32_t v);
    // The device volume after the balance moved to position, the volume
    // slider standing at v.
    uint32_t balanceMoved(int32_t position, int32_t v);

    uint16_t left() const { return m_left; }
    uint16_t right() const { return m_right; }
    int speaker() const { return m_speaker; }
    void setSpeaker(int mode) { m_speaker = mode >= Both && mode <= RightOnly ? mode : Both; }

private:
    uint16_t m_left = 0;
    uint16_t m_right = 0;
    int m_speaker = Both;
};

} // namespace orv
