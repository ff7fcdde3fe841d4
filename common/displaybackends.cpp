#include "displaybackends.h"

#include "fallbackdisplaymodes.h"
#include "x11displaymodes.h"

#include <QGuiApplication>
#include <QScreen>

namespace orv {

std::unique_ptr<DisplayModeBackend> openDisplayModes(QString *describe)
{
    QString ignored;
    QString &why = describe ? *describe : ignored;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::string whyNot;
        if (auto x11 = openX11DisplayModes(nullptr, &whyNot)) {
            why = QStringLiteral("X11 RandR");
            return x11;
        }
        why = QStringLiteral("scaled (%1)").arg(QString::fromStdString(whyNot));
    } else {
        why = QStringLiteral("scaled (%1)").arg(QGuiApplication::platformName());
    }
    DisplayMode screen{24, 800, 600, 0};
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QSize size = s->size() * s->devicePixelRatio();
        screen = {s->depth(), size.width(), size.height(), qRound(s->refreshRate())};
    }
    return std::make_unique<FallbackDisplayModes>(screen);
}

} // namespace orv
