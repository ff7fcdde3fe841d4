// Loading the main window behind the splash.
#include "mainwindow.h"

#include "gamepanel.h"
#include "geometry.h"
#include "sdlsoundcues.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "skinapplier.h"
#include "skinchoose.h"
#include "soundcues.h"
#include "splash.h"
#include "starttrace.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace orv {

namespace {

// The headings of the options and question set screens are orange.
void colourHeading(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colorFromStored(33023));
    w->setPalette(p);
}

// Runs work once, after the window's first paint has gone to the screen.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> work) : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void MainWindow::setProgramEnd(std::function<void()> end) { makeSkinRecovery(std::move(end)); }

QString MainWindow::startSkinPath(SettingsStore *settings, const QString &programFolder)
{
    const QString stored = settings->read(keys::Skin, keys::LastPath);
    if (!stored.isEmpty())
        return stored;
    // The folder may already end in the separator (the root folder).
    const QString separator = programFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return programFolder + separator + QStringLiteral("skin/default.osf");
}

void MainWindow::adoptSplash(std::unique_ptr<SplashWindow> splash) { m_splash = std::move(splash); }

void MainWindow::adoptSkinReadAhead(std::unique_ptr<SkinPictureReadAhead> ahead) { m_skinReadAhead = std::move(ahead); }

bool MainWindow::Load(const LoadHooks &hooks)
{
    static const char *const stepNames[] = {"",
                                            "load 1 splash",
                                            "load 2 folder",
                                            "load 3 headings",
                                            "load 4 display mode",
                                            "load 5 options",
                                            "load 6 score option",
                                            "load 7 skin path",
                                            "load 8 panels",
                                            "load 9 skin and set list",
                                            "load 10 hover",
                                            "load 11 window shown",
                                            "load 12 start cue"};
    const auto done = [&](int step) {
        traceStep(stepNames[step]);
        if (hooks.stepDone)
            hooks.stepDone(step);
    };
    const auto dot = [this] { m_splash->addDot(); };

    // 1.
    stopCredits();
    if (!m_splash)
        m_splash = std::make_unique<SplashWindow>();
    m_splash->start();
    dot();
    done(1);

    // 2.
    dot();
    done(2);

    // 3. Headings the other screens may not have built are passed over.
    const QList<QWidget *> programOptions = findChildren<QWidget *>(QStringLiteral("Label18"));
    if (!programOptions.isEmpty())
        colourHeading(programOptions.first());
    dot();
    for (qsizetype i = 1; i < programOptions.size(); ++i)
        colourHeading(programOptions[i]);
    for (const char *name : {"Label19", "Label33", "Label22", "Label26", "Label25", "Label23"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            colourHeading(w);
    done(3);

    // 4. The chooser may ask first, or the program may end here.
    if (hooks.switchDisplay && !hooks.switchDisplay()) {
        m_splash->hide();
        return false;
    }
    dot();
    done(4);

    // 5, 6. A stored text that is no number keeps the box as it is.
    if (auto v = m_settings->readCheck(keys::Questions, keys::Sound))
        m_options.sounds = *v != 0;
    if (auto v = m_settings->readCheck(keys::Questions, keys::Random))
        m_options.random = *v != 0;
    dot();
    done(5);
    if (auto v = m_settings->readCheck(keys::Questions, keys::ScoreScreen))
        m_options.showScore = *v != 0;
    m_options.time = timeFactorFromSetting(m_settings->read(keys::Questions, keys::TimeFactor));
    showOptions();
    done(6);

    // 7.
    m_skinBox->setText(startSkinPath(m_settings, m_programFolder));
    dot();
    done(7);

    // 8.
    for (const char *panel : {"famOrva", "famOpt", "famQSet"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(panel)))
            w->hide();
    setMenuStartState();
    dot();
    done(8);

    // 9. InitSkins brings the game panel up in its welcome state; it only
    // fails when the user quit the skin recovery.
    if (m_skinReadAhead)
        m_skins->setReadAhead(std::move(m_skinReadAhead));
    if (!m_skins->InitSkins()) {
        m_splash->hide();
        return false;
    }
    traceStep("skin applied");
    m_library->QSetDiver();
    dot();
    done(9);

    // 10.
    ResetHover();
    dot();
    done(10);

    // 11.
    m_splash->hide();
    if (hooks.showWindow)
        hooks.showWindow();
    else
        show();
    focusGotoGame();
    m_loaded = true;
    done(11);

    // 12.
    if (m_options.sounds)
        m_sounds->PlayCue(m_programFolder + QLatin1String(cues::Start), cues::OnceAsync);
    done(12);

    // The game's cues are read ahead so that playing one only swaps it in;
    // once the window is on the screen, not before it, and only for a game
    // with sounds on.
    new AfterFirstPaint(this, [this] {
        if (m_options.sounds)
            preloadCues();
    });
    return true;
}

void MainWindow::preloadCues()
{
    QStringList files;
    for (const char *cue : {cues::Start, cues::StartQuestion, cues::Loop, cues::FinalAnswer, cues::Correct, cues::Wrong})
        files << m_programFolder + QLatin1String(cue);
    m_sounds->preload(files);
}

} // namespace orv
