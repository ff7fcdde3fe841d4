#pragma once
// A game on a panel in a host window that forwards key releases, as the
// main window does, with sets written into a temporary program folder.
#include "gameoptions.h"
#include "gamepanel.h"
#include "moneyladder.h"
#include "picbox.h"
#include "qsetfile.h"
#include "randomsource.h"
#include "scoredialog.h"
#include "setlibrary.h"
#include "settingsstore.h"
#include "soundcues.h"
#include "substcipher.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kit {

using namespace orv;

struct Cue
{
    QString name; // file name without the folder
    int flags;
};

class RecordingSoundCues : public SoundCues
{
public:
    void PlayCue(const QString &file, int flags) override
    {
        played.append({file.mid(file.lastIndexOf('/') + 1), flags});
        fullPaths.append(file);
    }
    void StopSounds() override { ++stops; }
    QStringList names() const
    {
        QStringList n;
        for (const Cue &c : played)
            n << c.name;
        return n;
    }
    QList<Cue> played;
    QStringList fullPaths;
    int stops = 0;
};

// The answer letters of question n: the right one turns with the level.
inline int correctIndex(int n) { return (n - 1) % 4; }
inline QString answerText(const QString &set, int n, int i)
{
    static const char *words[4] = {"Alpha", "Bravo", "Charlie", "Delta"};
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(words[i]), set).arg(n);
}
inline QString questionText(const QString &set, int n) { return QStringLiteral("Question %1 of %2?").arg(n).arg(set); }

// INI text of a set with questions 1..count; main holds extra [Main] lines.
inline QByteArray setText(const QString &set, int count, const QStringList &main = {})
{
    QByteArray t = "[Main]\r\nVer=2b\r\n";
    for (const QString &m : main)
        t += m.toLatin1() + "\r\n";
    for (int n = 1; n <= count; ++n) {
        t += QStringLiteral("[%1]\r\n").arg(n).toLatin1();
        t += "question=" + questionText(set, n).toLatin1() + "\r\n";
        static const char *keys[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            t += QByteArray(keys[i]) + "=" + answerText(set, n, i).toLatin1() + "\r\n";
        t += "correct=" + answerText(set, n, correctIndex(n)).toLatin1() + "\r\n";
        // fifty-fifty removes the two answers after the right one
        const char first = char('A' + (correctIndex(n) + 1) % 4);
        const char second = char('A' + (correctIndex(n) + 2) % 4);
        t += QByteArray("ll=") + first + second + "\r\n";
    }
    return t;
}

class KeyHost : public QWidget
{
public:
    GamePanel *panel = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (panel)
            panel->KeyRelease(e->key());
    }
};

// The main window's way with keys: it sees every key release in its window
// before the control with the focus does and hands it to the game panel
// while that is up; a release the panel used goes no further.
class ShellKeys : public QObject
{
public:
    explicit ShellKeys(QWidget *window, GamePanel *panel) : m_window(window), m_panel(panel)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && m_panel->isVisible()) {
            auto *w = qobject_cast<QWidget *>(watched);
            auto *key = static_cast<QKeyEvent *>(event);
            if (w && w->window() == m_window && !key->isAutoRepeat() && m_panel->KeyRelease(key->key()))
                return true;
        }
        return false;
    }

private:
    QWidget *m_window;
    GamePanel *m_panel;
};

class Rig
{
public:
    explicit Rig(std::unique_ptr<RandomSource> rnd = nullptr)
        : random(rnd ? std::move(rnd) : std::make_unique<SeededRandomSource>(7))
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").clear();
        file = std::make_unique<QSetFile>(dir.path(), &settings);
        library = std::make_unique<SetLibrary>(file.get());
    }

    void writeSet(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name + ".oqf"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Lists the sets and builds the panel in its host, shown.
    void start()
    {
        library->QSetDiver();
        host.resize(800, 600);
        panel = new GamePanel(library.get(), &settings, &sounds, random.get(), &options, &host);
        host.panel = panel;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }

    template <typename T = QWidget>
    T *w(const char *name) const
    {
        T *c = panel->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }
    bool shown(const char *name) const
    {
        QWidget *c = w(name);
        return c && !c->isHidden();
    }
    QString text(const char *name) const
    {
        auto *l = w<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }

    void key(Qt::Key k) { QTest::keyRelease(&host, k); }

    // A move over a control, as the mouse makes it.
    static void moveOver(QWidget *c)
    {
        const QPoint p = c->rect().center();
        QMouseEvent e(QEvent::MouseMove, p, c->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    }
    static void click(QWidget *c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }

    // The mouse's way to press a button: over the plain image, then a click
    // on its twin.
    void press(const char *plain, const char *twin)
    {
        moveOver(w(plain));
        QVERIFY2(shown(twin), twin);
        click(w(twin));
    }

    QString monTot() const
    {
        const QString stored = settings.read(QStringLiteral("Questions"), QStringLiteral("MonTot"));
        return stored.isEmpty() ? QString() : SubstCipher::SubstDecode(stored);
    }

    QTemporaryDir dir;
    SettingsStore settings;
    std::unique_ptr<QSetFile> file;
    std::unique_ptr<SetLibrary> library;
    RecordingSoundCues sounds;
    std::unique_ptr<RandomSource> random;
    GameOptions options;
    KeyHost host;
    GamePanel *panel = nullptr;
};

// What the score dialog showed.
struct ScoreSeen
{
    bool shown = false;
    QString percent, letter, rightWrong, money, run, title;
    bool modal = false;
};

// Once the score dialog is up (it runs its own event loop), read it and
// close it the way a player does: over the plain button, click its twin.
// atShow runs first, while the dialog is up.
inline void closeScoreWhenShown(ScoreSeen *seen, int tries = 200,
                                std::function<void(ScoreDialog *)> atShow = {})
{
    QTimer::singleShot(0, [seen, tries, atShow] {
        auto *d = qobject_cast<ScoreDialog *>(QApplication::activeModalWidget());
        if (!d) {
            if (tries > 0)
                closeScoreWhenShown(seen, tries - 1, atShow);
            return;
        }
        if (atShow)
            atShow(d);
        seen->shown = true;
        seen->modal = d->isModal();
        seen->title = d->windowTitle();
        auto t = [d](const char *n) {
            auto *l = d->findChild<QLabel *>(QString::fromLatin1(n));
            return l ? l->text() : QStringLiteral("<none>");
        };
        seen->percent = t("lblPercent");
        seen->letter = t("lblLetter");
        seen->rightWrong = t("lblRightWrong");
        seen->money = t("lblMoney");
        seen->run = t("lblRun");
        auto *off = d->findChild<QWidget *>(QStringLiteral("CommandOff"));
        auto *on = d->findChild<QWidget *>(QStringLiteral("Command1"));
        Rig::moveOver(off);
        Rig::click(on);
    });
}

} // namespace kit
