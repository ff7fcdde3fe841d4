#pragma once
#include "displaymodes.h"

#include <QString>
#include <QStringList>

namespace orv {

// "True Color (24-bit)", "High Color (16-bit) (Recomended)", ...
QString ColourDepthName(int bits);

// A chooser line: "800x600 True Color (32-bit) 60 Hertz".
QString displayModeLine(const DisplayMode &mode);

// What a mode is, to recognise it at a later start: "800x600 24-bit 60 Hz
// on HDMI-1"; a backend that only scales says so ("... scaled").
QString displayModeDescription(const DisplayMode &mode, const DisplayModeBackend &backend);

// Every mode of the primary display by mode number, with the chooser's
// lines: one per 800 × 600 mode (List1) and its mode number (List2).
struct DisplayModeTable
{
    std::vector<DisplayMode> entries;
    QStringList lines;
    QStringList modeNumbers;
    // The line to select: the current mode's, else the last one listed
    // before it was met; -1 for none.
    int selectedLine = -1;
    // The number of the mode in force when the table was built; "" if the
    // display runs in a mode it does not list.
    QString startupModeNumber;

    int lastValid() const { return int(entries.size()) - 1; }

    static DisplayModeTable build(DisplayModeBackend &backend);
};

} // namespace orv
