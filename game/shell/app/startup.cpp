#include "startup.h"

#include "firstrunnotice.h"
#include "fonts.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "programfolder.h"
#include "settingsstore.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

namespace orv {

bool IsSmallFonts(const QScreen *screen)
{
    if (!screen)
        return true;
    // Text is 16 pixels high exactly at 96 logical dots per inch.
    return qRound(screen->logicalDotsPerInchY()) == 96;
}

StartProblem startProblem(const QStringList &arguments, bool smallFonts)
{
    if (arguments.size() > 1)
        return {QStringLiteral("Do not run this with command parameters"), QString(), false};
    if (!smallFonts)
        return {QStringLiteral("Please run Orvanta with Small Fonts.  For information on changing this "
                               "setting consult your Microsoft Windows Manual or on-line help file."),
                QStringLiteral("Orvanta"), true};
    return {};
}

int runGame(int argc, char **argv)
{
    // Taken before QApplication, which removes the options it understands
    // (-reverse, -style, -platform ...) from argv and from arguments().
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvgame"));
    setDefaultBoxTitle(QStringLiteral("Orvanta 2001"));
    registerFonts();

    const StartProblem problem = startProblem(given,
                                              IsSmallFonts(QGuiApplication::primaryScreen()));
    if (!problem.message.isEmpty()) {
        showMessage(nullptr, problem.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    problem.title, problem.message);
        return 0;
    }

    const QString folder = resolveProgramFolder(QCoreApplication::applicationDirPath());
    SettingsStore settings;
    std::unique_ptr<MainWindow> main;
    FirstRunNotice notice(&settings, [&] {
        main = std::make_unique<MainWindow>(folder, &settings);
        main->showMaximized();
    });
    notice.start();
    return app.exec();
}

} // namespace orv
