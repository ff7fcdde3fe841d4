/*
 * Decides at start-up whether the first-run notice is needed, then either opens the main window at
 * once or shows the notice. start() must run first, and on the notice path it erases every stored
 * setting before showing. dismiss() hides the notice, stores the flag that stops it returning,
 * then opens the main window even if that flag could not be stored. Escape and close requests are
 * ignored, so Dismiss is the only way out.
 */
#include "firstrunnotice.h"

#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "settingsstore.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <cerrno>

namespace orv {

const char *const FirstRunNotice::NoticeText =
    "This version of Orvanta is not recommended for educational use, only personal testing.  "
    "The software is therefore deemed unstable and may produce unpredicted results at any time.  "
    "Please be aware that this software is not capable of destroying non-Orvanta related pieces of "
    "data, so it is safe to use on a regular basis.  Please share all your difficulties or praise "
    "with Kelderwick (click \"About\" for contact information).";

// loadMain is kept here and called later by start() or dismiss(), never by the constructor.
FirstRunNotice::FirstRunNotice(SettingsStore *settings, std::function<void()> loadMain)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_settings(settings), m_loadMain(std::move(loadMain))
{
    setObjectName(QStringLiteral("frmFirst"));
    setWindowTitle(QStringLiteral("Orvanta 2 Beta Notice"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(4650), px(2730));

    auto *title = new QLabel(QStringLiteral("First Run Notice"), this);
    title->setObjectName(QStringLiteral("Label3"));
    title->setFont(pointFont(QStringLiteral("Trebuchet MS"), 12));
    title->setGeometry(pxRect(120, 60, 4400, 360));

    auto *text = new QLabel(QString::fromLatin1(NoticeText), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(pxRect(120, 450, 4400, 1650));

    auto *dismissButton = new QPushButton(QStringLiteral("&Dismiss"), this);
    dismissButton->setObjectName(QStringLiteral("Command1"));
    dismissButton->setGeometry(pxRect(3240, 2160, 1275, 375));
    dismissButton->setDefault(true);
    connect(dismissButton, &QPushButton::clicked, this, &FirstRunNotice::dismiss);
}

void FirstRunNotice::reportFailure(const QString &step)
{
    // errno is read as it stands when this runs, shown with the name of the step that failed.
    showMessage(nullptr, QMessageBox::NoIcon, QString(),
                QStringLiteral("Sub Main Error Handle:\nNumber: 75\nDescription: Path/File access error\n%1\n%2")
                    .arg(errno)
                    .arg(step));
}

bool FirstRunNotice::needed(const SettingsStore &settings)
{
    // Any stored value other than exactly "False", including no value at all, counts as a first
    // run.
    return settings.read(keys::Options, keys::FirstUse) != QLatin1String("False");
}

void FirstRunNotice::start()
{
    if (!needed(*m_settings)) {
        hide();
        m_loadMain();
        return;
    }
    // Settings are cleared before the notice shows, so a first run starts with no settings at all.
    m_settings->deleteAll();
    show();
}

void FirstRunNotice::dismiss()
{
    hide();
    // A failed write still opens the main window. The flag then stays unset, so the notice returns
    // on the next start.
    if (!m_settings->write(keys::Options, keys::FirstUse, QStringLiteral("False")))
        reportFailure(QStringLiteral("frmFirst.Command1_Click"));
    m_loadMain();
}

void FirstRunNotice::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open however the close was requested.
    event->ignore();
}

void FirstRunNotice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOn(this, nullptr);
    }
}

} // namespace orv
