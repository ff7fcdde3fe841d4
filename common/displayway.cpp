/*
 * Converts display ways and window places to and from their stored text, and sizes the window's
 * first place. Reading is forgiving: text that is not a known way means the real mode, and a
 * malformed place gives an empty rectangle.
 */
#include "displayway.h"

#include <QStringList>
#include <charconv>

namespace orv {

QString keepText(DisplayWay way)
{
    switch (way) {
    case DisplayWay::ScaledFullScreen: return QString::fromLatin1(displayway::FullScreen);
    case DisplayWay::Window: return QString::fromLatin1(displayway::Window);
    // The real mode is stored as an empty string, which wayFromKeep reads back as the real mode.
    case DisplayWay::RealMode: break;
    }
    return {};
}

DisplayWay wayFromKeep(const QString &text)
{
    const QString t = text.trimmed();
    // Case and surrounding spaces are ignored, so " fullscreen " means the scaled full screen.
    if (t.compare(QLatin1String(displayway::FullScreen), Qt::CaseInsensitive) == 0)
        return DisplayWay::ScaledFullScreen;
    if (t.compare(QLatin1String(displayway::Window), Qt::CaseInsensitive) == 0)
        return DisplayWay::Window;
    return DisplayWay::RealMode;
}

QRect placeFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QByteArray latin = parts[i].trimmed().toLatin1();
        const char *end = latin.constData() + latin.size();
        const auto r = std::from_chars(latin.constData(), end, v[i]);
        // A '+', trailing text or a value beyond int range in any part rejects the whole place.
        if (latin.isEmpty() || r.ec != std::errc() || r.ptr != end)
            return {};
    }
    // The position may be negative, but width and height must be at least 1.
    if (v[2] <= 0 || v[3] <= 0)
        return {};
    return QRect(v[0], v[1], v[2], v[3]);
}

QString placeText(const QRect &place)
{
    return QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

QRect defaultWindowPlace(const QRect &available)
{
    if (available.isEmpty())
        return QRect(0, 0, 800, 600);
    // For a 1920 × 1040 area: min(1728/4, 936/3) = min(432, 312) = 312 steps, so 1248 × 936
    // centred.
    const int steps = std::max(1, std::min(available.width() * 9 / 10 / 4, available.height() * 9 / 10 / 3));
    QRect place(0, 0, steps * 4, steps * 3);
    place.moveCenter(available.center());
    return place;
}

} // namespace orv
