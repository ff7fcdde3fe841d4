// The game screen with the keyboard alone and through the accessibility
// interface: focus, keys, names, roles, Press, the ladder as a list, the
// poll as text, the timer's few announcements, long texts made to fit.
#include "accesskit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontMetricsF>
#include <QtTest>

using namespace kit;


class tst_game_access : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_heard.clear();
        setAccessEventObserver(hear);
    }
    void cleanup() { setAccessEventObserver(nullptr); }
    void wholeGameByKeys();
    void escapeKeepsTheGame();
    void namesAndRoles_data();
    void namesAndRoles();
    void pressIsClick_data();
    void pressIsClick();
    void ladderList();
    void pollText();
    void timerAnnouncements();
    void ladderSelection();
    void resultsSpeak_data();
    void resultsSpeak();
    void longAnswerFits_data();
    void longAnswerFits();
};

void tst_game_access::wholeGameByKeys()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.options.showScore = true;
    rig.startActive();

    // The welcome panel: Goto Game has the focus, Enter starts.
    QCOMPARE(rig.focusName(), QStringLiteral("GotoGame"));
    rig.stroke(Qt::Key_Return);
    QVERIFY(rig.panel->gameInProgress());
    QCOMPARE(rig.panel->session().level, 1);
    // The new question is read first; Tab goes on to the answers.
    QCOMPARE(rig.focusName(), QStringLiteral("Question"));
    rig.stroke(Qt::Key_Tab);
    QCOMPARE(rig.focusName(), QStringLiteral("a"));
    rig.stroke(Qt::Key_Tab);
    QCOMPARE(rig.focusName(), QStringLiteral("b"));
    rig.stroke(Qt::Key_Backtab);
    QCOMPARE(rig.focusName(), QStringLiteral("a"));
    // Question 1's right answer is A: Space chooses it, the final-answer
    // question takes the focus on Yes, and Enter confirms.
    rig.stroke(Qt::Key_Space);
    QVERIFY(rig.shown("Sure"));
    QCOMPARE(rig.focusName(), QStringLiteral("Yes"));
    rig.stroke(Qt::Key_Return);
    QVERIFY(rig.shown("Correct"));
    // The release of that Enter did not run Next Question as well.
    QCOMPARE(rig.panel->session().level, 1);
    QCOMPARE(rig.focusName(), QStringLiteral("NextQOff"));
    rig.stroke(Qt::Key_Return);
    QCOMPARE(rig.panel->session().level, 2);
    QVERIFY(!rig.shown("Correct"));

    // Question 2 (B): the letter keys, No, a lifeline by its key, Y, then N.
    rig.stroke(Qt::Key_B);
    QVERIFY(rig.shown("Sure"));
    rig.stroke(Qt::Key_N);
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(rig.shown("Phone"));
    rig.stroke(Qt::Key_2);
    QVERIFY(rig.shown("llPhoneFrame"));
    QVERIFY(!rig.shown("Phone"));
    rig.stroke(Qt::Key_2); // used: nothing more
    QVERIFY(rig.shown("llPhoneFrame"));
    rig.stroke(Qt::Key_B);
    rig.stroke(Qt::Key_Y);
    QVERIFY(rig.shown("Correct"));
    rig.stroke(Qt::Key_N);
    QCOMPARE(rig.panel->session().level, 3);

    // Question 3 (C): 50:50 by its key takes D and A away; B is wrong.
    rig.stroke(Qt::Key_1);
    QVERIFY(!rig.shown("Five"));
    QVERIFY(!rig.shown("a"));
    QVERIFY(!rig.shown("d"));
    QVERIFY(rig.shown("b"));
    // The focus stayed on the question; Tab goes over the hidden answer A.
    QCOMPARE(rig.focusName(), QStringLiteral("Question"));
    rig.stroke(Qt::Key_Tab);
    QCOMPARE(rig.focusName(), QStringLiteral("b"));
    rig.stroke(Qt::Key_Return);
    QVERIFY(rig.shown("Sure"));
    // The score record comes up; Enter on it stores and closes it.
    bool scoreSeen = false;
    QTimer::singleShot(0, [&scoreSeen] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        scoreSeen = true;
        QTest::keyClick(QApplication::activeModalWidget()->focusWidget() ? QApplication::activeModalWidget()->focusWidget()
                                                                         : QApplication::activeModalWidget(),
                        Qt::Key_Return);
    });
    rig.stroke(Qt::Key_Y);
    QVERIFY(scoreSeen);
    QVERIFY(rig.shown("Wrong"));
    QVERIFY(!rig.panel->gameInProgress());
    // Back from the score record (the window manager activates the window
    // again), the focus is on Restart Game.
    rig.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.host));
    QCOMPARE(rig.focusName(), QStringLiteral("Restartgame"));

    // R restarts after the wrong answer, with the ladder.
    rig.stroke(Qt::Key_R);
    QVERIFY(!rig.shown("Wrong"));
    QVERIFY(rig.shown("moneyDrop"));
    QCOMPARE(rig.panel->session().level, 1);
    QVERIFY(rig.panel->gameInProgress());
    QVERIFY(rig.shown("Phone")); // a new game has all its lifelines
    // S stops; the welcome panel's Goto Game takes the focus, G starts.
    rig.stroke(Qt::Key_S);
    QVERIFY(rig.shown("famMain"));
    QVERIFY(!rig.panel->gameInProgress());
    QCOMPARE(rig.focusName(), QStringLiteral("GotoGame"));
    rig.stroke(Qt::Key_G);
    QVERIFY(rig.panel->gameInProgress());
    QCOMPARE(rig.panel->session().level, 1);
}

