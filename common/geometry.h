#pragma once
#include <QColor>
#include <QRect>

namespace orv {

// Layouts are given in twips; the game always counts 15 twips a pixel.
inline constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return twips / TwipsPerPixel; }
// The main windows are designed as 800 × 600 pixels.
inline constexpr int DesignWidthTwips = 12000;
inline constexpr int DesignHeightTwips = 9000;
inline QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Stored colours: red in the lowest byte; the top bit names a system colour.
QColor colorFromStored(quint32 value);
quint32 storedFromColor(const QColor &c);

} // namespace orv
