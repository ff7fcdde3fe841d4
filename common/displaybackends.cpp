/*
 * Picks the display mode backend for a session and says in words which one it picked. On the xcb
 * platform it tries the X11 backend and keeps it only if that backend lists an 800 × 600 mode.
 * Otherwise it uses a fallback built from the primary screen's size.
 */
#include "displaybackends.h"

#include "fallbackdisplaymodes.h"
#include "x11displaymodes.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace orv {
namespace {

std::unique_ptr<DisplayModeBackend> scaled()
{
    // With no primary screen the fallback still gets a 24-bit 800 × 600 screen of unknown rate
    // (0).
    DisplayMode screen{24, 800, 600, 0};
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        // Physical pixels: a 1280 × 720 screen at ratio 1.5 gives 1920 × 1080.
        const QSize size = s->size() * s->devicePixelRatio();
        screen = {s->depth(), size.width(), size.height(), qRound(s->refreshRate())};
    }
    return std::make_unique<FallbackDisplayModes>(screen);
}

} // namespace

std::unique_ptr<DisplayModeBackend> openDisplayModesOnX11(const char *display, QString *describe)
{
    QString ignored;
    // When no describe is passed, the writes go to a local string that is dropped, so later lines
    // need no null checks.
    QString &why = describe ? *describe : ignored;
    std::string whyNot;
    // When the X11 opener fails, it fills whyNot, and the description repeats it.
    if (auto x11 = openX11DisplayModes(display, &whyNot)) {
        // A panel that offers no 800 × 600 mode would leave the chooser
        // empty and the game unplayable: scale instead.
        const std::vector<DisplayMode> modes = x11->modes();
        if (std::any_of(modes.begin(), modes.end(),
                        [](const DisplayMode &m) { return m.width == 800 && m.height == 600; })) {
            why = QStringLiteral("X11 RandR");
            return x11;
        }
        whyNot = "no 800 x 600 mode";
    }
    why = QStringLiteral("scaled (%1)").arg(QString::fromStdString(whyNot));
    return scaled();
}

std::unique_ptr<DisplayModeBackend> openDisplayModes(QString *describe)
{
    // Other platforms go straight to the fallback, and the description names the platform, e.g.
    // "scaled (wayland)".
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return openDisplayModesOnX11(nullptr, describe);
    if (describe)
        *describe = QStringLiteral("scaled (%1)").arg(QGuiApplication::platformName());
    return scaled();
}

} // namespace orv