void tst_game_access::escapeKeepsTheGame()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    rig.stroke(Qt::Key_G);
    rig.stroke(Qt::Key_A);
    const QString before = snapshot(rig);
    for (int i = 0; i < 20; ++i) {
        rig.stroke(Qt::Key_Escape);
        rig.stroke(Qt::Key_Tab);
    }
    QVERIFY(rig.panel->gameInProgress());
    QCOMPARE(snapshot(rig), before);
}

// Every control the screen shows in a state: a role and a name.
void tst_game_access::namesAndRoles_data()
{
    QTest::addColumn<QString>("keys"); // pressed from the welcome panel
    QTest::newRow("welcome") << "";
    QTest::newRow("question") << "G";
    QTest::newRow("final answer") << "GA";
    QTest::newRow("correct") << "GAY";
    QTest::newRow("phone") << "G2";
    QTest::newRow("poll") << "G3";
    QTest::newRow("wrong") << "GBY";
}

void tst_game_access::namesAndRoles()
{
    QFETCH(QString, keys);
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    for (QChar k : keys)
        rig.stroke(Qt::Key(k.unicode()));
    int seen = 0;
    const QList<QWidget *> all = rig.panel->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        QAccessibleInterface *i = iface(w);
        QVERIFY2(i, qPrintable(w->objectName()));
        const QAccessible::Role role = i->role();
        QVERIFY2(role != QAccessible::NoRole && role != QAccessible::Client, qPrintable(w->objectName()));
        if (role == QAccessible::Separator)
            continue;
        QVERIFY2(!i->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        ++seen;
    }
    QVERIFY(seen >= 4);
    // The command images are buttons that say what they do and their key.
    struct Expect
    {
        const char *name, *spoken, *tip;
    };
    for (const Expect &e : {Expect{"GotoGame", "Goto Game", "Goto Game (key G)"},
                            Expect{"Five", "50:50", "50:50 (key 1)"},
                            Expect{"Phone", "Phone a Friend", "Phone a Friend (key 2)"},
                            Expect{"ppl", "Ask the Audience", "Ask the Audience (key 3)"},
                            Expect{"Yes", "Final answer: yes", "Final answer: yes (key Y)"},
                            Expect{"no", "Final answer: no", "Final answer: no (key N)"},
                            Expect{"NextQOff", "Next Question", "Next Question (key N or Enter)"},
                            Expect{"Restartgame", "Restart Game", "Restart Game (key R)"},
                            Expect{"lblStop", "Stop Game", "Stop Game (key S)"},
                            Expect{"lblRestart", "Restart Game", "Restart Game (key R)"}}) {
        QWidget *w = rig.w(e.name);
        if (!w->isVisible())
            continue;
        QAccessibleInterface *i = iface(w);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QString::fromLatin1(e.spoken));
        QCOMPARE(w->toolTip(), QString::fromLatin1(e.tip));
        QVERIFY(i->state().focusable);
    }
    // Answers: letter and whole text; the chosen one checked.
    for (int n = 0; n < 4; ++n) {
        QWidget *a = rig.w(QByteArray(1, char('a' + n)).constData());
        if (!a->isVisible())
            continue;
        QAccessibleInterface *i = iface(a);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name),
                 QStringLiteral("%1: %2").arg(QChar('A' + n)).arg(answerText("Alpha", 1, n)));
        QVERIFY(i->state().checkable);
        QCOMPARE(bool(i->state().checked), keys == "GA" && n == 0);
    }
    // The panels that tell a result are alerts.
    for (const char *p : {"Sure", "Correct", "Wrong", "llPhoneFrame", "llPplFrame"})
        if (rig.shown(p))
            QCOMPARE(iface(rig.w(p))->role(), QAccessible::AlertMessage);
}

