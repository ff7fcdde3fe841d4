/*
 * Drives the question editor of an EditorScreen built from named question sets, clicking controls
 * by object name and reading the sets back either as bytes or as parsed questions. A test opens a
 * question by clicking its questarray entry, which first raises a password dialog when the set's
 * [Main] section holds QNumber, then edits the boxes and clicks Label20 to append or Label21 to
 * cancel. Each modal dialog is answered by a ModalScript callback queued before the click that
 * opens it; done() is checked afterwards and message texts are read from seenTexts. Bytes taken
 * before and after a refused or failed append show that nothing was written.
 */
#include "editorscreen.h"
#include "filesizelimit.h"
#include "modalscript.h"
#include "qsetfile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cstdio>

using namespace orv;

namespace {
// kSet holds two questions; the second is given "ac" as its second argument, which the first test
// reads back from llFiveEdit.
const QByteArray kSet = "[Main]\r\nVer=2b\r\n" + questionSection(1) + questionSection(2, "ac");
// QNumber=Secret in [Main] is what makes the later tests expect a password dialog, which accepts
// "Secret" but not "secret".
const QByteArray kLocked = "[Main]\r\nVer=2b\r\nQNumber=Secret\r\n" + questionSection(1);
} // namespace

class TestEditorQuestion : public QObject
{
    Q_OBJECT
private slots:
    // Opening question 2 hides the new-set and failure panels, and the answer combo lists the four
    // answer boxes in order, with the stored correct answer as its text.
    void opensQuestionIntoBoxes()
    {
        EditorScreen s({{"Capitals", kSet}});
        s.click("famNewQSet"); // nothing: it is a panel, not the command
        s.click("cmdNewQSet");
        QVERIFY(s.shown("famNewQSet"));
        s.click("questarray(2)");
        QVERIFY(s.shown("NormQuest"));
        QVERIFY(!s.shown("famNewQSet"));
        QVERIFY(!s.shown("famFail"));
        QCOMPARE(s.w<QLabel>("QuestNum")->text(), QString("Question 2"));
        QCOMPARE(s.w<QPlainTextEdit>("QuestionEdit")->toPlainText(), QString("Capital of France?"));
        QCOMPARE(s.w<QLineEdit>("AEdit")->text(), QString("London"));
        QCOMPARE(s.w<QLineEdit>("DEdit")->text(), QString("Madrid"));
        QCOMPARE(s.w<QLineEdit>("llFiveEdit")->text(), QString("ac"));
        auto *answer = s.w<QComboBox>("txtAnswerEdit");
        QCOMPARE(answer->currentText(), QString("Paris"));
        QCOMPARE(answer->count(), 4);
        QCOMPARE(answer->itemText(3), QString("Madrid"));
        // The sub-panels share the right half of the screen.
        QCOMPARE(s.w("NormQuest")->x(), 4320 / 15);
    }

    // Before the edits the list holds the four answers of question 1; clearing B drops its entry
    // and the new C text replaces C's entry, so the count falls from four to three with London
    // first and Roma second.
    void answerListFollowsAnswerBoxes()
    {
        EditorScreen s({{"Capitals", kSet}});
        s.click("questarray(1)");
        auto *answer = s.w<QComboBox>("txtAnswerEdit");
        s.w<QLineEdit>("BEdit")->setText(QString());
        s.w<QLineEdit>("CEdit")->setText("Roma");
        QCOMPARE(answer->count(), 3);
        QCOMPARE(answer->itemText(0), QString("London"));
        QCOMPARE(answer->itemText(1), QString("Roma"));
        // The typed answer stays as it was.
        QCOMPARE(answer->currentText(), QString("Paris"));
    }

