#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QScreen>

namespace orv {

void registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    for (const QString &f : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")})
        if (wine.exists(f))
            QFontDatabase::addApplicationFont(wine.filePath(f));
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

bool IsSmallFonts(const QScreen *screen)
{
    return !screen || qRound(screen->logicalDotsPerInchY()) == 96;
}

} // namespace orv
