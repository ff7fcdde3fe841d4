#include "mainwindow.h"

#include "clicklabel.h"
#include "displaymodecontrol.h"
#include "defaultskin.h"
#include "fonts.h"
#include "gamepanel.h"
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
    m_qset = new QSetPanel(m_library, this);
    m_qset->hide();

    // The skin is applied while loading; one that cannot be applied asks
    // for another one.
    ensureSkinControls(this);
    m_skinBox = new QLineEdit(this);
    m_skinBox->setObjectName(QStringLiteral("Skin"));
    m_skinBox->hide();
    m_skinRecovery = std::make_unique<SkinChooseRecovery>(nullptr, m_display);
    m_skins = std::make_unique<SkinApplier>(this, m_skinBox, m_skinRecovery.get());

    buildScreenSwitch();

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::saveOptions()
{
    m_settings->writeCheck(keys::Questions, keys::Sound, m_options.sounds);
    m_settings->writeCheck(keys::Questions, keys::ScoreScreen, m_options.showScore);
    m_settings->writeCheck(keys::Questions, keys::Random, m_options.random);
    // Stored whether or not it applied: the next start tries it again.
    m_settings->write(keys::Skin, keys::LastPath, m_skinBox->text());
}

// Until the menu bar exists: three small links at the top right reach the
// screens built so far.
void MainWindow::buildScreenSwitch()
{
    const auto link = [this](const QString &name, const QString &caption, int left) {
        auto *l = new ClickLabel(this);
        l->setObjectName(name);
        l->setCaption(caption);
        l->setCursor(Qt::PointingHandCursor);
        l->setGeometry(pxRect(left, 60, 1500, 285));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    auto *game = link(QStringLiteral("navGame"), QStringLiteral("Game"), 6960);
    auto *sets = link(QStringLiteral("navQSet"), QStringLiteral("Question Sets"), 8580);
    auto *quit = link(QStringLiteral("navQuit"), QStringLiteral("Quit"), 10200);
    connect(game, &ClickLabel::clicked, this, &MainWindow::showGameScreen);
    connect(sets, &ClickLabel::clicked, this, &MainWindow::showQSetScreen);
    connect(quit, &ClickLabel::clicked, this, &QWidget::close);
    m_qsetLink = sets;
    // The question set screen is closed to a game in progress.
    connect(m_game, &GamePanel::gameInProgressChanged, sets, [sets](bool inProgress) { sets->setVisible(!inProgress); });
    for (QWidget *w : {static_cast<QWidget *>(game), static_cast<QWidget *>(sets), static_cast<QWidget *>(quit)})
        w->raise();
}

void MainWindow::showGameScreen()
{
    m_qset->hide();
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->show();
    m_skins->InitSkins();
    m_game->show();
    m_game->ResumeQuestionTimer();
}

void MainWindow::showQSetScreen()
{
    if (m_game->gameInProgress())
        return;
    m_game->PauseQuestionTimer();
    m_game->hide();
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->hide();
    m_qset->openFresh();
    m_qset->show();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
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
}

void MainWindow::HideAll() {}
void MainWindow::ResetHover() {}
void MainWindow::setMenuStartState() {}
void MainWindow::stopCredits() {}
void MainWindow::showOptions() {}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_display)
        m_display->ApplyDisplayMode(m_display->startupModeNumber());
    m_sounds->StopSounds();
    // Only a window that finished loading holds options worth keeping.
    if (m_loaded)
        saveOptions();
    event->accept();
}

} // namespace orv
