/*
 * Sets up the application, its language, focus ring, default message-box title and fonts. It then
 * shows the feedback window and runs the event loop.
 */
#include "feedbackwindow.h"
#include "focusring.h"
#include "fonts.h"
#include "language.h"
#include "messagebox.h"
#include "quitwhenshown.h"
#include "settingsstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    // Before any text is made: the language is read once, at start.
    orv::installLanguage(&app, orv::chosenLanguage(orv::SettingsStore()));
    orv::FocusRing::installOnApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvfeed"));
    // The context matches the tr calls in FeedbackWindow, so both share one translation of this
    // title.
    orv::setDefaultBoxTitle(QCoreApplication::translate("orv::FeedbackWindow", "Orvanta Feedback"));
    orv::registerFonts();

    // Declared before the window, so it is destroyed after it and the window's pointer stays
    // valid.
    const orv::SettingsStore settings;
    orv::FeedbackWindow window(&settings);
    orv::quitWhenShown(&window);
    window.show();
    return app.exec();
}
