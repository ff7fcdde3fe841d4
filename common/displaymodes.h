#pragma once
// Plain types of the display mode backends. No Qt here: the X11 backend
// includes this header next to Xlib's, whose macros clash with Qt's.
#include <string>
#include <vector>

namespace orv {

// One display mode of the primary display.
struct DisplayMode
{
    int bitsPerPel = 0;
    int width = 0;
    int height = 0;
    int frequency = 0; // hertz, 0 when the system does not say
};

// Results of a switch, as the Windows display settings call reports them.
inline constexpr int DispChangeSuccessful = 0;
inline constexpr int DispChangeRestart = 1;
inline constexpr int DispChangeFailed = -1;
inline constexpr int DispChangeBadMode = -2;

// What the manager needs of the display: its modes, the mode in force, and a
// switch by depth, width and height (the refresh rate is left to the system).
class DisplayModeBackend
{
public:
    virtual ~DisplayModeBackend() = default;
    // Every mode of the primary display, in a stable order.
    virtual std::vector<DisplayMode> modes() = 0;
    // Depth, width and height in force now (frequency unused).
    virtual DisplayMode current() = 0;
    virtual int change(const DisplayMode &mode) = 0;
    // Back to the exact configuration found when the backend opened, if it
    // was changed since; the last resort at exit and on a fatal signal.
    virtual void restoreStartup() = 0;
    // True when full-screen windows must scale their design area themselves
    // because the screen itself was not switched.
    virtual bool scalesDesignArea() const = 0;
    // The name of the output whose modes these are ("HDMI-1"); empty when
    // the system gives none.
    virtual std::string outputName() const { return {}; }
};

} // namespace orv
