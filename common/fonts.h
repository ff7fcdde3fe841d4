#pragma once
#include <QFont>
#include <QString>

class QScreen;

namespace orv {

// Registers Tahoma and maps the old face names onto fonts this system has.
// Call once after the application object exists.
void registerFonts();

// "Tahoma 8.25", "Trebuchet MS 12": a font in points at 96 dots per inch.
QFont pointFont(const QString &family, qreal points, bool bold = false, bool italic = false);

// Small fonts: the desktop's text 16 pixels high, that is 96 logical dots per
// inch, the only size the layouts fit; also when there is no screen to ask.
bool IsSmallFonts(const QScreen *screen);

} // namespace orv
