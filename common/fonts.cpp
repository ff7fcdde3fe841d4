#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace orv {

FontConfigReadAhead::FontConfigReadAhead()
    : m_reader([] { FcInit(); }) // a failure is seen again, and told, where the toolkit starts it
{
}

void FontConfigReadAhead::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

void registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Only the regular face: the packaged bold one has the bold advances but
    // the regular outlines, so its text comes out thin and spaced out. Bold
    // Tahoma is the regular face emboldened, as for any face without a bold.
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    if (wine.exists(QStringLiteral("tahoma.ttf")))
        QFontDatabase::addApplicationFont(wine.filePath(QStringLiteral("tahoma.ttf")));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

QFont pointFont(const QString &family, qreal points, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

qreal deviceDotsPerInch(const QScreen *screen)
{
    // Qt's high-DPI scaling shows a 120-dpi desktop as 96 logical dpi at a
    // device pixel ratio of 1.25; text is drawn at the product.
    return screen->logicalDotsPerInchY() * screen->devicePixelRatio();
}

bool IsSmallFonts(const QScreen *screen)
{
    if (!screen)
        return true;
    // A whole-number scale (a HiDPI screen at 2 ×) draws the 96-dpi layouts
    // exactly, each pixel a square of pixels: that is still small fonts.
    const qreal whole = std::max<qreal>(1, std::floor(screen->devicePixelRatio() + 1e-6));
    return qRound(deviceDotsPerInch(screen) / whole) == 96;
}

} // namespace orv
