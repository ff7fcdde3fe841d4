// The game screen's helpers: long-text boxes, rollovers, pausing the clock,
// the product link, and the score dialog on its own.
#include "gametestkit.h"
#include "geometry.h"
#include "maptranslator.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace kit;

// Collects each URL it is handed, in arrival order, so a test can register it as the https handler
// for QDesktopServices and inspect what would have been opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot: QDesktopServices::setUrlHandler calls it by the method name "open" given
    // in productLink.
    void open(const QUrl &url) { urls << url; }
};

// Each private slot is one test, and each slot ending in _data feeds rows to the test of the same
// name through QFETCH.
class tst_game_screen : public QObject
{
    Q_OBJECT
private slots:
    void longQuestion_data();
    void longQuestion();
    void longAnswer();
    void rollovers();
    void longAnswerBoxStaysInTheWindow();
    void stopRestartHighlight();
    void pauseResume();
    void noLimit();
    void productLink();
    void scoreDialogHover();
    void scoreDialogBadTotal();
    void scoreDialogKeys_data();
    void scoreDialogKeys();
    void scoreDialogStoresTheNumber_data();
    void scoreDialogStoresTheNumber();
};

// A question text of exactly count characters.
static QString textOf(int count) { return QString(count, QLatin1Char('x')).replace(5, 1, QLatin1Char(' ')); }

// The question text is 70 + extra characters long. The box shows only past 70: the rows give 70
// (no box), 71 (box) and 10 (no box).
void tst_game_screen::longQuestion_data()
{
    QTest::addColumn<int>("extra"); // characters beyond the limit
    QTest::addColumn<bool>("box");
    QTest::newRow("at the limit") << 0 << false;
    QTest::newRow("one more") << 1 << true;
    QTest::newRow("short") << -60 << false;
}

// Hovering the question label shows the extendBig box only when the text is too long for it. The
// box lies over the label, keeps its size when shown again, and goes when the cursor moves onto
// the background.
void tst_game_screen::longQuestion()
{
    QFETCH(int, extra);
    QFETCH(bool, box);
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    QWidget *q = rig.w("Question");
    // The label at the old design size, 6615 x 615 twips: 70 characters.
    q->resize(441, 41);
    // The text is written to question 1 before StartGame, so the game reads the long text when it
    // asks the first question.
    rig.file->WriteQSetKey(1, QStringLiteral("question"), textOf(70 + extra));
    rig.panel->StartGame();
    rig.moveOver(q);
    QCOMPARE(rig.shown("extendBig"), box);
    if (!box)
        return;
    auto *big = rig.w("extendBig");
    // The box lies over the label: same corner, same height, at least as wide.
    QCOMPARE(big->pos(), q->pos());
    QCOMPARE(big->height(), q->height());
    QVERIFY(big->width() >= q->width());
    QCOMPARE(rig.w<QTextEdit>("extendBigText")->toPlainText(), textOf(70 + extra));
    // extendFrom names the label the box was opened from.
    QCOMPARE(rig.text("extendFrom"), QStringLiteral("Question"));
    // Shown again, the box keeps its size.
    const QSize first = big->size();
    rig.moveOver(rig.panel);
    QVERIFY(!rig.shown("extendBig"));
    rig.moveOver(q);
    QCOMPARE(big->size(), first);
    // The background takes it away.
    rig.moveOver(rig.w("TimerFrame"));
    QVERIFY(!rig.shown("extendBig"));
}

void tst_game_screen::longAnswer()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    auto *b = rig.w<QLabel>("b");
    // The label's own font is used, so the widths measured here are the ones the label draws with.
    const QFontMetrics fm(b->font());
    // One answer exactly as wide as its label, one a little wider.
    QString exact = QStringLiteral("W");
    while (fm.horizontalAdvance(exact + "W") <= b->width())
        exact += "W";
    // With the label now exactly as wide as "b", b sits on the boundary and must not open a box,
    // while the wide "c" must.
    b->resize(fm.horizontalAdvance(exact), b->height());
    rig.file->WriteQSetKey(1, QStringLiteral("b"), exact);
    const QString wide = QStringLiteral("A rather long answer that will not fit on one line of its label at all");
    rig.file->WriteQSetKey(1, QStringLiteral("c"), wide);
    rig.panel->StartGame();

    rig.moveOver(b);
    QVERIFY(!rig.shown("extend"));
    auto *c = rig.w<QLabel>("c");
    rig.moveOver(c);
    QVERIFY(rig.shown("extend"));
    auto *box = rig.w("extend");
    QCOMPARE(box->pos(), c->pos());
    QCOMPARE(box->height(), c->height());
    QVERIFY(box->width() > c->width());
    QCOMPARE(rig.text("extendText"), wide);
    // The box reports the label it came from by the capitalised name.
    QCOMPARE(rig.text("extendFrom"), QStringLiteral("C"));
    // A click on the box chooses the answer it shows.
    rig.click(rig.w("extendText"));
    QVERIFY(rig.shown("Sure"));
    QCOMPARE(rig.panel->session().chosenAnswer, wide);
}

