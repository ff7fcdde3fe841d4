#pragma once
#include <QFont>
#include <QString>

#include <thread>

class QScreen;

namespace orv {

// Reads the system's font configuration on another thread, so that it is
// done by the time the first text needs it: parsing fontconfig's files costs
// as much as connecting to the display. Start it before the application
// object; wait() before the first use of a font (registerFonts).
class FontConfigReadAhead
{
public:
    FontConfigReadAhead();
    ~FontConfigReadAhead() { wait(); }
    FontConfigReadAhead(const FontConfigReadAhead &) = delete;
    FontConfigReadAhead &operator=(const FontConfigReadAhead &) = delete;
    // Two threads starting fontconfig at once would each read it all.
    void wait();

private:
    std::thread m_reader;
};

// Registers Tahoma and maps the old face names onto fonts this system has.
// Call once after the application object exists.
void registerFonts();

// "Tahoma 8.25", "Trebuchet MS 12": a font in points at 96 dots per inch.
QFont pointFont(const QString &family, qreal points, bool bold = false, bool italic = false);

// The logical dots per inch of a screen in device pixels: what the desktop
// sets (Xft.dpi, QT_FONT_DPI) times any scale factor, 96 on a plain desktop.
qreal deviceDotsPerInch(const QScreen *screen);

// Small fonts: the desktop's text 16 device pixels high, that is 96 dots per
// inch, the only size the layouts fit, or a whole multiple of it on a screen
// that scales by that whole number (HiDPI at 2 ×); also when there is no
// screen to ask.
bool IsSmallFonts(const QScreen *screen);

} // namespace orv
