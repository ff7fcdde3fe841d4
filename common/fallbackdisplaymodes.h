#pragma once
#include "displaymodes.h"

namespace orv {

// Where the screen cannot be switched (Wayland, offscreen, no RandR 1.2):
// the screen's own mode and one 800 × 600 mode at its depth. Switching only
// notes the mode; full-screen windows then scale their design area to fit.
class FallbackDisplayModes final : public DisplayModeBackend
{
public:
    explicit FallbackDisplayModes(const DisplayMode &screen);

    std::vector<DisplayMode> modes() override { return m_modes; }
    DisplayMode current() override { return m_screen; }
    int change(const DisplayMode &mode) override;
    void restoreStartup() override {}
    bool scalesDesignArea() const override { return true; }

private:
    DisplayMode m_screen;
    std::vector<DisplayMode> m_modes;
};

} // namespace orv
