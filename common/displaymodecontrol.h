#pragma once
#include <QString>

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
};

} // namespace orv
