/*
 * Converts between stored 32-bit colours and QColor. A value with its top bit set takes a role of
 * the current application palette by its low byte, and unlisted indexes give Window. Any other
 * value holds red, green and blue from the lowest byte up.
 */
#include "geometry.h"

#include <QGuiApplication>
#include <QPalette>

namespace orv {

QColor colorFromStored(quint32 value)
{
    if (value & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 2: return pal.color(QPalette::Active, QPalette::Highlight);
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 9: return pal.color(QPalette::Active, QPalette::HighlightedText);
        case 12: return pal.color(QPalette::Dark);
        case 15: return pal.color(QPalette::Button);
        case 18: return pal.color(QPalette::ButtonText);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 storedFromColor(const QColor &c)
{
    // Alpha is dropped and the top bit stays clear, so the result always reads back as a direct
    // colour.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace orv
