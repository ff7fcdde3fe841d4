#pragma once
#include <cstdint>

namespace orv {

// The volume of the game's sound: left in the low word, right in the high
// word, each 0..65535. The calls return false when they fail.
class WaveVolume
{
public:
    virtual ~WaveVolume() = default;
    virtual bool GetVolume(uint32_t &volume) = 0;
    // Heard at once; kept for the next start only by KeepVolume.
    virtual bool SetVolume(uint32_t volume) = 0;
    // Stores the volume last set, if it changed: once a slider is let go,
    // and when the program closes, never on every move of a drag.
    virtual bool KeepVolume() = 0;
};

} // namespace orv
