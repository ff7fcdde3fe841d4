#include "feedbackwindow.h"
#include "focusring.h"
#include "fonts.h"
#include "messagebox.h"
#include "quitwhenshown.h"
#include "settingsstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    orv::FocusRing::installOnApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvfeed"));
    orv::setDefaultBoxTitle(QStringLiteral("Orvanta Feedback"));
    orv::registerFonts();

    const orv::SettingsStore settings;
    orv::FeedbackWindow window(&settings);
    orv::quitWhenShown(&window);
    window.show();
    return app.exec();
}