// Answer d is in the right column, so its box must open to the left, level with the label, and its
// right edge must stay left of 800.
void tst_game_screen::longAnswerBoxStaysInTheWindow()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    const QString wide = QStringLiteral("A rather long answer that will not fit on one line of its label at all");
    rig.file->WriteQSetKey(1, QStringLiteral("d"), wide); // the right column
    rig.panel->StartGame();
    auto *d = rig.w<QLabel>("d");
    rig.moveOver(d);
    QVERIFY(rig.shown("extend"));
    auto *box = rig.w("extend");
    auto *text = rig.w("extendText");
    QCOMPARE(box->y(), d->y());
    // On failure the message prints the actual right edge.
    QVERIFY2(box->geometry().right() < 800, qPrintable(QString::number(box->geometry().right())));
    QVERIFY(box->x() < d->x());
    // The whole text shows inside the box.
    QVERIFY(box->rect().contains(text->geometry()));
    // The text widget is exactly one line of the whole answer wide, so nothing is wrapped or cut.
    QCOMPARE(text->width(), text->fontMetrics().horizontalAdvance(wide));
}

// Each hover image shows its On twin and hides the twin shown before it. Pressing A brings up the
// Yes/No panel, which has its own pair of hover images.
void tst_game_screen::rollovers()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.moveOver(rig.w("Five"));
    QVERIFY(rig.shown("FiveOn"));
    rig.moveOver(rig.w("Phone"));
    QVERIFY(rig.shown("PhoneOn"));
    QVERIFY(!rig.shown("FiveOn"));
    rig.moveOver(rig.w("ppl"));
    QVERIFY(rig.shown("PplOn"));
    QVERIFY(!rig.shown("PhoneOn"));
    // Pressing A chooses answer a, which brings up the Yes/No pair hovered below.
    rig.key(Qt::Key_A);
    rig.moveOver(rig.w("Yes"));
    QVERIFY(rig.shown("YesOn"));
    rig.moveOver(rig.w("no"));
    QVERIFY(rig.shown("noon"));
    QVERIFY(!rig.shown("YesOn"));
    // The plain No image carries no click; its twin says No.
    rig.click(rig.w("noon"));
    QVERIFY(!rig.shown("Sure"));
    QVERIFY(rig.shown("TimerFrame"));
    rig.moveOver(rig.w("Phone"));
    QVERIFY(rig.shown("PhoneOn"));
    // ResetHover must hide every rollover twin and both extend boxes at once.
    rig.panel->ResetHover();
    for (const char *n : {"noon", "YesOn", "GotoGameOn", "FiveOn", "PhoneOn", "PplOn", "Restartgameon", "NextQ",
                          "extend", "extendBig"})
        QVERIFY2(!rig.shown(n), n);
    // Moving over the ladder or the background resets and tells the window.
    QSignalSpy reset(rig.panel, &GamePanel::hoverResetRequested);
    rig.moveOver(rig.w("Five"));
    rig.moveOver(rig.w("moneyDrop"));
    QVERIFY(!rig.shown("FiveOn"));
    QCOMPARE(reset.count(), 1);
    rig.moveOver(rig.w("Five"));
    rig.moveOver(rig.panel);
    QVERIFY(!rig.shown("FiveOn"));
    QCOMPARE(reset.count(), 2);
}

