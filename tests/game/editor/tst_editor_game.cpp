// What the editor writes is what the next game plays.
#include "play/gametestkit.h"
#include "qsetpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace kit;

class TestEditorGame : public QObject
{
    Q_OBJECT
private slots:
    // Edits the first question and one behaviour option through the editor, then starts a game on
    // the same rig to see that it plays them.
    void gamePlaysTheEditedSet()
    {
        Rig rig;
        rig.writeSet("Alpha", setText("Alpha", 15));
        rig.start();
        QSetPanel editor(rig.library.get(), nullptr);
        editor.show();
        const auto w = [&](const char *name) { return editor.findChild<QWidget *>(name); };

        QTest::mouseClick(w("questarray(1)"), Qt::LeftButton);
        // The line break typed here shows as a space in the game's question.
        qobject_cast<QPlainTextEdit *>(w("QuestionEdit"))->setPlainText("Which is\nthe first letter?");
        qobject_cast<QLineEdit *>(w("AEdit"))->setText("Alef");
        qobject_cast<QComboBox *>(w("txtAnswerEdit"))->setEditText("Alef");
        QTest::mouseClick(w("Label20"), Qt::LeftButton);
        // NormQuest is hidden once Label20 is clicked.
        QVERIFY(!w("NormQuest")->isVisible());

        QTest::mouseClick(w("cmdBehave"), Qt::LeftButton);
        qobject_cast<QCheckBox *>(w("Check5"))->click();
        QTest::mouseClick(w("Label28"), Qt::LeftButton);
        // Phone is already 0 in the file once Label28 is clicked, before StartGame runs.
        QCOMPARE(rig.file->ReadQSetKey("Main", "Phone"), QString("0"));

        rig.panel->StartGame();
        QCOMPARE(rig.text("Question"), QString("Which is the first letter?"));
        QCOMPARE(rig.text("a"), QString("Alef"));
        QVERIFY(rig.shown("Five"));
        QVERIFY(!rig.shown("Phone"));
        QVERIFY(rig.shown("ppl"));
        // The edited answer is the right one.
        rig.key(Qt::Key_A);
        rig.key(Qt::Key_Y);
        QVERIFY(rig.shown("Correct"));
    }
};

QTEST_MAIN(TestEditorGame)
#include "tst_editor_game.moc"
