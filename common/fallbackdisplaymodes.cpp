/*
 * Never switches the screen. It lists the screen's own mode and an 800 × 600 mode with the same
 * depth and rate, and change reports success for either.
 */
#include "fallbackdisplaymodes.h"

namespace orv {

FallbackDisplayModes::FallbackDisplayModes(const DisplayMode &screen) : m_screen(screen)
{
    m_modes.push_back(screen);
    // An 800 × 600 screen is listed once, not twice.
    if (screen.width != 800 || screen.height != 600)
        m_modes.push_back({screen.bitsPerPel, 800, 600, screen.frequency});
}

int FallbackDisplayModes::change(const DisplayMode &mode)
{
    for (const DisplayMode &m : m_modes)
        if (m.bitsPerPel == mode.bitsPerPel && m.width == mode.width && m.height == mode.height)
            return DispChangeSuccessful;
    return DispChangeBadMode;
}

} // namespace orv