// Hovering one of the two labels paints its Window colour orange and turns the other back to
// black. Moving onto a third label clears both.
void tst_game_screen::stopRestartHighlight()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    auto *stop = rig.w<QLabel>("lblStop");
    auto *restart = rig.w<QLabel>("lblRestart");
    const QColor orange = colorFromStored(33023);
    rig.moveOver(stop);
    QCOMPARE(stop->palette().color(QPalette::Window), orange);
    rig.moveOver(restart);
    QCOMPARE(restart->palette().color(QPalette::Window), orange);
    QCOMPARE(stop->palette().color(QPalette::Window), QColor(Qt::black));
    rig.moveOver(rig.w("QuestionNum"));
    QCOMPARE(restart->palette().color(QPalette::Window), QColor(Qt::black));
}

// The set's default starts at 20, so one tick shows 19. While paused the timer is inactive and a
// tick changes nothing. After resuming, the next tick shows 18.
void tst_game_screen::pauseResume()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    rig.panel->StartGame();
    rig.panel->TimerTick();
    rig.panel->PauseQuestionTimer();
    QVERIFY(!rig.panel->questionTimer()->isActive());
    rig.panel->TimerTick(); // a stray tick while paused counts nothing
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("19"));
    rig.panel->ResumeQuestionTimer();
    QVERIFY(rig.panel->questionTimer()->isActive());
    rig.panel->TimerTick();
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("18"));
    // On the Correct panel no answer is up: no resume.
    rig.key(Qt::Key_A);
    rig.key(Qt::Key_Y);
    rig.panel->PauseQuestionTimer();
    rig.panel->ResumeQuestionTimer();
    QVERIFY(!rig.panel->questionTimer()->isActive());
}

// With Time=None the number and its caption stay hidden. The first tick hides TimerFrame and stops
// the timer without losing. Fifty-fifty enables it for exactly one more silent tick, and the game
// goes on.
void tst_game_screen::noLimit()
{
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15, {"Time=None"}));
    rig.start();
    rig.panel->StartGame();
    QCOMPARE(rig.text("TimeNum"), QStringLiteral("None"));
    QVERIFY(!rig.shown("Label1"));
    QVERIFY(!rig.shown("TimeNum"));
    QVERIFY(rig.shown("TimerFrame"));
    rig.panel->TimerTick();
    QVERIFY(!rig.shown("TimerFrame"));
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QVERIFY(!rig.shown("Wrong"));
    // Fifty-fifty enables the clock again: one more silent tick.
    rig.press("Five", "FiveOn");
    QVERIFY(rig.shown("TimerFrame"));
    QVERIFY(rig.panel->questionTimer()->isActive());
    rig.panel->TimerTick();
    QVERIFY(!rig.panel->questionTimer()->isActive());
    QVERIFY(!rig.shown("Wrong"));
    QVERIFY(rig.panel->gameInProgress());
}

// The page is read at each click: the first click opens the default page, and the second opens the
// value written to Links/ProductPage in between.
void tst_game_screen::productLink()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    Rig rig;
    rig.writeSet("Alpha", setText("Alpha", 15));
    rig.start();
    QCOMPARE(rig.panel->productPage(), QStringLiteral("https://orvanta.example/"));
    rig.click(rig.w("Label8"));
    rig.settings.write(QStringLiteral("Links"), QStringLiteral("ProductPage"), QStringLiteral("https://example.org/x"));
    rig.click(rig.w("Label8"));
    // The handler is removed before the checks, because a failing QCOMPARE returns at once and
    // would otherwise leave the catcher registered after it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.at(0), QUrl(QStringLiteral("https://orvanta.example/")));
    QCOMPARE(catcher.urls.at(1), QUrl(QStringLiteral("https://example.org/x")));
}

