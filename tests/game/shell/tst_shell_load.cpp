// Loading the main window behind the splash, and what its close keeps.
#include "changeresdialog.h"
#include "cuesynth.h"
#include "defaultskin.h"
#include "displaymodecontrol.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "gameoptions.h"
#include "mainwindow.h"
#include "modalscript.h"
#include "gamewidgets.h"
#include "qsetfile.h"
#include "sdlsoundcues.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "splash.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orv;

namespace {

// What each step of a load left behind, taken as the step ends.
struct StepSeen
{
    int step;
    // The splash's row of dots at the moment the step reported; it grows as the load moves on.
    QString dots;
    bool splashVisible;
    bool windowVisible;
    // The text of the skin line edit, which shows when the load named the skin.
    QString skinBox;
};

// Turns a MainWindow's load hooks into a record: one StepSeen per reported step, in the order
// reported, plus a snapshot taken at the display switch.
class Recorder
{
public:
    explicit Recorder(MainWindow &w) : m_w(w) {}
    std::vector<StepSeen> seen;
    // "<never>" tells a switch that never ran apart from one that ran while the skin box was still
    // empty.
    QString skinBoxAtSwitch = QStringLiteral("<never>");
    bool optionsReadBeforeSwitch = false;

    // By default the switch just succeeds; the chooser tests pass display.applyStoredMode instead,
    // so a real switch runs inside the load.
    MainWindow::LoadHooks hooks(std::function<bool()> switchResult = [] { return true; })
    {
        MainWindow::LoadHooks h;
        h.switchDisplay = [this, switchResult] {
            skinBoxAtSwitch = m_w.skinBox()->text();
            // The sounds option is false at this point even when "1" is stored, because the load
            // has not read the options yet.
            optionsReadBeforeSwitch = m_w.options().sounds;
            return switchResult();
        };
        h.stepDone = [this](int step) {
            SplashWindow *s = m_w.splash();
            seen.push_back({step, s->dots(), s->isVisible(), m_w.isVisible(), m_w.skinBox()->text()});
        };
        return h;
    }
    QList<int> steps() const
    {
        QList<int> r;
        for (const StepSeen &s : seen)
            r << s.step;
        return r;
    }
    // Linear search by step number. A step that never reported gives a static all-zero entry, so
    // asking for step 11 after a cut-off load reads false values instead of failing.
    const StepSeen &at(int step) const
    {
        for (const StepSeen &s : seen)
            if (s.step == step)
                return s;
        static const StepSeen none{0, {}, false, false, {}};
        return none;
    }

private:
    MainWindow &m_w;
};

// The step list of a load that ran to the end: 1 through 12.
QList<int> oneToTwelve()
{
    QList<int> r;
    for (int i = 1; i <= 12; ++i)
        r << i;
    return r;
}

// The window's close asks the display manager first: at that moment the
// options must be unsaved and the sound still playing.
class ClosingDisplay : public DisplayModeControl
{
public:
    ClosingDisplay(SettingsStore *settings, MainWindow *w) : m_settings(settings), m_w(w) {}
    QStringList calls;
    QString storedSoundAtSwitch;
    QString playingAtSwitch;
    // Records the requested mode number and snapshots the stored Sound setting and the playing
    // cue, so the test can see what the close had done before it switched back.
    QString ApplyDisplayMode(const QString &modeNumber) override
    {
        calls << modeNumber;
        storedSoundAtSwitch = m_settings->read("Questions", "Sound");
        playingAtSwitch = m_w->sounds()->playingFile();
        return QStringLiteral("Pass");
    }
    // The close test expects the window to switch back to this number, giving calls == {"2"}.
    QString startupModeNumber() const override { return QStringLiteral("2"); }
    bool modeSwitchPassed() const override { return true; }

private:
    SettingsStore *m_settings;
    MainWindow *m_w;
};

// Runs action once the window find() names is up; the load lets events
// run while it waits for the display mode switch.
void whenShown(QObject *context, std::function<QWidget *()> find, std::function<void(QWidget *)> action)
{
    // Polls every 5 ms and schedules itself again until find() gives a visible widget. With
    // context as the timer's context, a poll still queued when the window is gone never runs.
    QTimer::singleShot(5, context, [=] {
        QWidget *w = find();
        if (w && w->isVisible())
            action(w);
        else
            whenShown(context, find, action);
    });
}

// True only when the three Questions keys and Skin/LastPath are all empty, which is what a load
// cut off before its end should leave.
bool nothingSaved(const SettingsStore &s)
{
    for (const char *key : {"Sound", "Random", "Screen"})
        if (!s.read("Questions", key).isEmpty())
            return false;
    return s.read("Skin", "LastPath").isEmpty();
}

} // namespace

class TestShellLoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Plain concatenation, so the name passed in must begin with "/", as in cue("/start.wav").
    QString cue(const char *name) const { return m_dir.path() + QLatin1String(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
        // Writes every synthesized cue as a wave file into the folder the window loads from, so
        // the start cue can really play.
        for (const auto &c : cuesynth::makeCues()) {
            QFile f(m_dir.filePath(c.file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cuesynth::waveFile(c.samples));
        }
        // A copy of the default skin that lacks one of its pictures.
        QDir(m_dir.path()).mkpath("broken");
        const QDir skin(m_dir.filePath("skin"));
        const QStringList files = skin.entryList(QDir::Files);
        QVERIFY(files.size() > 2);
        bool dropped = false;
        // The first file not ending in .osf is skipped, once. Every other file, the .osf included,
        // is copied, so the broken skin is complete except for one picture.
        for (const QString &f : files) {
            if (!f.endsWith(".osf") && !dropped) {
                dropped = true;
                continue;
            }
            QVERIFY(QFile::copy(skin.filePath(f), m_dir.filePath("broken/" + f)));
        }
    }
    void init()
    {
        qputenv("SDL_DISKAUDIODELAY", "0");
        // Every test starts from an empty store; the tests rely on keys they did not write reading
        // as empty.
        SettingsStore().deleteAll();
    }

    void stepsInOrderBehindTheSplash()
    {
        SettingsStore settings;
        settings.write("Questions", "Sound", "1");
        MainWindow w(m_dir.path(), &settings);
        Recorder r(w);
        QVERIFY(w.Load(r.hooks()));
        // A full load reports all twelve steps, in order.
        QCOMPARE(r.steps(), oneToTwelve());

        // One dot to start with, one after each of the nine marked places.
        const QStringList dots{"..", "...", "....", ".....", "......", "......", ".......", "........",
                               ".........", ".........."};
        // Steps 5 and 6 have the same six dots: the comment above counts nine marked places for
        // ten steps, so one step adds no dot. Through step 10 the splash is up and the window is
        // hidden; at step 11 this is reversed.
        for (int step = 1; step <= 10; ++step) {
            QCOMPARE(r.at(step).dots, dots[step - 1]);
            QVERIFY(r.at(step).splashVisible);
            QVERIFY(!r.at(step).windowVisible);
        }
        QVERIFY(!r.at(11).splashVisible);
        QVERIFY(r.at(11).windowVisible);
        QCOMPARE(w.splash()->dots(), QString(".........."));

        // The display switches before the options are read and the skin named.
        QCOMPARE(r.skinBoxAtSwitch, QString());
        QVERIFY(!r.optionsReadBeforeSwitch);
        QVERIFY(w.options().sounds);
        QCOMPARE(r.at(6).skinBox, QString());
        QCOMPARE(r.at(7).skinBox, defaultSkinPath(m_dir.path()));

        // The skin and the set list: the welcome screen with the default set.
        QVERIFY(!w.findChild<PictureBox *>("backBack")->picture().isNull());
        QVERIFY(w.findChild<QWidget *>("famOrva")->isVisible());
        // The question set screen is made when it is first opened.
        QVERIFY(!w.findChild<QWidget *>("famQSet"));
        QCOMPARE(w.library()->currentName(), QString("Default"));
        QVERIFY(w.loaded());
    }

    void everyStepRunsAfterAFailure_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row spoils exactly one stored setting; the load must still report all twelve steps,
        // use the default set and show a background picture.
        QTest::newRow("skin lacking a picture") << "Skin" << "LastPath" << "broken/default.osf";
        QTest::newRow("sound setting no number") << "Questions" << "Sound" << "on";
        QTest::newRow("score setting no number") << "Questions" << "Screen" << "1.5";
        QTest::newRow("random setting no number") << "Questions" << "Random" << "-";
    }
    void everyStepRunsAfterAFailure()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        SettingsStore settings;
        // Only the skin row's value is relative, so it is made absolute inside the temporary
        // folder.
        settings.write(section, key, value.startsWith("broken/") ? m_dir.filePath(value) : value);
        MainWindow w(m_dir.path(), &settings);
        Recorder r(w);
        QVERIFY(w.Load(r.hooks()));
        QCOMPARE(r.steps(), oneToTwelve());
        QCOMPARE(r.at(10).dots, QString(".........."));
        QVERIFY(w.isVisible());
        QCOMPARE(w.library()->currentName(), QString("Default"));
        QVERIFY(!w.findChild<PictureBox *>("backBack")->picture().isNull());
    }

    // A skin that cannot be found is asked for again; the load goes on with the answer.
    void unknownSkinIsAskedForAndTheLoadGoesOn()
    {
        SettingsStore settings;
        settings.write("Skin", "LastPath", m_dir.filePath("gone/nowhere.osf"));
        MainWindow w(m_dir.path(), &settings);
        Recorder r(w);
        ModalScript script;
        // Answers the recovery dialog that the unknown skin opens: it types the default skin path
        // into Text1 and clicks Command2, and the load goes on with that path.
        script.then([&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QString("frmSkinChoose"));
            dialog->findChild<QLineEdit *>("Text1")->setText(defaultSkinPath(m_dir.path()));
            dialog->findChild<QPushButton *>("Command2")->click();
        });
        QVERIFY(w.Load(r.hooks()));
        QVERIFY(script.done());
        QCOMPARE(r.steps(), oneToTwelve());
        QCOMPARE(w.skinBox()->text(), defaultSkinPath(m_dir.path()));
    }

    void defaultSkinPathHasOneSeparator_data()
    {
        QTest::addColumn<QString>("trailing");
        QTest::newRow("folder without separator") << "";
        QTest::newRow("folder ending in separator") << "/";
    }
    void defaultSkinPathHasOneSeparator()
    {
        QFETCH(QString, trailing);
        SettingsStore settings;
        // The same folder, given with and without a trailing "/", must produce a path with exactly
        // one separator before "skin".
        MainWindow w(m_dir.path() + trailing, &settings);
        Recorder r(w);
        QVERIFY(w.Load(r.hooks()));
        const QString want = m_dir.path() + "/skin/default.osf";
        QCOMPARE(r.at(7).skinBox, want);
        QCOMPARE(w.skinBox()->text(), want);
        QVERIFY(!w.findChild<PictureBox *>("backBack")->picture().isNull());
    }

    // In the root folder the separator is not doubled. No skin lies there,
    // so the recovery asks and is left through Quit.
    void rootFolderGetsNoDoubledSeparator()
    {
        SettingsStore settings;
        MainWindow w("/", &settings);
        // Quit in the recovery calls the program end, as quitInTheSkinRecoverySavesNothing counts;
        // here that end does nothing.
        w.setProgramEnd([] {});
        Recorder r(w);
        ModalScript script;
        QString asked;
        script.then([&](QWidget *dialog) {
            asked = dialog->findChild<QLineEdit *>("Text1")->text();
            dialog->findChild<QPushButton *>("Command3")->click();
        });
        // Command3 ends the recovery, so Load returns false. The path the dialog offers equals the
        // path named at step 7: "/skin/default.osf".
        QVERIFY(!w.Load(r.hooks()));
        QVERIFY(script.done());
        QCOMPARE(r.at(7).skinBox, QString("/skin/default.osf"));
        QCOMPARE(asked, QString("/skin/default.osf"));
    }

    void headingsTurnOrange()
    {
        SettingsStore settings;
        MainWindow w(m_dir.path(), &settings);
        // Two "Label18" as the options and question set screens have them;
        // the other headings are left out: they are passed over.
        QList<QLabel *> headings;
        // The labels must exist before Load runs, since the load colors the headings it finds
        // among the window's children. Label20 is not a heading and keeps its color from before.
        for (const char *name : {"Label18", "Label18", "Label19", "Label23"}) {
            auto *l = new QLabel(name, &w);
            l->setObjectName(name);
            headings << l;
        }
        auto *other = new QLabel("not a heading", &w);
        other->setObjectName("Label20");
        const QColor before = other->palette().color(QPalette::WindowText);
        QVERIFY(w.Load());
        for (QLabel *l : headings)
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        QCOMPARE(other->palette().color(QPalette::WindowText), before);
    }

    void storedSkinPathWins()
    {
        SettingsStore settings;
        // A stored path is used even though that skin lacks a picture; step 7 shows the stored
        // path, not the default one.
        settings.write("Skin", "LastPath", m_dir.filePath("broken/default.osf"));
        MainWindow w(m_dir.path(), &settings);
        Recorder r(w);
        QVERIFY(w.Load(r.hooks()));
        QCOMPARE(r.at(7).skinBox, m_dir.filePath("broken/default.osf"));
    }

    void startCuePlaysOnceAfterTheWindowShows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("plays");
        // Only a stored "1" plays the start cue; "0" and a setting that was never stored both stay
        // silent.
        QTest::newRow("use sounds") << "1" << true;
        QTest::newRow("no sounds") << "0" << false;
        QTest::newRow("never stored") << "" << false;
    }
    void startCuePlaysOnceAfterTheWindowShows()
    {
        QFETCH(QString, stored);
        QFETCH(bool, plays);
        SettingsStore settings;
        if (!stored.isEmpty())
            settings.write("Questions", "Sound", stored);
        MainWindow w(m_dir.path(), &settings);
        SdlSoundCues *s = w.sounds();
        Recorder r(w);
        MainWindow::LoadHooks h = r.hooks();
        QString cueWhenShown = "<never>";
        // Wraps the Recorder's stepDone and takes the last cue at step 11, when the window has
        // been shown; empty there means the cue starts after that point.
        h.stepDone = [&, inner = h.stepDone](int step) {
            inner(step);
            if (step == 11)
                cueWhenShown = s->lastCue();
        };
        QVERIFY(w.Load(h));
        QCOMPARE(cueWhenShown, QString());
        QCOMPARE(s->lastCue(), plays ? cue("/start.wav") : QString());
        if (!plays)
            return;
        QCOMPARE(s->playingFile(), cue("/start.wav"));
        // Played out, it stays ended: showing the window again plays nothing.
        QVERIFY(QTest::qWaitFor([&] { return s->playingFile().isEmpty(); }, 60000));
        w.hide();
        w.show();
        QCOMPARE(s->playingFile(), QString());
    }

    void closeSwitchesBackStopsSoundThenSavesAllFour()
    {
        SettingsStore settings;
        settings.write("Questions", "Sound", "1");
        settings.write("Questions", "Random", "1");
        {
            MainWindow w(m_dir.path(), &settings);
            // Captures state at the close's switch back: Sound is still stored as "1" and
            // start.wav is still playing, so the switch comes before the sound stops and before
            // the options are saved.
            ClosingDisplay display(&settings, &w);
            w.setDisplayModeControl(&display);
            QVERIFY(w.Load());
            QCOMPARE(w.sounds()->playingFile(), cue("/start.wav"));
            w.options().sounds = false;
            w.options().random = true;
            w.options().showScore = true;
            w.skinBox()->setText(m_dir.filePath("broken/default.osf"));
            // A volume heard but not yet kept (a drag not let go) is kept at the close.
            QVERIFY(w.sounds()->SetVolume(12345));
            QCOMPARE(settings.read("Options", "Volume"), QString());
            QVERIFY(w.close());
            QCOMPARE(display.calls, QStringList{"2"});
            QCOMPARE(display.storedSoundAtSwitch, QString("1"));
            QCOMPARE(display.playingAtSwitch, cue("/start.wav"));
            QCOMPARE(w.sounds()->playingFile(), QString());
        }
        QCOMPARE(settings.read("Questions", "Sound"), QString("0"));
        QCOMPARE(settings.read("Questions", "Random"), QString("1"));
        // showScore is saved under the key Screen, as "1".
        QCOMPARE(settings.read("Questions", "Screen"), QString("1"));
        QCOMPARE(settings.read("Skin", "LastPath"), m_dir.filePath("broken/default.osf"));
        QCOMPARE(settings.read("Options", "Volume"), QString("12345"));

        // And back at the next start.
        MainWindow again(m_dir.path(), &settings);
        QVERIFY(again.Load());
        QVERIFY(!again.options().sounds);
        QVERIFY(again.options().random);
        QVERIFY(again.options().showScore);
        QCOMPARE(again.skinBox()->text(), m_dir.filePath("broken/default.osf"));
        // A box is checked only when the window has it, since findChild gives null when no such
        // child exists.
        for (const auto &[name, on] : {std::pair{"Check1", false}, {"chkRandom", true}, {"Check2", true}})
            if (auto *box = again.findChild<QCheckBox *>(name))
                QCOMPARE(box->isChecked(), on);
    }

    void settingThatDoesNotConvertLeavesTheBoxOff_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("Sound 1") << "Sound" << "1" << true;
        QTest::newRow("Sound word") << "Sound" << "yes" << false;
        QTest::newRow("Random 1") << "Random" << "1" << true;
        QTest::newRow("Random text then number") << "Random" << "x1" << false;
        QTest::newRow("Screen 1") << "Screen" << "1" << true;
        QTest::newRow("Screen blank") << "Screen" << " " << false;
    }
    void settingThatDoesNotConvertLeavesTheBoxOff()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, on);
        SettingsStore settings;
        settings.write("Questions", key, value);
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        const GameOptions &o = w.options();
        // Maps the row's key to its option. A value must convert as a whole: "x1" for Random,
        // "yes" for Sound and a single space for Screen all leave the option off.
        const bool got = key == "Sound" ? o.sounds : key == "Random" ? o.random : o.showScore;
        QCOMPARE(got, on);
        const char *box = key == "Sound" ? "Check1" : key == "Random" ? "chkRandom" : "Check2";
        if (auto *b = w.findChild<QCheckBox *>(box))
            QCOMPARE(b->isChecked(), on);
    }

    void quitInTheDisplayChooserSavesNothing()
    {
        // With no mode stored, applyStoredMode opens the chooser while the splash is still up. Its
        // Command2 ends the program once, the load stops after step 3, and the later close saves
        // nothing.
        SettingsStore settings; // no stored mode: the chooser asks
        FallbackDisplayModes modes(DisplayMode{32, 1024, 768, 60});
        DisplayModeManager display(&modes, &settings);
        int ends = 0;
        display.setEndProgram([&] { ++ends; });
        MainWindow w(m_dir.path(), &settings, &display);
        display.setOwner(&w);
        Recorder r(w);
        bool chooserSeen = false;
        whenShown(&w, [&] { return display.chooser(); }, [&](QWidget *chooser) {
            chooserSeen = w.splash()->isVisible();
            chooser->findChild<QPushButton *>("Command2")->click();
        });
        QVERIFY(!w.Load(r.hooks([&] { return display.applyStoredMode(); })));
        QVERIFY(chooserSeen);
        QCOMPARE(ends, 1);
        QCOMPARE(r.steps(), (QList<int>{1, 2, 3}));
        QVERIFY(!w.splash()->isVisible());
        QVERIFY(!w.isVisible());
        QVERIFY(!w.loaded());
        w.close();
        QVERIFY(nothingSaved(settings));
        // No display mode is stored either.
        QCOMPARE(settings.read("Screen", "Index"), QString());
    }

    void chooserContinueLetsTheLoadGoOn()
    {
        SettingsStore settings;
        FallbackDisplayModes modes(DisplayMode{32, 800, 600, 60});
        DisplayModeManager display(&modes, &settings);
        display.setEndProgram([] { QFAIL("the program must not end"); });
        MainWindow w(m_dir.path(), &settings, &display);
        display.setOwner(&w);
        Recorder r(w);
        whenShown(&w, [&] { return display.chooser(); }, [&](QWidget *) {
            // Selects the first listed mode and clicks Command1; the switch passes, the load
            // completes and a Screen/Index is stored.
            display.chooser()->List1->setCurrentRow(0);
            display.chooser()->findChild<QPushButton *>("Command1")->click();
        });
        QVERIFY(w.Load(r.hooks([&] { return display.applyStoredMode(); })));
        QCOMPARE(r.steps(), oneToTwelve());
        QVERIFY(display.modeSwitchPassed());
        QVERIFY(!settings.read("Screen", "Index").isEmpty());
    }

    void quitInTheSkinRecoverySavesNothing()
    {
        SettingsStore settings;
        const QString gone = m_dir.filePath("gone/nowhere.osf");
        settings.write("Skin", "LastPath", gone);
        MainWindow w(m_dir.path(), &settings);
        int ends = 0;
        w.setProgramEnd([&] { ++ends; });
        Recorder r(w);
        ModalScript script;
        script.then([&](QWidget *dialog) { dialog->findChild<QPushButton *>("Command3")->click(); });
        // Command3 in the recovery ends the program once and cuts the load after step 8 has
        // reported.
        QVERIFY(!w.Load(r.hooks()));
        QVERIFY(script.done());
        QCOMPARE(ends, 1);
        QCOMPARE(r.steps(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY(!w.isVisible());
        w.close();
        // The unknown path stays as stored, and none of the Questions keys are written, because
        // the close after a cut-off load saves nothing.
        QCOMPARE(settings.read("Skin", "LastPath"), gone);
        for (const char *key : {"Sound", "Random", "Screen"})
            QCOMPARE(settings.read("Questions", key), QString());
    }
};

QTEST_MAIN(TestShellLoad)
#include "tst_shell_load.moc"