    // setHideAll swaps in a callback that counts calls and still hides the sub-panels, so the test
    // can see that a successful Append calls it exactly once.
    void appendWritesAndHides()
    {
        EditorScreen s({{"Capitals", kSet}});
        int hideAlls = 0;
        s.panel->setHideAll([&] {
            ++hideAlls;
            s.panel->hideSubPanels();
        });
        s.click("questarray(2)");
        s.w<QLineEdit>("BEdit")->setText("Lyon");
        s.w<QComboBox>("txtAnswerEdit")->setEditText("Lyon");
        // The mixed-case "aD" is stored exactly as typed, not changed in case.
        s.w<QLineEdit>("llFiveEdit")->setText("aD");
        s.click("Label20");
        QCOMPARE(hideAlls, 1);
        QVERIFY(!s.shown("NormQuest"));
        // Only question 2 changes: question 1 keeps Paris as its B.
        const Question q = s.folder.file.question(2);
        QCOMPARE(q.b, QString("Lyon"));
        QCOMPARE(q.correct, QString("Lyon"));
        QCOMPARE(q.ll, QString("aD"));
        QCOMPARE(s.folder.file.question(1).b, QString("Paris"));
    }

    // AEdit is changed, yet after Label21 hides the editor the file is byte-for-byte the same.
    void cancelWritesNothing()
    {
        EditorScreen s({{"Capitals", kSet}});
        const QByteArray before = s.folder.bytes("Capitals");
        s.click("questarray(1)");
        s.w<QLineEdit>("AEdit")->setText("Berlin");
        s.click("Label21");
        QVERIFY(!s.shown("NormQuest"));
        QCOMPARE(s.folder.bytes("Capitals"), before);
    }

