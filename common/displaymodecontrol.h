#pragma once
#include "displayway.h"

#include <QString>
#include <functional>

class QObject;

namespace orv {

// What the rest of a program asks of the display mode manager: switch to a
// mode (by its number as text) and learn the mode of the start, to switch
// back at the end. "Pass" means the display now runs in that mode.
class DisplayModeControl
{
public:
    virtual ~DisplayModeControl() = default;
    virtual QString ApplyDisplayMode(const QString &modeNumber) = 0;
    // The mode in force when the table was first built; "" until one matched.
    virtual QString startupModeNumber() const = 0;
    virtual bool modeSwitchPassed() const = 0;
    // How the design area is shown now, and that in words for the options.
    virtual DisplayWay displayWay() const { return DisplayWay::RealMode; }
    virtual QString displayDescription() const { return {}; }
    // The chooser again while the program runs; its Cancel changes nothing.
    virtual void openChooser() {}
    // While locked (a kiosk), the way the area shows stays as it is: F11 and
    // the chooser do nothing, and a chooser that is open closes.
    virtual void setWayLocked(bool locked) { (void)locked; }
    // changed runs (while context lives) whenever the way or mode changes.
    virtual void addWayListener(QObject *context, std::function<void()> changed)
    {
        (void)context;
        (void)changed;
    }
};

} // namespace orv
