/*
 * Drives the editor's behaviour, author-info and password panels through real widgets on an
 * EditorScreen built from named set files. Widgets are clicked by object name, and the set's keys
 * are read back from the file afterwards. A ModalScript answers message boxes and dialogs, running
 * its handlers in the order the windows come up. A handler that clicks into a further modal window
 * needs its own script inside that click. Writes are made to fail with a FileSizeLimit held around
 * one click. Each test checks both what was written and what stays shown or enabled afterwards.
 */
#include "editorscreen.h"
#include "filesizelimit.h"
#include "modalscript.h"
#include "qsetfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace orv;

namespace {
// Builds a minimal set: the Main header with its version line, the given Main keys, then question
// 1 from the fixture.
QByteArray setWith(const QByteArray &main) { return "[Main]\r\nVer=2b\r\n" + main + questionSection(1); }

// The Base colour is the background the tests compare: white while the seconds box is open, grey
// 192 while it is closed.
QColor ground(QWidget *w) { return w->palette().color(QPalette::Base); }
} // namespace

class TestEditorSetPanels : public QObject
{
    Q_OBJECT
private slots:
    void behaviourRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("storedTime");
        // Option1 is the standard time, Option2 a number of seconds and Option3 no time. A missing
        // Time key reads as standard and is written back as Def.
        QTest::newRow("35") << QByteArray("Time=35\r\n") << "Option2" << "35" << "35";
        QTest::newRow("None") << QByteArray("Time=None\r\n") << "Option3" << "" << "None";
        QTest::newRow("Def") << QByteArray("Time=Def\r\n") << "Option1" << "" << "Def";
        QTest::newRow("missing") << QByteArray() << "Option1" << "" << "Def";
        // Longer than the box lets anyone type: shown and written back whole.
        QTest::newRow("120") << QByteArray("Time=120\r\n") << "Option2" << "120" << "120";
    }
    void behaviourRoundTrip()
    {
        QFETCH(QByteArray, main);
        QFETCH(QString, option);
        QFETCH(QString, seconds);
        QFETCH(QString, storedTime);
        EditorScreen s({{"Set", setWith(main)}});
        int hideAlls = 0;
        // The hook counts its calls but still hides the sub-panels, so the panel behaves as usual.
        s.panel->setHideAll([&] {
            ++hideAlls;
            s.panel->hideSubPanels();
        });
        // A question is opened first, so the checks below can see the behaviour panel take its
        // place.
        s.click("questarray(1)");
        s.click("cmdBehave");
        QVERIFY(s.shown("famBehave"));
        QVERIFY(!s.shown("NormQuest"));
        QVERIFY(s.w<QRadioButton>(option)->isChecked());
        auto *text2 = s.w<QLineEdit>("Text2");
        QCOMPARE(text2->text(), seconds);
        // Only the seconds option enables the box.
        QCOMPARE(text2->isEnabled(), option == "Option2");
        QCOMPARE(ground(text2), option == "Option2" ? QColor(Qt::white) : QColor(192, 192, 192));
        // Label28 is OK: it calls the hide-all hook once, closes the panel, and writes the time
        // together with the three lifeline keys. The lifeline keys come out as 1 here because the
        // set had none.
        s.click("Label28");
        QCOMPARE(hideAlls, 1);
        QVERIFY(!s.shown("famBehave"));
        QCOMPARE(s.main("Time"), storedTime);
        QCOMPARE(s.main("Ver"), QString("2b"));
        QCOMPARE(s.main("5050"), QString("1"));
        QCOMPARE(s.main("Phone"), QString("1"));
        QCOMPARE(s.main("Aud"), QString("1"));
    }

    // A write that fails says so, naming the set and the cause, and leaves
    // the panel (or dialog) open with what was typed; nothing changes on disk.
    void failedWritesKeepWhatWasTyped_data()
    {
        QTest::addColumn<QString>("command");
        // Label28 and Label27 are on the behaviour panel, cmdClose and Label70 on the author
        // panel. Label27 opens the password dialog, and the write fails inside it.
        QTest::newRow("behaviour OK") << "Label28";
        QTest::newRow("author Append") << "cmdClose";
        QTest::newRow("Publish") << "Label70";
        QTest::newRow("password change") << "Label27";
    }
    void failedWritesKeepWhatWasTyped()
    {
        QFETCH(QString, command);
        EditorScreen s({{"Set", setWith("")}});
        const bool behaviour = command == "Label28" || command == "Label27";
        s.click(behaviour ? "cmdBehave" : "cmdQsetOps");
        if (behaviour) {
            s.w<QRadioButton>("Option2")->click();
            s.w<QLineEdit>("Text2")->setText("45");
        } else {
            s.w<QLineEdit>("txtTitle")->setText("Mine");
        }
        const QByteArray before = s.folder.bytes("Set");
        const QString panel = behaviour ? "famBehave" : "famQsetOps";

        ModalScript script;
        QString failure, dialogAfter;
        // Records the failure text and closes the box with OK.
        const auto answerFailure = [&](QWidget *box) {
            failure = qobject_cast<QMessageBox *>(box)->text();
            script.press(QMessageBox::Ok)(box);
        };
        // Publish asks first, and Yes lets it go on to the write that fails.
        if (command == "Label70")
            script.then(script.press(QMessageBox::Yes));
        if (command == "Label27") {
            // The password dialog is modal, so its failure box comes up inside the OK click and
            // needs a script of its own. txtNew is read afterwards to see that the dialog stayed
            // open with the typed text.
            script.then([&](QWidget *w) {
                w->findChild<QLineEdit *>("txtNew")->setText("pw");
                w->findChild<QLineEdit *>("txtConfirm")->setText("pw");
                ModalScript inner;
                inner.then([&](QWidget *box) {
                    failure = qobject_cast<QMessageBox *>(box)->text();
                    inner.press(QMessageBox::Ok)(box);
                });
                w->findChild<QPushButton *>("cmdOK")->click();
                dialogAfter = w->isVisible() ? w->findChild<QLineEdit *>("txtNew")->text() : QString();
                // Cancel closes the dialog so that the outer click can return.
                w->findChild<QPushButton *>("cmdCancel")->click();
            });
        } else {
            script.then(answerFailure);
        }
        {
            // The limit holds only for the click inside this block, so the retry below runs
            // without it.
            const FileSizeLimit limit(8);
            QVERIFY(limit.active());
            s.click(command);
        }
        QVERIFY(script.done());
        QVERIFY2(failure.startsWith("The question set \"Set\" could not be saved: "), qPrintable(failure));
        QVERIFY(failure.contains("File too large"));
        QCOMPARE(s.folder.bytes("Set"), before);
        QVERIFY(s.shown(panel));
        if (command == "Label27")
            QCOMPARE(dialogAfter, QString("pw"));
        if (behaviour) {
            QCOMPARE(s.w<QLineEdit>("Text2")->text(), QString("45"));
        } else {
            QCOMPARE(s.w<QLineEdit>("txtTitle")->text(), QString("Mine"));
            // The question buttons stay enabled, so the set was not locked.
            QVERIFY(s.w("questarray(1)")->isEnabled());
        }
        // Once the cause is gone the same command writes it.
        if (command == "Label28" || command == "cmdClose") {
            // Only OK and Append are retried here. This time the panel closes and the file
            // changes.
            s.click(command);
            QVERIFY(!s.shown(panel));
            QVERIFY(s.folder.bytes("Set") != before);
        }
    }

    void secondsBoxAndItsRefusal()
    {
        EditorScreen s({{"Set", setWith("")}});
        // The window is made active so that the focus checks below can hold.
        QVERIFY(s.activate());
        s.click("cmdBehave");
        auto *text2 = s.w<QLineEdit>("Text2");
        // "seconds" chooses Specify and opens the box.
        s.click("Label24");
        QVERIFY(s.w<QRadioButton>("Option2")->isChecked());
        QVERIFY(text2->isEnabled());
        QCOMPARE(ground(text2), QColor(Qt::white));
        // Clicking the label moves the focus to the option, not into the box.
        QVERIFY(s.w("Option2")->hasFocus());
        text2->setFocus();
        // A letter typed into the empty box is taken away again. From 9x only the x goes.
        QTest::keyClicks(text2, "x");
        QCOMPARE(text2->text(), QString());
        QTest::keyClicks(text2, "9x");
        QCOMPARE(text2->text(), QString("9"));

        const QByteArray before = s.folder.bytes("Set");
        ModalScript script;
        QString title;
        int icon = -1;
        // The refusal of 9 comes up as an information box and is answered with OK.
        script.then([&](QWidget *w) {
            title = w->windowTitle();
            icon = qobject_cast<QMessageBox *>(w)->icon();
            script.press(QMessageBox::Ok)(w);
        });
        s.click("Label28");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Please enter a time above 10 seconds."});
        QCOMPARE(title, QString("Orvanta Editor"));
        QCOMPARE(icon, int(QMessageBox::Information));
        QVERIFY(s.shown("famBehave"));
        // A refused time leaves the panel open and the set untouched.
        QCOMPARE(s.folder.bytes("Set"), before);

        // Selecting all makes the typed 10 replace the 9.
        text2->selectAll();
        QTest::keyClicks(text2, "10");
        s.click("Label28");
        // 10 is accepted and written as the time.
        QCOMPARE(s.main("Time"), QString("10"));
        QVERIFY(!s.shown("famBehave"));

        // Another option closes the box again.
        s.click("cmdBehave");
        QVERIFY(text2->isEnabled());
        s.click("Option3");
        QVERIFY(!text2->isEnabled());
        QCOMPARE(ground(text2), QColor(192, 192, 192));
    }

    void lifelinesWrittenAndKeptWhenEmpty()
    {
        // Set A turns the 50/50 off, and set B has no lifeline keys.
        EditorScreen s({{"A", setWith("5050=0\r\n")}, {"B", setWith("")}});
        s.click("cmdBehave");
        // Going by the keys written below, Check6 is the 50/50 box, Check5 the phone box and
        // Check4 the audience box.
        QVERIFY(!s.w<QCheckBox>("Check6")->isChecked());
        s.w<QCheckBox>("Check5")->click();
        s.click("Label28");
        QCOMPARE(s.main("5050"), QString("0"));
        QCOMPARE(s.main("Phone"), QString("0"));
        QCOMPARE(s.main("Aud"), QString("1"));
        // A set without the keys shows the boxes as they were left.
        s.library->select(1);
        s.click("cmdBehave");
        QVERIFY(!s.w<QCheckBox>("Check6")->isChecked());
        QVERIFY(!s.w<QCheckBox>("Check5")->isChecked());
        QVERIFY(s.w<QCheckBox>("Check4")->isChecked());
        // Cancel writes nothing.
        const QByteArray before = s.folder.bytes("B");
        // Label29 is Cancel.
        s.click("Label29");
        QVERIFY(!s.shown("famBehave"));
        QCOMPARE(s.folder.bytes("B"), before);
    }

    void passwordChange_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QStringList>("typed"); // old, new, confirm
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::addColumn<QString>("stored");
        // The password is kept in Main under QNumber. The first column holds the Main keys the set
        // starts with.
        QTest::newRow("first password") << QByteArray() << QStringList{"", "pw", "pw"} << "" << "pw";
        QTest::newRow("changed") << QByteArray("QNumber=old\r\n") << QStringList{"old", "new", "new"} << "" << "new";
        QTest::newRow("removed") << QByteArray("QNumber=old\r\n") << QStringList{"old", "", ""} << "" << "";
        QTest::newRow("mismatch") << QByteArray("QNumber=old\r\n") << QStringList{"old", "a", "b"}
                                  << "Enter the same password for new and confirm password." << "old";
        QTest::newRow("wrong old") << QByteArray("QNumber=old\r\n") << QStringList{"Old", "a", "a"}
                                   << "Invalid old password, leave blank if no password before." << "old";
        QTest::newRow("master is no old") << QByteArray("QNumber=old\r\n") << QStringList{"QORTEXBLAN", "a", "a"}
                                          << "Invalid old password, leave blank if no password before." << "old";
    }
    void passwordChange()
    {
        QFETCH(QByteArray, main);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        EditorScreen s({{"Set", setWith(main)}});
        s.click("cmdBehave");
        ModalScript script;
        QString caption, name, boxTitle, focused;
        bool openAfter = false;
        // The dialog handler fills the three boxes and presses OK. On a refusal, the message box
        // appears inside that click.
        script.then([&](QWidget *w) {
            name = w->objectName();
            caption = w->windowTitle();
            w->findChild<QLineEdit *>("txtOld")->setText(typed[0]);
            w->findChild<QLineEdit *>("txtNew")->setText(typed[1]);
            w->findChild<QLineEdit *>("txtConfirm")->setText(typed[2]);
            if (!message.isEmpty()) {
                // The refusal comes up inside the click; answer it first.
                auto *inner = new ModalScript;
                inner->then([&, inner](QWidget *box) {
                    boxTitle = box->windowTitle();
                    inner->press(QMessageBox::Ok)(box);
                    // The refusal was seen by the inner script, so its texts are copied to the
                    // outer script for the check below.
                    script.seenTexts = inner->seenTexts;
                });
                w->findChild<QPushButton *>("cmdOK")->click();
                delete inner;
                openAfter = w->isVisible();
                // Records which widget has the focus after the refusal; a mismatch must put it on
                // the new password.
                focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                // Cancel closes the dialog, which is still open, without writing.
                w->findChild<QPushButton *>("cmdCancel")->click();
            } else {
                w->findChild<QPushButton *>("cmdOK")->click();
            }
        });
        s.click("Label27");
        QVERIFY(script.done());
        QCOMPARE(name, QString("frmPasWrdChange"));
        QCOMPARE(caption, QString("Change Password..."));
        QCOMPARE(s.main("QNumber"), stored);
        if (!message.isEmpty()) {
            QCOMPARE(script.seenTexts, QStringList{message});
            QCOMPARE(boxTitle, QString("Orvanta Edit"));
            QVERIFY(openAfter);
            if (message.startsWith("Enter the same"))
                QCOMPARE(focused, QString("txtNew"));
        }
    }

    void authorPanelAppendAndClose()
    {
        // The set already holds Auth and Comments in Info, and the author panel shows them when it
        // opens.
        EditorScreen s({{"Set", setWith("") + "[Info]\r\nAuth=Ann\r\nComments=Old\r\n"}});
        s.click("cmdBehave");
        // Opening the author panel from the behaviour panel hides the behaviour panel.
        s.click("cmdQsetOps");
        QVERIFY(s.shown("famQsetOps"));
        QVERIFY(!s.shown("famBehave"));
        QCOMPARE(s.w<QLineEdit>("txtAuth")->text(), QString("Ann"));
        QCOMPARE(s.w<QPlainTextEdit>("txtComments")->toPlainText(), QString("Old"));
        QCOMPARE(s.w("Label70")->toolTip(), QString("Locks the question set so it cannot be edited"));
        s.w<QLineEdit>("txtTitle")->setText("Capitals");
        s.w<QPlainTextEdit>("txtComments")->setPlainText("Two\nlines");
        // Label69 closes the panel without writing, so the typed title is lost.
        s.click("Label69");
        QVERIFY(!s.shown("famQsetOps"));
        QCOMPARE(s.folder.file.ReadQSetKey("Info", "Title"), QString());
        s.click("cmdQsetOps");
        s.w<QLineEdit>("txtTitle")->setText("Capitals");
        s.w<QPlainTextEdit>("txtComments")->setPlainText("Two\nlines");
        // cmdClose writes every box: the typed title, the author kept from the file, and the
        // comment with its line break turned into a blank.
        s.click("cmdClose");
        QVERIFY(!s.shown("famQsetOps"));
        QCOMPARE(s.folder.file.ReadQSetKey("Info", "Title"), QString("Capitals"));
        QCOMPARE(s.folder.file.ReadQSetKey("Info", "Auth"), QString("Ann"));
        QCOMPARE(s.folder.file.ReadQSetKey("Info", "Comments"), QString("Two lines"));
        s.click("cmdQsetOps");
        // The panel reloads from the file, so the comment now shows on one line.
        QCOMPARE(s.w<QPlainTextEdit>("txtComments")->toPlainText(), QString("Two lines"));
    }

    void publishAnsweredNoWritesNothing()
    {
        EditorScreen s({{"Set", setWith("")}});
        s.click("cmdQsetOps");
        s.w<QLineEdit>("txtTitle")->setText("Unsaved");
        const QByteArray before = s.folder.bytes("Set");
        ModalScript script;
        QString title;
        int icon = -1;
        // Publish asks before it writes, and No is pressed here.
        script.then([&](QWidget *w) {
            title = w->windowTitle();
            icon = qobject_cast<QMessageBox *>(w)->icon();
            script.press(QMessageBox::No)(w);
        });
        s.click("Label70");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Publishing a question set locks access to the question set, so it can not "
                                               "be edited again.  Are you sure you want to do this, effects are permanent?"});
        QCOMPARE(title, QString("Orvanta"));
        QCOMPARE(icon, int(QMessageBox::Critical));
        // Neither the publish mark nor the typed title reaches the file.
        QCOMPARE(s.folder.bytes("Set"), before);
        QVERIFY(s.shown("famQsetOps"));
        QVERIFY(s.w("questarray(1)")->isEnabled());
    }

    void publishLocksTheSet()
    {
        EditorScreen s({{"A", setWith("")}, {"B", setWith("")}});
        s.click("cmdQsetOps");
        s.w<QLineEdit>("txtAuth")->setText("Ann");
        ModalScript script;
        script.then(script.press(QMessageBox::Yes));
        s.click("Label70");
        QVERIFY(script.done());
        // Publishing sets UseMoney to 1 in Main and writes the typed author info along with it.
        QCOMPARE(s.main("UseMoney"), QString("1"));
        QCOMPARE(s.folder.file.ReadQSetKey("Info", "Auth"), QString("Ann"));
        QVERIFY(s.shown("famQsetOps"));
        // On a published set every question button and every author box is disabled.
        for (const char *name : {"questarray(1)", "questarray(15)", "cmdBehave", "txtTitle", "txtAuth", "txtEmail",
                                 "txtUrl", "txtDiff", "txtComments"})
            QVERIFY2(!s.w(name)->isEnabled(), name);
        // Publish and Append are hidden and Label69 stays shown. The author-panel and new-set
        // commands remain enabled.
        QVERIFY(!s.shown("Label70"));
        QVERIFY(!s.shown("cmdClose"));
        QVERIFY(s.shown("Label69"));
        QVERIFY(s.w("cmdQsetOps")->isEnabled());
        QVERIFY(s.w("cmdNewQSet")->isEnabled());
        // The set stays locked when selected again, also after a new listing.
        s.library->QSetDiver();
        QVERIFY(!s.w("questarray(1)")->isEnabled());
        // An unpublished set opens everything again.
        s.library->select(1);
        for (const char *name : {"questarray(1)", "cmdBehave", "txtTitle", "txtComments"})
            QVERIFY2(s.w(name)->isEnabled(), name);
        s.click("cmdQsetOps");
        QVERIFY(s.shown("Label70"));
        QVERIFY(s.shown("cmdClose"));
    }

    void selectionClearsSubPanels_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("panel");
        QTest::newRow("behaviour") << "cmdBehave" << "famBehave";
        QTest::newRow("author") << "cmdQsetOps" << "famQsetOps";
        QTest::newRow("question") << "questarray(4)" << "NormQuest";
        QTest::newRow("file options") << "cmdNewQSet" << "famNewQSet";
    }
    void selectionClearsSubPanels()
    {
        QFETCH(QString, command);
        QFETCH(QString, panel);
        EditorScreen s({{"A", setWith("")}, {"B", setWith("")}});
        s.click(command);
        QVERIFY(s.shown(panel));
        // setCurrentIndex alone does not emit activated, so the signal is emitted here to act as
        // the user's pick of entry 1.
        s.panel->setList()->setCurrentIndex(1);
        emit s.panel->setList()->activated(1);
        QCOMPARE(s.folder.file.selectedName(), QString("B"));
        QVERIFY(!s.shown(panel));
        // One sub-panel at a time.
        s.click(command);
        int shown = 0;
        // Exactly one of the five sub-panels is shown after the command.
        for (const char *p : {"famBehave", "famQsetOps", "NormQuest", "famNewQSet", "famFail"})
            shown += s.shown(p);
        QCOMPARE(shown, 1);
    }
};

QTEST_MAIN(TestEditorSetPanels)
#include "tst_editor_setpanels.moc"