// The accessible Press does what the mouse's click does, on the same screen.
void tst_game_access::pressIsClick_data()
{
    QTest::addColumn<QString>("keys"); // from the welcome panel, to set the screen up
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("twin"); // the rollover the mouse clicks; empty: the control itself
    QTest::newRow("Goto Game") << "" << "GotoGame" << "GotoGameOn";
    QTest::newRow("answer B") << "G" << "b" << "";
    QTest::newRow("yes, right") << "GA" << "Yes" << "YesOn";
    QTest::newRow("yes, wrong") << "GC" << "Yes" << "YesOn";
    QTest::newRow("no") << "GA" << "no" << "noon";
    QTest::newRow("next question") << "GAY" << "NextQOff" << "NextQ";
    QTest::newRow("restart after wrong") << "GBY" << "Restartgame" << "Restartgameon";
    QTest::newRow("50:50") << "G" << "Five" << "FiveOn";
    QTest::newRow("phone") << "G" << "Phone" << "PhoneOn";
    QTest::newRow("poll") << "G" << "ppl" << "PplOn";
    QTest::newRow("stop") << "GB" << "lblStop" << "";
    QTest::newRow("restart") << "GAYN" << "lblRestart" << "";
}

void tst_game_access::pressIsClick()
{
    QFETCH(QString, keys);
    QFETCH(QString, plain);
    QFETCH(QString, twin);
    QString results[2];
    for (int way = 0; way < 2; ++way) {
        KeyRig rig;
        rig.writeSet("Alpha", setText("Alpha", 15));
        rig.startActive();
        for (QChar k : keys)
            rig.stroke(Qt::Key(k.unicode()));
        const QString before = snapshot(rig);
        QWidget *w = rig.w(plain.toLatin1().constData());
        QVERIFY(w->isVisible());
        if (way == 0) {
            press(w);
        } else if (twin.isEmpty()) {
            Rig::click(w);
        } else {
            rig.press(plain.toLatin1().constData(), twin.toLatin1().constData());
        }
        results[way] = snapshot(rig);
        QVERIFY2(results[way] != before, qPrintable(before));
    }
    QCOMPARE(results[0], results[1]);
}

void tst_game_access::ladderList()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    for (QChar k : QStringLiteral("GAYNBYN"))
        rig.stroke(Qt::Key(k.unicode()));
    QCOMPARE(rig.panel->session().level, 3);
    QAccessibleInterface *list = iface(rig.w("moneyDrop"));
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Money ladder"));
    QCOMPARE(list->childCount(), 15);
    for (int i = 0; i < 15; ++i) {
        QAccessibleInterface *item = list->child(i);
        QVERIFY(item);
        const int level = 15 - i;
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), MoneyLadder::amount(level));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        QVERIFY(item->state().selectable);
        QCOMPARE(bool(item->state().selected), level == 3);
    }
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("$1,000,000"));
    // Top row above the bottom one, inside the ladder.
    QVERIFY(list->child(0)->rect().top() < list->child(14)->rect().top());
    QVERIFY(list->rect().contains(list->child(7)->rect()));
}

void tst_game_access::pollText()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    rig.stroke(Qt::Key_G);
    rig.stroke(Qt::Key_3);
    QVERIFY(rig.shown("llPplFrame"));
    int total = 0;
    const char *bars[4] = {"One", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i) {
        auto *bar = rig.w<PollBarBox>(bars[i]);
        QVERIFY(bar->percent() >= 0);
        total += bar->percent();
        QAccessibleInterface *b = iface(bar);
        QCOMPARE(b->role(), QAccessible::StaticText);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("%1: %2 percent").arg(QChar('A' + i)).arg(bar->percent()));
    }
    QVERIFY(total > 0);
}

void tst_game_access::longAnswerFits_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("fits") << 12 << false << false;
    QTest::newRow("smaller") << 40 << true << false;
    QTest::newRow("wrapped") << 120 << true << true;
}

void tst_game_access::longAnswerFits()
{
    QFETCH(int, length);
    QFETCH(bool, smaller);
    QFETCH(bool, wrapped);
    KeyRig rig;
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 10);
    text = text.left(length).trimmed();
    QByteArray set = setText("Alpha", 15);
    for (const char *key : {"a=", "correct="})
        set.replace(key + answerText("Alpha", 1, 0).toLatin1() + "\r\n", key + text.toLatin1() + "\r\n");
    rig.writeSet("Alpha", set);
    rig.startActive();
    rig.stroke(Qt::Key_G);
    auto *a = rig.w<QLabel>("a");
    QCOMPARE(a->text(), text);
    const qreal designed = 9.75;
    QCOMPARE(a->font().pointSizeF() < designed, smaller);
    QVERIFY(a->font().pointSizeF() >= ShrinkLabel::MinimumPoints);
    QCOMPARE(a->wordWrap(), wrapped);
    if (!wrapped)
        QVERIFY(QFontMetricsF(a->font()).horizontalAdvance(text) <= a->contentsRect().width());
    else
        QCOMPARE(a->font().pointSizeF(), ShrinkLabel::MinimumPoints);
    QCOMPARE(iface(a)->text(QAccessible::Name), QStringLiteral("A: ") + text);
    // The next question's short answer is shown at the designed size again.
    rig.stroke(Qt::Key_A);
    rig.stroke(Qt::Key_Y);
    rig.stroke(Qt::Key_N);
    QCOMPARE(a->font().pointSizeF(), designed);
    QVERIFY(!a->wordWrap());
}

