#include "displaymodemanager.h"

#include "changeresdialog.h"
#include "messagebox.h"
#include "numbers.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QListWidget>
#include <charconv>

namespace orv {

const char *const DisplayModeManager::NotSupportedText =
    "The selected display setting is not supported by your device, or returned an error.  Please try another.";
const char *const DisplayModeManager::RestartText =
    "Orvanta cannot change your screen setting unless you restart your computer.  To avoid restarting, change "
    "your Windows colors to the selected ratio.  Reboot now?";
const char *const DisplayModeManager::ErrorText = "Error changing resolution! Returned: ";

namespace {

// A stored count is trusted only as a plain decimal number.
std::optional<int> storedCount(const QString &text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    int value = 0;
    const char *end = latin.constData() + latin.size();
    const auto r = std::from_chars(latin.constData(), end, value);
    if (latin.isEmpty() || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

// The leading numeric part, 0 when there is none; -1 when it cannot name a mode.
int modeNumberOf(const QString &text)
{
    const LeadingNumber n = leadingNumber(text);
    if (!n.found)
        return 0;
    const auto v = toInt32(n.value);
    return v ? *v : -1;
}

} // namespace

DisplayModeManager::DisplayModeManager(DisplayModeBackend *backend, SettingsStore *settings, QObject *parent)
    : QObject(parent), m_backend(backend), m_settings(settings), m_end([] { QCoreApplication::exit(0); })
{
}

DisplayModeManager::~DisplayModeManager() { delete m_chooser.data(); }

ChangeResDialog *DisplayModeManager::chooser() const { return m_chooser.data(); }

void DisplayModeManager::loadChooser()
{
    m_chooser = new ChangeResDialog();
    m_table = DisplayModeTable::build(*m_backend);
    if (!m_table.startupModeNumber.isEmpty())
        m_startupMode = m_table.startupModeNumber;
    m_chooser->fill(m_table);
    connect(m_chooser, &ChangeResDialog::continueRequested, this, &DisplayModeManager::continueChosen);
    connect(m_chooser, &ChangeResDialog::quitRequested, this, &DisplayModeManager::endProgram);
}

void DisplayModeManager::showChooser(QWidget *owner)
{
    if (m_chooser->parentWidget() != owner)
        m_chooser->setParent(owner, m_chooser->windowFlags());
    m_chooser->show();
    centreOn(m_chooser, m_centreOnOwner ? owner : nullptr);
    m_chooser->raise();
    m_chooser->activateWindow();
}

QString DisplayModeManager::ApplyDisplayMode(const QString &modeNumber)
{
    const int n = modeNumberOf(modeNumber);
    if (!m_chooser)
        loadChooser();

    if (m_settings->read(keys::Screen, keys::Index).isEmpty()) {
        showChooser(m_owner);
        return {};
    }
    const QString count = m_settings->read(keys::Screen, keys::Count);
    if (storedCount(count) != m_chooser->List2->count()) {
        if (!count.isEmpty())
            m_chooser->showChangedDevice();
        showChooser(nullptr);
        return {};
    }
    // A number the table does not hold cannot be switched to; let the user
    // choose again instead of failing.
    if (n < 0 || n > m_table.lastValid()) {
        showChooser(nullptr);
        return {};
    }

    const int result = m_backend->change(m_table.entries[size_t(n)]);
    if (result == DispChangeRestart) {
        // Nothing here ever restarts the computer; either answer ends the program.
        showMessage(boxOwner(), QMessageBox::NoIcon, QString(), QString::fromLatin1(RestartText),
                    QMessageBox::Yes | QMessageBox::No);
        endProgram();
        return {};
    }
    if (result != DispChangeSuccessful) {
        showMessage(boxOwner(), QMessageBox::NoIcon, QString(),
                    QString::fromLatin1(ErrorText) + QString::number(result));
        endProgram();
        return {};
    }
    m_passed = true;
    return QStringLiteral("Pass");
}

void DisplayModeManager::continueChosen()
{
    const int row = m_chooser->List1->currentRow();
    m_chooser->List2->setCurrentRow(row);
    const QString index = row >= 0 && row < m_chooser->List2->count() ? m_chooser->List2->item(row)->text() : QString();
    m_settings->write(keys::Screen, keys::Index, index);
    m_settings->write(keys::Screen, keys::Count, QString::number(m_chooser->List2->count()));
    if (ApplyDisplayMode(index) == QLatin1String("Pass")) {
        // Closing unloads the chooser; the next call builds the table anew.
        ChangeResDialog *chooser = m_chooser.data();
        m_chooser = nullptr;
        chooser->hide();
        chooser->deleteLater();
        return;
    }
    if (m_ended)
        return;
    showMessage(m_chooser.data(), QMessageBox::Critical, QStringLiteral("Orvanta"), QString::fromLatin1(NotSupportedText));
}

void DisplayModeManager::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_chooser)
        m_chooser->hide();
    m_end();
}

QWidget *DisplayModeManager::boxOwner() const
{
    if (m_chooser && m_chooser->isVisible())
        return m_chooser.data();
    return m_owner.data();
}

bool DisplayModeManager::applyStoredMode()
{
    ApplyDisplayMode(m_settings->read(keys::Screen, keys::Index));
    if (!waitForModeSwitch() && !m_ended)
        endProgram();
    return m_passed;
}

bool DisplayModeManager::waitForModeSwitch()
{
    // Only the chooser can still set the flag; without it the wait would
    // never end.
    while (!m_passed && !m_ended && m_chooser && m_chooser->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return m_passed;
}

} // namespace orv
