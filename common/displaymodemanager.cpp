#include "displaymodemanager.h"

#include "changeresdialog.h"
#include "designareahost.h"
#include "messagebox.h"
#include "numbers.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <charconv>

namespace orv {

const char *const DisplayModeManager::NotSupportedText =
    "The selected display setting is not supported by your device, or returned an error.  Please try another.";
const char *const DisplayModeManager::RestartText =
    "Orvanta cannot change your screen setting unless you restart your computer.  To avoid restarting, change "
    "your Windows colors to the selected ratio.  Reboot now?";
const char *const DisplayModeManager::ErrorText = "Error changing resolution! Returned: ";
const char *const DisplayModeManager::NotSavedText =
    "Orvanta could not save the display choice.  It holds until Orvanta ends.";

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

// The monitors the scaled full screen can go to, the primary one first.
std::vector<ChangeResDialog::Monitor> monitorsNow()
{
    std::vector<ChangeResDialog::Monitor> list;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *s : QGuiApplication::screens()) {
        const ChangeResDialog::Monitor m{s->name(), (QSizeF(s->size()) * s->devicePixelRatio()).toSize()};
        if (s == primary)
            list.insert(list.begin(), m);
        else
            list.push_back(m);
    }
    return list;
}

} // namespace

DisplayModeManager::DisplayModeManager(DisplayModeBackend *backend, SettingsStore *settings, QObject *parent)
    : QObject(parent),
      m_backend(backend),
      m_settings(settings),
      m_end([] { QCoreApplication::exit(0); }),
      m_monitor(settings->read(keys::Screen, keys::Monitor))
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
    m_chooser->fill(m_table, monitorsNow(), -1);
    m_chooser->List1->setCurrentRow(preselectedRow());
    connect(m_chooser, &ChangeResDialog::continueRequested, this, &DisplayModeManager::continueChosen);
    connect(m_chooser, &ChangeResDialog::quitRequested, this, &DisplayModeManager::endProgram);
    connect(m_chooser, &ChangeResDialog::cancelRequested, this, &DisplayModeManager::closeChooser);
}

DisplayWay DisplayModeManager::storedWay() const
{
    return wayFromKeep(m_settings->read(keys::Screen, QLatin1String(displayway::KeepKey)));
}

int DisplayModeManager::preselectedRow() const
{
    switch (storedWay()) {
    case DisplayWay::ScaledFullScreen: return m_chooser->scaledRow(m_monitor);
    case DisplayWay::Window: return m_chooser->windowRow();
    case DisplayWay::RealMode: break;
    }
    if (m_table.selectedLine >= 0)
        return m_table.selectedLine;
    // Some line is always highlighted, so that Continue does what is shown;
    // the one that switches nothing is the safe one.
    return m_chooser->scaledRow(m_monitor);
}

void DisplayModeManager::setWay(DisplayWay way)
{
    if (m_way == way)
        return;
    m_way = way;
    emit displayWayChanged(way);
}

void DisplayModeManager::closeChooser()
{
    // Closing unloads the chooser; the next call builds the table anew.
    ChangeResDialog *chooser = m_chooser.data();
    if (!chooser)
        return;
    m_chooser = nullptr;
    chooser->hide();
    chooser->deleteLater();
}

void DisplayModeManager::storeWay(DisplayWay way)
{
    bool saved = m_settings->write(keys::Screen, QLatin1String(displayway::KeepKey), keepText(way));
    if (way == DisplayWay::ScaledFullScreen && !m_monitor.isEmpty())
        saved = m_settings->write(keys::Screen, keys::Monitor, m_monitor) && saved;
    if (!saved)
        showMessage(boxOwner(), QMessageBox::Warning, QStringLiteral("Orvanta"), QString::fromLatin1(NotSavedText));
}

void DisplayModeManager::setMonitor(const QString &name)
{
    if (name.isEmpty() || name == m_monitor)
        return;
    m_monitor = name;
    emit monitorChanged(name);
}

bool DisplayModeManager::storedModeStillThere(int n) const
{
    // Never a size nobody chose: the number may name another mode now.
    const DisplayMode &mode = m_table.entries[size_t(n)];
    if (mode.width != 800 || mode.height != 600)
        return false;
    const QString chosen = m_settings->read(keys::Screen, keys::Mode);
    return chosen.isEmpty() || chosen == displayModeDescription(mode, *m_backend);
}

QString DisplayModeManager::displayDescription() const
{
    switch (m_way) {
    case DisplayWay::ScaledFullScreen: return QStringLiteral("the current display, scaled full screen");
    case DisplayWay::Window: return QStringLiteral("the current display, in a window");
    case DisplayWay::RealMode: break;
    }
    const int n = modeNumberOf(m_settings->read(keys::Screen, keys::Index));
    if (n >= 0 && n <= m_table.lastValid())
        return displayModeLine(m_table.entries[size_t(n)]);
    return {};
}

void DisplayModeManager::setWayLocked(bool locked)
{
    m_wayLocked = locked;
    // Only the chooser of a running program (Cancel) can be open when a
    // lock comes; it goes as its Cancel would.
    if (locked)
        closeChooser();
}