void tst_game_access::timerAnnouncements()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    rig.stroke(Qt::Key_G);
    auto *time = rig.w<QLabel>("TimeNum");
    QAccessibleInterface *t = iface(time);
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Time left"));
    // Counting down from 20 on the time panel, then on the final-answer
    // panel's small count after an answer was chosen at 8.
    QStringList told;
    for (int s = 20; s > 8; --s)
        rig.panel->TimerTick();
    QCOMPARE(t->text(QAccessible::Description), QStringLiteral("8"));
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Time left"));
    rig.stroke(Qt::Key_A);
    QVERIFY(rig.shown("Sure"));
    rig.panel->ResumeQuestionTimer();
    for (int s = 8; s > 1; --s)
        rig.panel->TimerTick();
    for (const Heard &h : g_heard) {
        if (h.objectName.startsWith(QLatin1String("TimeNum"))) {
            QVERIFY2(h.type != QAccessible::NameChanged, qPrintable(h.objectName));
            if (h.type == QAccessible::DescriptionChanged)
                told << h.objectName + QLatin1Char(' ') + h.description;
        }
    }
    QCOMPARE(told, QStringList({QStringLiteral("TimeNum 10"), QStringLiteral("TimeNum4 Time: 5")}));
    QCOMPARE(iface(rig.w("TimeNum4"))->text(QAccessible::Name), QStringLiteral("Time left"));
}


void tst_game_access::ladderSelection()
{
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    for (QChar k : QStringLiteral("GAYN"))
        rig.stroke(Qt::Key(k.unicode()));
    QAccessibleInterface *list = iface(rig.w("moneyDrop"));
    g_heard.clear();
    setAccessEventObserver([](QAccessibleEvent *event) {
        if (event->type() == QAccessible::StateChanged
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().selected)
            g_heard.append({event->type(), event->accessibleInterface()->text(QAccessible::Name), QString()});
    });
    rig.stroke(Qt::Key_B);
    rig.stroke(Qt::Key_Y);
    rig.stroke(Qt::Key_N);
    setAccessEventObserver(hear);
    QCOMPARE(rig.panel->session().level, 3);
    // The rows of the level left and of the level now played.
    QStringList rows;
    for (const Heard &h : g_heard)
        rows << h.objectName;
    QCOMPARE(rows, QStringList({MoneyLadder::amount(2), MoneyLadder::amount(3)}));
    QVERIFY(list->child(12)->state().selected);
}

void tst_game_access::resultsSpeak_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("alert"); // the panel that speaks; empty: none
    QTest::addColumn<QString>("focus");
    QTest::newRow("new question") << "G" << "" << "Question";
    QTest::newRow("final answer") << "GA" << "Sure" << "Yes";
    QTest::newRow("right") << "GAY" << "Correct" << "NextQOff";
    QTest::newRow("wrong") << "GBY" << "Wrong" << "Restartgame";
    QTest::newRow("phone") << "G2" << "llPhoneFrame" << "Question";
    QTest::newRow("poll") << "G3" << "llPplFrame" << "Question";
    QTest::newRow("stopped") << "GS" << "" << "GotoGame";
}

void tst_game_access::resultsSpeak()
{
    QFETCH(QString, keys);
    QFETCH(QString, alert);
    QFETCH(QString, focus);
    KeyRig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.startActive();
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        rig.stroke(Qt::Key(keys.at(i).unicode()));
    g_heard.clear();
    rig.stroke(Qt::Key(keys.back().unicode()));
    QStringList alerts;
    for (const Heard &h : g_heard)
        if (h.type == QAccessible::Alert && !h.objectName.startsWith(QLatin1String("TimeNum")))
            alerts << h.objectName;
    QCOMPARE(alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    // A reader speaks what takes the focus.
    QCOMPARE(rig.focusName(), focus);
    if (!alert.isEmpty()) {
        QAccessibleInterface *panel = iface(rig.w(alert.toLatin1().constData()));
        QCOMPARE(panel->role(), QAccessible::AlertMessage);
        QVERIFY(!panel->text(QAccessible::Name).isEmpty());
    }
}

QTEST_MAIN(tst_game_access)
#include "tst_game_access.moc"
