#pragma once
#include <cstdint>

namespace orv {

// The volume of the game's sound: left in the low word, right in the high
// word, each 0..65535. Both calls return false when they fail.
class WaveVolume
{
public:
    virtual ~WaveVolume() = default;
    virtual bool GetVolume(uint32_t &volume) = 0;
    virtual bool SetVolume(uint32_t volume) = 0;
};

} // namespace orv
