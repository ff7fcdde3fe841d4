#pragma once
#include <QRect>
#include <QString>

namespace orv {

// How a program shows its 800 × 600 design area: in a real 800 × 600 mode
// of the display, or on the display as it is, scaled to the whole screen or
// in a window of its own.
enum class DisplayWay { RealMode, ScaledFullScreen, Window };

// "Screen"/"Keep": the two ways that keep the display, beside "Index" and
// "Count" (which stay as they are, so older settings keep meaning what they
// meant). Missing or anything else: the real mode under "Index".
namespace displayway {
inline constexpr const char *KeepKey = "Keep";
inline constexpr const char *FullScreen = "FullScreen";
inline constexpr const char *Window = "Window";
// "Screen"/"WindowPlace": the window's place and size as "x,y,width,height".
inline constexpr const char *PlaceKey = "WindowPlace";

// The chooser's lines for the two ways after the 800 × 600 modes.
inline constexpr const char *ScaledLine = "Keep the current display (scaled full screen)";
inline constexpr const char *WindowLine = "Keep the current display (in a window)";
} // namespace displayway

// The stored text of a way ("" for the real mode) and back.
QString keepText(DisplayWay way);
DisplayWay wayFromKeep(const QString &text);

// A stored window place: four decimal numbers, a size of at least one
// pixel; anything else gives an empty rectangle.
QRect placeFromText(const QString &text);
QString placeText(const QRect &place);

// The window's first place on a screen's free area: the largest 4 : 3 area
// within nine tenths of it, in whole steps of 4 × 3 pixels, centred.
QRect defaultWindowPlace(const QRect &available);

} // namespace orv
