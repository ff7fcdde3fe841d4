#include "mainwindow.h"

#include "clicklabel.h"
#include "commandaccess.h"
#include "displaymodecontrol.h"
#include "defaultskin.h"
#include "fonts.h"
#include "gamepanel.h"
#include "kioskmode.h"
#include "picbox.h"
#include "geometry.h"
#include "qsetfile.h"
#include "qsetpanel.h"
#include "randomsource.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "sdlsoundcues.h"
#include "skinapplier.h"
#include "skinchoose.h"
#include "soundcues.h"
#include "splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QLineEdit>

namespace orv {

MainWindow::MainWindow(const QString &programFolder, SettingsStore *settings,
                       DisplayModeControl *display, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_settings(settings),
      m_file(std::make_unique<QSetFile>(programFolder, settings)),
      m_programFolder(programFolder), m_sounds(std::make_unique<SdlSoundCues>(settings, SdlSoundCues::Open::OnFirstCue)), m_random(std::make_unique<ClockRandomSource>()),
      m_display(display)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orvanta 2001"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    resize(px(12000), px(9000));

    m_library = new SetLibrary(m_file.get(), this);
    m_game = new GamePanel(m_library, m_settings, m_sounds.get(), m_random.get(), &m_options, this);
    reportLibraryProblems(m_library, this);

    // The skin is applied while loading; one that cannot be applied asks
    // for another one.
    ensureSkinControls(this);
    buildOptionsScreen();

    buildMenuBar();
    buildAboutScreen();
    buildQuitPanel();
    wireShell();
    // Kiosk mode finds its button, the tab covers and the set chooser by name.
    m_kiosk = new KioskMode(this);
    connect(m_kiosk, &KioskMode::changed, this, &MainWindow::applyKiosk);
    makeSkinRecovery(endProgramNow());
    keyWelcome();
    // One window for assistive tools, named as the game is called.
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleName(tr("Orvanta"));

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QSetPanel *MainWindow::qsetPanel()
{
    if (m_qset)
        return m_qset;
    m_qset = new QSetPanel(m_library, this);
    m_qset->hide();
    // Where it always lay: right above the game screen, under the menu bar
    // and the other screens.
    const QObjectList &siblings = children();
    for (qsizetype i = siblings.indexOf(m_game) + 1; i > 0 && i < siblings.size(); ++i)
        if (auto *above = qobject_cast<QWidget *>(siblings[i]); above && above != m_qset) {
            m_qset->stackUnder(above);
            break;
        }
    // The editor clears the screen through HideAll.
    m_qset->setHideAll([this] { HideAll(); });
    if (auto *upload = m_qset->findChild<ClickLabel *>(QStringLiteral("lblUpload")))
        connect(upload, &ClickLabel::clicked, this, &MainWindow::showInternetOptions);
    // Its controls take part in the hover rules from now on.
    m_hoverTargetsFound = false;
    return m_qset;
}

void MainWindow::makeSkinRecovery(std::function<void()> end)
{
    auto recovery = std::make_unique<SkinChooseRecovery>(nullptr, m_display, std::move(end));
    recovery->setLimits([this] {
        return SkinChooseLimits{!m_kiosk->active(), [this](QWidget *owner) { return m_kiosk->askToLeave(owner); }};
    });
    m_skinRecovery = std::move(recovery);
    m_skins = std::make_unique<SkinApplier>(this, m_skinBox, m_skinRecovery.get());
}

void MainWindow::applyKiosk(bool active)
{
    for (QWidget *w : std::as_const(m_kioskHidden))
        w->setVisible(!active);
    if (!active)
        showDisplayChoice(); // the F11 line shows only where F11 works
    if (m_display)
        m_display->setWayLocked(active);
    m_game->setLinksOpen(!active);
}

void MainWindow::saveOptions()
{
    m_settings->writeCheck(keys::Questions, keys::Sound, m_options.sounds);
    m_settings->writeCheck(keys::Questions, keys::ScoreScreen, m_options.showScore);
    m_settings->writeCheck(keys::Questions, keys::Random, m_options.random);
    m_settings->write(keys::Questions, keys::TimeFactor, settingOf(m_options.time));
    // Stored whether or not it applied: the next start tries it again.
    m_settings->write(keys::Skin, keys::LastPath, m_skinBox->text());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // One rule per control name, whichever control the mouse moves over.
    if (event->type() == QEvent::MouseMove) {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *move = static_cast<QMouseEvent *>(event);
        // Only the control under the pointer counts, not its containers that
        // see the move passed up to them.
        if (w && w->window() == this && move->buttons() == Qt::NoButton
            && !w->childAt(move->position().toPoint()))
            hoverOver(hoverControlFor(w));
    }
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (w && w->window() == this && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (key->key() == Qt::Key_Escape && escapeScreen())
                return true;
            // Goto Game starts the game its rollover twin starts.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                && w->objectName() == QLatin1String("GotoGame") && w->isVisible() && w->isEnabled()) {
                if (!key->isAutoRepeat())
                    if (auto *twin = m_game->findChild<UsrPicBox *>(QStringLiteral("GotoGameOn"))) {
                        // Its release belongs to this press, not to the question it brings.
                        m_releaseTaken = key->key();
                        emit twin->click();
                    }
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease && m_releaseTaken
        && static_cast<QKeyEvent *>(event)->key() == m_releaseTaken) {
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_releaseTaken = 0;
        return true;
    }
    // The window sees key releases before its controls do.
    if (event->type() == QEvent::KeyRelease && m_game->isVisible()) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (w && w->window() == this && !key->isAutoRepeat() && m_game->KeyRelease(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::Check1Click(bool checked)
{
    m_options.sounds = checked;
    // Either way: a loop must not outlive "Use Sounds" being touched.
    m_sounds->StopSounds();
    if (checked)
        preloadCues();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_display)
        m_display->ApplyDisplayMode(m_display->startupModeNumber());
    m_sounds->StopSounds();
    m_sounds->KeepVolume();
    // Only a window that finished loading holds options worth keeping.
    if (m_loaded)
        saveOptions();
    event->accept();
}

} // namespace orv