    // Each row gives the box to fill, its text, and the expected message, title, icon and the box
    // that must keep focus. In question 1, B holds Paris, which is also its correct answer, so
    // "Bd" would remove the answer and draws a warning. "AA" names one letter twice. "paris"
    // differs from Paris only in case and is still refused.
    void refusedAppendKeepsPanelAndFocus_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        QTest::newRow("pair AA") << "llFiveEdit" << "AA" << "Invalid Life Line Removal String" << "Editor"
                                 << int(QMessageBox::Critical) << "llFiveEdit";
        QTest::newRow("pair names Paris") << "llFiveEdit" << "Bd" << "You cannot remove an answer from 50/50!"
                                          << "Orvanta Editor" << int(QMessageBox::Warning) << "llFiveEdit";
        QTest::newRow("C empty") << "CEdit" << "" << "Please enter information in all the text boxes." << "Editor"
                                 << int(QMessageBox::Critical) << "CEdit";
        QTest::newRow("paris") << "txtAnswerEdit" << "paris" << "Please enter a valid answer" << "Orvanta Editor"
                               << int(QMessageBox::Critical) << "txtAnswerEdit";
    }
    void refusedAppendKeepsPanelAndFocus()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        EditorScreen s({{"Capitals", kSet}});
        QVERIFY(s.activate());
        const QByteArray before = s.folder.bytes("Capitals");
        s.click("questarray(1)");
        if (auto *combo = s.w<QComboBox>(box)) {
            // Put there as a paste would, past the type-ahead.
            const QSignalBlocker block(combo);
            combo->setEditText(text);
        }
        else
            s.w<QLineEdit>(box)->setText(text);
        ModalScript script;
        QString seenTitle;
        int seenIcon = -1;
        // The title and icon can only be read while the box is open; pressing Ok through the
        // script also records the message text in seenTexts.
        script.then([&](QWidget *w) {
            auto *m = qobject_cast<QMessageBox *>(w);
            QVERIFY(m);
            seenTitle = m->windowTitle();
            seenIcon = m->icon();
            script.press(QMessageBox::Ok)(w);
        });
        s.click("Label20");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{message});
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenIcon, icon);
        // After the refusal the editor stays open and the file is unchanged. Focus may sit in a
        // child of the expected box, since the combo's line edit is a child of the combo.
        QVERIFY(s.shown("NormQuest"));
        QCOMPARE(s.folder.bytes("Capitals"), before);
        QWidget *focused = s.window.focusWidget();
        QVERIFY(focused);
        QWidget *expected = s.w(focus);
        QVERIFY2(focused == expected || expected->isAncestorOf(focused), qPrintable(focused->objectName()));
    }

    // Question 1 lists London, Paris, then C and D, and Paris is at index 1.
    void typeAheadInTheAnswerBox()
    {
        EditorScreen s({{"Capitals", kSet}});
        QVERIFY(s.activate());
        s.click("questarray(1)");
        auto *answer = s.w<QComboBox>("txtAnswerEdit");
        QLineEdit *edit = answer->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // "p" over the selected text completes case-insensitively to Paris; after "a" the typed
        // "Pa" stays unselected, the rest "ris" is selected and the cursor sits at 2.
        QTest::keyClicks(edit, "p");
        QCOMPARE(edit->text(), QString("Paris"));
        QTest::keyClicks(edit, "a");
        QCOMPARE(edit->text(), QString("Paris"));
        QCOMPARE(edit->selectedText(), QString("ris"));
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(answer->currentIndex(), 1);
        // Backspace removes the highlighted rest and does not complete again.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("Pa"));
        QVERIFY(!edit->hasSelectedText());
        // Typing on completes again; Enter adds nothing to the list.
        QTest::keyClicks(edit, "r");
        QCOMPARE(edit->text(), QString("Paris"));
        QCOMPARE(edit->selectedText(), QString("is"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "x");
        QCOMPARE(edit->text(), QString("Parisx"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(answer->count(), 4);
    }

    // Question 1's correct answer Paris is a prefix of its A entry "Paris Hilton", so completing
    // it on load would show the longer entry. Opening question 2 first makes question 1's load
    // refill a combo that already shows another question.
    void loadingNeverCompletes()
    {
        // The stored answer is a prefix of an earlier entry: it is shown as stored.
        const QByteArray set = "[Main]\r\nVer=2b\r\n[1]\r\nquestion=Q\r\na=Paris Hilton\r\nb=Paris\r\nc=x\r\nd=y\r\n"
                               "correct=Paris\r\nll=CD\r\n[2]\r\nquestion=Q2\r\na=Lima\r\nb=Oslo\r\nc=Bern\r\nd=Rome\r\n"
                               "correct=Rome\r\nll=AB\r\n";
        EditorScreen s({{"Odd", set}});
        s.click("questarray(2)");
        s.click("questarray(1)");
        QCOMPARE(s.w<QComboBox>("txtAnswerEdit")->currentText(), QString("Paris"));
    }

    void boxesSelectAllOnFocus_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *b : {"AEdit", "BEdit", "CEdit", "DEdit", "llFiveEdit", "QuestionEdit"})
            QTest::newRow(b) << b;
    }
    // Focus is put on the answer combo first, so the click below moves focus into the box.
    void boxesSelectAllOnFocus()
    {
        QFETCH(QString, box);
        EditorScreen s({{"Capitals", kSet}});
        QVERIFY(s.activate());
        s.click("questarray(1)");
        s.w("txtAnswerEdit")->setFocus();
        // A click lands in the middle of the text, yet all of it is selected.
        QWidget *w = s.w(box);
        // A QPlainTextEdit takes mouse input on its viewport, so the click goes there; a line edit
        // takes it directly.
        QTest::mouseClick(qobject_cast<QPlainTextEdit *>(w) ? qobject_cast<QPlainTextEdit *>(w)->viewport() : w,
                          Qt::LeftButton, {}, QPoint(8, 6));
        QVERIFY(w->hasFocus());
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            QCOMPARE(line->selectedText(), line->text());
            // An empty box would pass the comparison above with nothing selected, so the text must
            // not be empty.
            QVERIFY(!line->text().isEmpty());
        } else {
            auto *text = qobject_cast<QPlainTextEdit *>(w);
            QCOMPARE(text->textCursor().selectedText(), text->toPlainText());
        }
        // A second click places the caret as usual.
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // The box already has focus, so this click is not a focus-in and leaves no selection.
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, 6));
            QVERIFY(!line->hasSelectedText());
        }
    }

    // Return makes a line break in the box; Append writes "Which city\nis the capital?" as "Which
    // city is the capital?", and reopening shows that single line.
    void lineBreaksReadBackOnOneLine()
    {
        EditorScreen s({{"Capitals", kSet}});
        QVERIFY(s.activate());
        s.click("questarray(1)");
        auto *question = s.w<QPlainTextEdit>("QuestionEdit");
        question->setFocus();
        QTest::keyClicks(question, "Which city");
        QTest::keyClick(question, Qt::Key_Return);
        QTest::keyClicks(question, "is the capital?");
        QCOMPARE(question->toPlainText(), QString("Which city\nis the capital?"));
        s.click("Label20");
        QVERIFY(s.folder.bytes("Capitals").contains("question=Which city is the capital?\r\n"));
        s.click("questarray(1)");
        QCOMPARE(question->toPlainText(), QString("Which city is the capital?"));
    }

    void passwordAskedEveryTime()
    {
        EditorScreen s({{"Locked", kLocked}});
        ModalScript script;
        QString boldCaption;
        bool boldAfterWrong = false, openAfterWrong = false, focusAfterWrong = false;
        QString name, title;
        bool hidden = false;
        // Everything about the dialog is recorded inside the callback, because the dialog has
        // closed by the time done() returns.
        script.then([&](QWidget *w) {
            name = w->objectName();
            title = w->windowTitle();
            auto *box = w->findChild<QLineEdit *>("txtPassword");
            hidden = box->echoMode() == QLineEdit::Password;
            // "secret" differs from the stored QNumber only in case, so it must be refused before
            // "Secret" is accepted.
            box->setText("secret");
            w->findChild<QPushButton *>("cmdOK")->click();
            auto *label = w->findChild<QLabel *>("Label1");
            boldCaption = label->text();
            boldAfterWrong = label->font().bold();
            openAfterWrong = w->isVisible();
            focusAfterWrong = w->focusWidget() == box;
            box->setText("Secret");
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        s.click("questarray(1)");
        QVERIFY(script.done());
        QCOMPARE(name, QString("frmPassword"));
        QCOMPARE(title, QString("Enter Password"));
        QVERIFY(hidden);
        QCOMPARE(boldCaption, QString("Password Invalid, Try Again"));
        QVERIFY(boldAfterWrong);
        QVERIFY(openAfterWrong);
        QVERIFY(focusAfterWrong);
        QVERIFY(s.shown("NormQuest"));
        QCOMPARE(s.w<QLineEdit>("AEdit")->text(), QString("London"));

        // Again at the next opening, fresh; the master password opens it too.
        // (A new script: the next dialog may sit where the last one was.)
        ModalScript again;
        // The second dialog must start with an empty box and the normal caption, not the invalid
        // caption left from the first. Return in the box accepts the password as cmdOK does.
        QString emptyBox, caption;
        again.then([&](QWidget *w) {
            auto *box = w->findChild<QLineEdit *>("txtPassword");
            emptyBox = box->text();
            caption = w->findChild<QLabel *>("Label1")->text();
            box->setText("QORTEXBLAN");
            QTest::keyClick(box, Qt::Key_Return);
        });
        s.click("questarray(1)");
        QVERIFY(again.done());
        QCOMPARE(emptyBox, QString());
        QCOMPARE(caption, QString("Password validation is required to continue:"));
        QVERIFY(s.shown("NormQuest"));
    }

    void cancelledPasswordShowsFailure_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelledPasswordShowsFailure()
    {
        QFETCH(bool, escape);
        // kLocked holds only question 1, so a second section is appended to give a question 2 to
        // click.
        EditorScreen s({{"Locked", kLocked + questionSection(2)}});
        ModalScript script;
        script.then([](QWidget *w) { w->findChild<QLineEdit *>("txtPassword")->setText("Secret"); w->findChild<QPushButton *>("cmdOK")->click(); });
        s.click("questarray(1)");
        QVERIFY(script.done());
        // This change must not reach the file when the next opening is cancelled: question 1's A
        // stays London.
        s.w<QLineEdit>("AEdit")->setText("Changed");
        ModalScript cancel;
        cancel.then([escape](QWidget *w) {
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->findChild<QPushButton *>("cmdCancel")->click();
        });
        s.click("questarray(2)");
        QVERIFY(cancel.done());
        QVERIFY(s.shown("famFail"));
        QVERIFY(!s.shown("NormQuest"));
        QCOMPARE(s.w<QLabel>("Label30")->text(), QString("Password verification failed."));
        QCOMPARE(s.w<QLabel>("Label31")->text(), QString("Validation required to continue."));
        // The question shown before stays the one Append would write.
        auto *editor = s.panel->findChild<QWidget *>("NormQuest");
        QVERIFY(editor);
        QCOMPARE(s.w<QLabel>("QuestNum")->text(), QString("Question 2"));
        QCOMPARE(s.folder.file.question(1).a, QString("London"));
    }

    // Without QNumber in [Main], the click opens the editor directly and no modal widget is
    // active.
    void noPasswordNoDialog()
    {
        EditorScreen s({{"Capitals", kSet}});
        s.click("questarray(1)");
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(s.shown("NormQuest"));
    }

    void failedWriteIsReported()
    {
        EditorScreen s({{"Capitals", kSet}});
        int hideAlls = 0;
        s.panel->setHideAll([&] {
            ++hideAlls;
            s.panel->hideSubPanels();
        });
        s.click("questarray(1)");
        s.w<QPlainTextEdit>("QuestionEdit")->setPlainText("Typed with care?");
        const QByteArray before = s.folder.bytes("Capitals");
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        {
            // The limit lasts only for this block, so the Append at the end of the test runs
            // without it. The test fails if the limit could not be set, rather than passing
            // without a failed write.
            const FileSizeLimit limit(8);
            QVERIFY(limit.active());
            s.click("Label20");
        }
        QVERIFY(script.done());
        const QString text = script.seenTexts.value(0);
        // The first line of the message is checked alone; later lines carry the error number and
        // the set name followed by the system's error text.
        QCOMPARE(text.section('\n', 0, 0), QString("An error has occured while loading the selected question."));
        QVERIFY(text.contains("Error Num: 75"));
        QVERIFY2(text.contains("Capitals: ") && text.contains("File too large"), qPrintable(text));
        // The editor stays open with what was typed; nothing was written.
        QCOMPARE(hideAlls, 0);
        QVERIFY(s.shown("NormQuest"));
        QCOMPARE(s.w<QPlainTextEdit>("QuestionEdit")->toPlainText(), QString("Typed with care?"));
        QCOMPARE(s.folder.bytes("Capitals"), before);
        // Without the limit the same Append succeeds, calls HideAll once and writes the text that
        // was kept in the box.
        s.click("Label20");
        QCOMPARE(hideAlls, 1);
        QCOMPARE(s.folder.file.question(1).question, QString("Typed with care?"));
    }

    // A set deleted or replaced while its question is open is not re-created
    // from the editor's fields: the user is told and the list refreshed, and
    // the editor stays open with what was typed, to be copied or appended
    // again; a replaced set stays selected.
    void setGoneWhileOpen_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced") << true;
    }
    // Rivers, at index 1, is selected and its question 2 opened before the file is removed or
    // replaced behind the editor.
    void setGoneWhileOpen()
    {
        QFETCH(bool, replaced);
        EditorScreen s({{"Capitals", kSet}, {"Rivers", kSet}});
        s.library->select(1);
        s.click("questarray(2)");
        QVERIFY(s.shown("NormQuest"));
        const QString path = s.folder.file.QSetPath();
        const QByteArray theirs = "[Main]\r\nVer=2b\r\n[Info]\r\nTitle=Someone else's\r\n";
        if (replaced) {
            // As another program replaces a file: a new one renamed over it.
            QFile f(path + ".new");
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(theirs) == theirs.size());
            f.close();
            // std::rename puts the new file in place in one step, so the path holds theirs with no
            // moment where it is missing.
            QVERIFY(std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(path));
        }
        const QStringList typed{"Longest river?", "Lyon", "Nile", "Rhine", "Seine"};
        s.w<QPlainTextEdit>("QuestionEdit")->setPlainText(typed[0]);
        const char *const boxes[] = {"AEdit", "BEdit", "CEdit", "DEdit"};
        for (int i = 0; i < 4; ++i)
            s.w<QLineEdit>(boxes[i])->setText(typed[i + 1]);
        s.w<QComboBox>("txtAnswerEdit")->setEditText("Nile");
        ModalScript script;
        QString title;
        script.then([&](QWidget *box) {
            title = box->windowTitle();
            script.press(QMessageBox::Ok)(box);
        });
        s.click("Label20");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"The question set \"Rivers\" has been removed or replaced since it was "
                                               "opened, so nothing was written.  The list of question sets has been "
                                               "refreshed."});
        QCOMPARE(title, QString("Orvanta Editor"));
        QCOMPARE(QFile::exists(path), replaced);
        if (replaced)
            QCOMPARE(s.folder.bytes("Rivers"), theirs);
        const auto *list = s.w<QComboBox>("QSet");
        // After the refresh the list holds only the files on disk: a deleted Rivers leaves
        // Capitals alone and selected, while a replaced Rivers keeps both entries with Rivers
        // still current.
        QCOMPARE(list->count(), replaced ? 2 : 1);
        QCOMPARE(list->itemText(0), QString("Capitals"));
        QCOMPARE(list->currentText(), QString(replaced ? "Rivers" : "Capitals"));
        QVERIFY(s.shown("NormQuest"));
        QCOMPARE(s.w<QPlainTextEdit>("QuestionEdit")->toPlainText(), typed[0]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s.w<QLineEdit>(boxes[i])->text(), typed[i + 1]);
        QCOMPARE(s.w<QComboBox>("txtAnswerEdit")->currentText(), QString("Nile"));
        // Appended again, it is still refused: the set was not opened anew.
        ModalScript again;
        again.then(again.press(QMessageBox::Ok));
        s.click("Label20");
        QVERIFY(again.done());
        // The second Append is refused with the same text and leaves the replacement bytes
        // untouched.
        QCOMPARE(again.seenTexts, script.seenTexts);
        if (replaced)
            QCOMPARE(s.folder.bytes("Rivers"), theirs);
        QVERIFY(s.shown("NormQuest"));
    }

    // A box that limits typing never cuts what the set holds.
    void loadedPairIsNotCut()
    {
        // The stored pair "ACD" is three letters long, one more than the box accepts when typing.
        const QByteArray set = "[Main]\r\nVer=2b\r\n" + questionSection(1, "ACD");
        EditorScreen s({{"Capitals", set}});
        QVERIFY(s.activate());
        s.click("questarray(1)");
        auto *pair = s.w<QLineEdit>("llFiveEdit");
        QCOMPARE(pair->text(), QString("ACD"));
        pair->setFocus();
        // end(false) puts the cursor after ACD without selecting it, so the B would be added at
        // the end if the box accepted it.
        pair->end(false);
        QTest::keyClicks(pair, "B");
        QCOMPARE(pair->text(), QString("ACD"));
        s.click("Label20");
        // Append writes the three stored letters back unchanged.
        QCOMPARE(s.folder.file.question(1).ll, QString("ACD"));
        // Typed from empty, it still takes two letters.
        s.click("questarray(1)");
        pair->setFocus();
        pair->clear();
        // Typed from empty, "bcd" stops at two letters, giving "bc".
        QTest::keyClicks(pair, "bcd");
        QCOMPARE(pair->text(), QString("bc"));
    }

    // Questions 1 and 2 share the top row and question 3 sits below question 1, so odd numbers
    // form the left column. Question 13 is in the seventh row, six steps down, and question 15 is
    // alone in the eighth, centred between the left edge of question 1 and the right edge of
    // question 2, within one pixel for rounding.
    void questionListLayout()
    {
        EditorScreen s({{"Capitals", kSet}});
        const auto at = [&](int n) { return s.w(QStringLiteral("questarray(%1)").arg(n))->geometry(); };
        QCOMPARE(at(1).size(), QSize(1695 / 15, 255 / 15));
        QCOMPARE(at(2).top(), at(1).top());
        QVERIFY(at(2).left() > at(1).right());
        QCOMPARE(at(3).top() - at(1).top(), 360 / 15);
        QCOMPARE(at(3).left(), at(1).left());
        QCOMPARE(at(13).top() - at(1).top(), 6 * 360 / 15);
        QCOMPARE(at(15).top() - at(1).top(), 7 * 360 / 15);
        QVERIFY(std::abs(at(15).center().x() - (at(1).left() + at(2).right()) / 2) <= 1);
        QCOMPARE(s.w<QLabel>("questarray(7)")->text(), QString("Question 7"));
    }
};

QTEST_MAIN(TestEditorQuestion)
#include "tst_editor_question.moc"