void tst_game_screen::scoreDialogHover()
{
    // Clears the user-scope INI settings so the stored running total MonTot starts empty.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").clear();
    SettingsStore settings;
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    ScoreDialog d(ScoreResult::forLoss(6, QStringLiteral("1000")), &settings, &owner);
    d.open();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The dialog has a fixed size of 160 by 184.
    QCOMPARE(d.size(), QSize(160, 184));
    auto *on = d.findChild<QWidget *>(QStringLiteral("Command1"));
    QVERIFY(on->isHidden());
    // Hovering CommandOff shows its twin Command1. lblRun keeps the twin up, Label5 hides it, and
    // so does a Leave event on the dialog.
    Rig::moveOver(d.findChild<QWidget *>(QStringLiteral("CommandOff")));
    QVERIFY(!on->isHidden());
    // The money values leave it; another label hides it.
    Rig::moveOver(d.findChild<QWidget *>(QStringLiteral("lblRun")));
    QVERIFY(!on->isHidden());
    Rig::moveOver(d.findChild<QWidget *>(QStringLiteral("Label5")));
    QVERIFY(on->isHidden());
    // The cursor leaving the dialog hides it; nothing polls for that.
    Rig::moveOver(d.findChild<QWidget *>(QStringLiteral("CommandOff")));
    QVERIFY(!on->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&d, &leave);
    QVERIFY(on->isHidden());
    // No timer in the dialog may be running, so hiding on leave has to come from the event itself.
    for (const QTimer *t : d.findChildren<QTimer *>())
        QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
    // Escape does not close it; only its button does.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    QVERIFY(settings.read("Questions", "MonTot").isEmpty());
    // The total is written only by the button: Escape left MonTot empty, and the click stores the
    // encoded 1000.
    d.Command1Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(SubstCipher::SubstDecode(settings.read("Questions", "MonTot")), QStringLiteral("1000"));
}

// A stored total that does not read back as a number adds nothing. The winner's 1000000 is shown
// and stored as it is. The dialog is never opened; its label is already set once it is
// constructed.
void tst_game_screen::scoreDialogBadTotal()
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").clear();
    SettingsStore settings;
    settings.write("Questions", "MonTot", QStringLiteral("garbage!"));
    ScoreDialog d(ScoreResult::forWinner(), &settings, nullptr);
    QCOMPARE(d.findChild<QLabel *>("lblRun")->text(), QStringLiteral("$1000000"));
    d.Command1Click();
    QCOMPARE(SubstCipher::SubstDecode(settings.read("Questions", "MonTot")), QStringLiteral("1000000"));
}

// Return, keypad Enter and Space close the dialog. Escape, Tab and O leave it open.
void tst_game_screen::scoreDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
    QTest::newRow("O") << int(Qt::Key_O) << false;
}

// With the keyboard alone: its button is the default, and the only way out.
void tst_game_screen::scoreDialogKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").clear();
    SettingsStore settings;
    ScoreDialog d(ScoreResult::forLoss(6, QStringLiteral("1000")), &settings, nullptr);
    d.open();
    // Waits until the dialog is active so the key goes to the widget that has focus.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key(key));
    QCOMPARE(d.isVisible(), !closes);
    // A closing key stores the loss total 1000 into the empty settings.
    QCOMPARE(SubstCipher::SubstDecode(settings.read("Questions", "MonTot")), closes ? QStringLiteral("1000") : QString());
}

void tst_game_screen::scoreDialogStoresTheNumber_data()
{
    // Each row replaces the money format "$%1" with a translation that moves the sign or uses
    // words.
    QTest::addColumn<QString>("money"); // the translation of "$%1"
    QTest::addColumn<QString>("shown");
    QTest::newRow("sign after") << QStringLiteral("%1 $") << QStringLiteral("1500 $");
    QTest::newRow("longer sign") << QStringLiteral("US$ %1") << QStringLiteral("US$ 1500");
    QTest::newRow("words") << QStringLiteral("%1 dollars") << QStringLiteral("1500 dollars");
}

// The running total goes to the settings as the number it is, whatever a
// translation makes of the line that shows it.
void tst_game_screen::scoreDialogStoresTheNumber()
{
    QFETCH(QString, money);
    QFETCH(QString, shown);
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta").clear();
    SettingsStore settings;
    // The old total is 500 and the loss adds 1000, so 1500 must be stored whatever the translated
    // label reads.
    settings.write("Questions", "MonTot", SubstCipher::SubstEncode("500"));
    MapTranslator translation({{QStringLiteral("$%1"), money}});
    ScoreDialog d(ScoreResult::forLoss(6, QStringLiteral("1000")), &settings, nullptr);
    QCOMPARE(d.findChild<QLabel *>("lblRun")->text(), shown);
    d.Command1Click();
    QCOMPARE(SubstCipher::SubstDecode(settings.read("Questions", "MonTot")), QStringLiteral("1500"));
}

// QTEST_MAIN creates a full QApplication, which the widgets, hover and key tests here need.
QTEST_MAIN(tst_game_screen)
#include "tst_game_screen.moc"
