/*
 * Turns a backend's modes into the chooser's text and table: one line and one mode number for each
 * 800 × 600 mode, and the line and number of the mode in force. displayModeDescription gives a
 * longer text that also names the output and whether the backend scales, so a stored choice can be
 * compared with it at a later start.
 */
#include "displaymodetable.h"

namespace orv {

QString ColourDepthName(int bits)
{
    // Depths not listed fall to the default, e.g. 15 gives "High Color (15-bit)".
    switch (bits) {
    case 24: return QStringLiteral("True Color (24-bit)");
    case 16: return QStringLiteral("High Color (16-bit) (Recomended)");
    case 8: return QStringLiteral("256 Colors (8-bit)");
    case 4: return QStringLiteral("16 Colors (4-bit) (Not Recomended)");
    case 32: return QStringLiteral("True Color (32-bit)");
    default: return QStringLiteral("High Color (%1-bit)").arg(bits);
    }
}

QString displayModeLine(const DisplayMode &mode)
{
    QString line = QStringLiteral("%1x%2 %3").arg(mode.width).arg(mode.height).arg(ColourDepthName(mode.bitsPerPel));
    // A frequency of 0 means the rate is unknown, so there is no Hertz part: "800x600 True Color
    // (24-bit)".
    if (mode.frequency != 0)
        line += QStringLiteral(" %1 Hertz").arg(mode.frequency);
    return line;
}

QString displayModeDescription(const DisplayMode &mode, const DisplayModeBackend &backend)
{
    QString text = QStringLiteral("%1x%2 %3-bit").arg(mode.width).arg(mode.height).arg(mode.bitsPerPel);
    if (mode.frequency != 0)
        text += QStringLiteral(" %1 Hz").arg(mode.frequency);
    const std::string output = backend.outputName();
    if (!output.empty())
        text += QStringLiteral(" on ") + QString::fromStdString(output);
    if (backend.scalesDesignArea())
        text += QStringLiteral(" scaled");
    return text;
}

DisplayModeTable DisplayModeTable::build(DisplayModeBackend &backend)
{
    DisplayModeTable t;
    const DisplayMode now = backend.current();
    t.entries = backend.modes();
    for (size_t i = 0; i < t.entries.size(); ++i) {
        const DisplayMode &m = t.entries[i];
        if (m.width == 800 && m.height == 600) {
            t.lines << displayModeLine(m);
            // The number is the index into entries, not into lines: "3" for the fourth mode.
            t.modeNumbers << QString::number(i);
        }
        // Frequency is ignored here. When the mode in force is not 800 × 600, selectedLine is the
        // last line added before it, or -1 when there is none yet. A later match overwrites an
        // earlier one.
        if (m.bitsPerPel == now.bitsPerPel && m.width == now.width && m.height == now.height) {
            t.selectedLine = int(t.lines.size()) - 1;
            t.startupModeNumber = QString::number(i);
        }
    }
    return t;
}

} // namespace orv
