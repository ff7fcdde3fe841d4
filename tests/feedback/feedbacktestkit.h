#pragma once
// Drives the feedback wizard as a user would, by the names of its controls.
#include "feedbackwindow.h"
#include "settingsstore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

struct Wizard
{
    orv::SettingsStore settings;
    orv::FeedbackWindow w;

    explicit Wizard(const QString &endpoint = QString()) : w(&settings)
    {
        // Tests talk to 127.0.0.1 only, whatever the environment says.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        if (!endpoint.isEmpty())
            settings.write("Feedback", "Endpoint", endpoint);
        w.show();
    }

    template <typename T = QWidget>
    T *get(const QString &name) const
    {
        T *c = w.findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    void type(const QString &name, const QString &text) { get<QLineEdit>(name)->setText(text); }
    void choose(const QString &entry)
    {
        auto *box = get<QComboBox>("resAboutBox");
        box->setCurrentIndex(box->findText(entry));
    }
    void next() { get<QPushButton>("cmdNext")->click(); }
    void back() { get<QPushButton>("cmdBack")->click(); }

    // The one page showing: "Frame(n)", "EndFam", or a list when several are.
    QString shownPage() const
    {
        QStringList shown;
        for (const QString &name : QStringList{"Frame(0)", "Frame(1)", "Frame(2)", "Frame(3)", "Frame(4)", "EndFam"})
            if (get(name)->isVisible())
                shown << name;
        return shown.join(',');
    }
    bool enabled(const QString &button) const
    {
        auto *b = get<QPushButton>(button);
        return b->isVisible() && b->isEnabled();
    }

    // A complete first page answered "No", and on to the confirmation page.
    void toConfirmation(const QString &name = "Ann Lee", const QString &email = "ann@example.org")
    {
        type("txtName", name);
        type("txtEmail", email);
        choose("No");
        next();
        next();
        next();
    }
    QString label16() const { return get<QLabel>("Label16")->text(); }
};

inline const QString RetryText = QStringLiteral(
    "An error occurred the last time while trying to connect to the Kelderwick server.  Check your internet "
    "connection and your firewall settings.  If the problem persists, please contact Kelderwick Technical Support.");