void DisplayModeManager::openChooser()
{
    if (m_wayLocked)
        return;
    if (m_chooser && m_chooser->isVisible()) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    delete m_chooser.data();
    // The display may run in the mode switched to: the mode to go back to
    // stays the one of the start. Unswitched, the table finds it as it is.
    const QString startup = m_startupMode;
    loadChooser();
    if (m_switched)
        m_startupMode = startup;
    // The line of the mode in force, of those with the same size and depth.
    if (m_way == DisplayWay::RealMode) {
        const int row = int(m_table.modeNumbers.indexOf(m_settings->read(keys::Screen, keys::Index).trimmed()));
        if (row >= 0)
            m_chooser->List1->setCurrentRow(row);
    }
    m_chooser->setCancelsOnly(true);
    showChooser(m_owner);
}

void DisplayModeManager::addWayListener(QObject *context, std::function<void()> changed)
{
    connect(this, &DisplayModeManager::displayWayChanged, context, [changed] { changed(); });
    connect(this, &DisplayModeManager::modeChanged, context, [changed] { changed(); });
}

void DisplayModeManager::toggleKeptWay()
{
    if (m_way == DisplayWay::RealMode || m_wayLocked)
        return;
    const DisplayWay next = m_way == DisplayWay::Window ? DisplayWay::ScaledFullScreen : DisplayWay::Window;
    setWay(next);
    storeWay(next);
}

void DisplayModeManager::attachHost(DesignAreaHost *host)
{
    host->setWindowPlace(placeFromText(m_settings->read(keys::Screen, QLatin1String(displayway::PlaceKey))));
    host->setFullScreenMonitor(m_monitor);
    connect(host, &DesignAreaHost::fullScreenToggleRequested, this, [this, host] {
        // From the window, the full screen goes to the monitor the window is on.
        if (m_way == DisplayWay::Window && !m_wayLocked && host->isVisible() && host->screen())
            setMonitor(host->screen()->name());
        toggleKeptWay();
    });
    connect(this, &DisplayModeManager::monitorChanged, host, [host, this](const QString &name) {
        host->setFullScreenMonitor(name);
        if (host->isVisible() && m_way == DisplayWay::ScaledFullScreen)
            host->showAs(m_way);
    });
    connect(this, &DisplayModeManager::displayWayChanged, host, [host](DisplayWay way) {
        if (host->isVisible())
            host->showAs(way);
    });
    // The place is a convenience: a failed write loses nothing the user typed.
    connect(host, &DesignAreaHost::windowPlaceChanged, this, [this](const QRect &place) {
        m_settings->write(keys::Screen, QLatin1String(displayway::PlaceKey), placeText(place));
    });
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
    // A kept display is never switched, at the start or at the end.
    if (const DisplayWay kept = storedWay(); kept != DisplayWay::RealMode && !m_switched) {
        m_passed = true;
        setWay(kept);
        return QStringLiteral("Pass");
    }
    const int n = modeNumberOf(modeNumber);
    if (!m_chooser)
        loadChooser();

    if (m_settings->read(keys::Screen, keys::Index).isEmpty()) {
        showChooser(m_owner);
        return {};
    }
    const QString count = m_settings->read(keys::Screen, keys::Count);
    if (storedCount(count) != int(m_table.lines.size())) {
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
    // The stored choice (not the way back to the start) must still be the
    // mode that was chosen, or the display has changed under the number.
    if (n == modeNumberOf(m_settings->read(keys::Screen, keys::Index)) && !storedModeStillThere(n)) {
        m_chooser->showChangedDevice();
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
    // The fallback only notes the mode: the design area is scaled.
    m_switched = !m_backend->scalesDesignArea() && QString::number(n) != m_startupMode;
    setWay(m_backend->scalesDesignArea() ? DisplayWay::ScaledFullScreen : DisplayWay::RealMode);
    emit modeChanged();
    return QStringLiteral("Pass");
}

void DisplayModeManager::continueChosen()
{
    const int row = m_chooser->selectedRow();
    m_chooser->List2->setCurrentRow(row);
    const int modes = int(m_table.lines.size());
    if (row >= modes) {
        const DisplayWay way = m_chooser->wayOfRow(row);
        // Back to the display as it was before anything was switched.
        if (m_switched) {
            m_backend->restoreStartup();
            m_switched = false;
        }
        m_passed = true;
        if (way == DisplayWay::ScaledFullScreen)
            setMonitor(m_chooser->monitorOfRow(row));
        closeChooser();
        setWay(way);
        storeWay(way);
        return;
    }
    const QString index = row >= 0 ? m_chooser->List2->item(row)->text() : QString();
    m_settings->write(keys::Screen, keys::Index, index);
    m_settings->write(keys::Screen, keys::Count, QString::number(modes));
    const int n = modeNumberOf(index);
    m_settings->write(keys::Screen, keys::Mode,
                      row >= 0 && n >= 0 && n <= m_table.lastValid()
                          ? displayModeDescription(m_table.entries[size_t(n)], *m_backend)
                          : QString());
    m_settings->write(keys::Screen, QLatin1String(displayway::KeepKey), QString());
    if (ApplyDisplayMode(index) == QLatin1String("Pass")) {
        closeChooser();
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
