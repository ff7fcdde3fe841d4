// The feedback wizard by keyboard alone: the fields' underlined letters,
// Enter, Tab and Escape, and a report sent without a mouse. Only key events
// reach the windows, where real ones arrive: at the focused widget.
#include "feedbacktestkit.h"
#include "focusring.h"
#include "fonts.h"
#include "httpstub.h"
#include "modalscript.h"

#include <QApplication>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using namespace orv;

namespace {

QWidget *focused() { return QApplication::focusWidget(); }

QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(nothing)"); }

bool holdsTheKeys(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window && focused(); });
}

void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // After a dialog closes, the keys come back once its owner is active.
    if (!QTest::qWaitFor([] { return focused() != nullptr; }, 1000)) {
        qWarning("no widget has the keyboard");
        return;
    }
    QTest::keyClick(focused(), Qt::Key(key), mods);
}

void alt(char letter) { press(Qt::Key_A + (letter - 'A'), Qt::AltModifier); }

void type(const QString &text) { QTest::keyClicks(focused(), text); }

} // namespace

class TestFeedbackKeyboard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;

    static bool showAndActivate(Wizard &z)
    {
        z.w.activateWindow();
        return holdsTheKeys(&z.w);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        registerFonts();
    }

    // Alt with the underlined letter of a caption puts the keys into its
    // box, wherever they were; the buttons keep their own letters.
    void accelerators_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << 0 << 'A' << "txtName";
        QTest::newRow("company") << 0 << 'C' << "txtCompany";
        QTest::newRow("title") << 0 << 'T' << "txtTitle";
        QTest::newRow("address") << 0 << 'D' << "txtAddress";
        QTest::newRow("phone") << 0 << 'P' << "txtPhone";
        QTest::newRow("fax") << 0 << 'F' << "txtFax";
        QTest::newRow("e-mail") << 0 << 'E' << "txtEmail";
        QTest::newRow("publish") << 0 << 'U' << "resAboutBox";
        QTest::newRow("bug report") << 1 << 'R' << "txtBugs";
        QTest::newRow("feedback") << 2 << 'F' << "txtFeedback";
    }
    void accelerators()
    {
        QFETCH(int, page);
        QFETCH(char, letter);
        QFETCH(QString, field);
        Wizard z;
        z.type("txtName", "Ann");
        z.type("txtEmail", "ann@example.org");
        z.choose("No");
        QVERIFY(showAndActivate(z));
        // An underlined letter presses its button after showing the press.
        for (int i = 0; i < page; ++i) {
            alt('N');
            QTRY_COMPARE(z.w.pageIndex(), i + 1);
        }
        z.get("cmdQuit")->setFocus();
        QCOMPARE(focusedName(), "cmdQuit");
        alt(letter);
        QCOMPARE(focusedName(), field);
        QCOMPARE(z.w.pageIndex(), page);
    }

    // From the first key to the end page with keys only, through each way
    // past the publishing question; the report holds what was typed.
    void wizardCompletesByKeyboard_data()
    {
        QTest::addColumn<QString>("first");     // the entry typed into resAboutBox
        QTest::addColumn<QString>("agreement"); // how the agreement is answered, if it opens
        QTest::addColumn<QString>("published"); // the entry in the report
        QTest::addColumn<QString>("state");
        QTest::newRow("no") << "No" << "" << "No" << "!!Bypassed!!";
        QTest::newRow("yes, Enter agrees") << "Yes" << "Enter" << "Yes" << "True";
        QTest::newRow("yes, privacy policy read, Alt+A agrees") << "Yes" << "Policy" << "Yes" << "True";
        QTest::newRow("yes, Escape refuses, then no") << "Yes" << "Escape" << "No" << "False";
    }
    void wizardCompletesByKeyboard()
    {
        QFETCH(QString, first);
        QFETCH(QString, agreement);
        QFETCH(QString, published);
        QFETCH(QString, state);
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        QVERIFY(showAndActivate(z));
        QCOMPARE(focusedName(), "txtName");
        type("Ann Lee");
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), "txtCompany");
        type("Kel & Co");
        alt('E');
        type("ann@example.org");

        ModalScript script;
        QStringList dialogs;
        if (!agreement.isEmpty()) {
            script.then([&](QWidget *lic) {
                dialogs << lic->objectName();
                QPointer<QWidget> alive = lic;
                auto closeAnyway = qScopeGuard([alive] {
                    if (alive)
                        alive->close();
                });
                QVERIFY(holdsTheKeys(lic));
                QCOMPARE(focusedName(), "cmdAgree");
                if (agreement == "Enter") {
                    press(Qt::Key_Return);
                } else if (agreement == "Escape") {
                    press(Qt::Key_Escape);
                } else {
                    // Round to the link, which opens the statement.
                    press(Qt::Key_Tab);
                    press(Qt::Key_Tab);
                    QCOMPARE(focusedName(), "lblPrivacy");
                    press(Qt::Key_Return);
                    QCOMPARE(dialogs.last(), "frmPric");
                    // Back at the agreement, as the window manager leaves it.
                    lic->activateWindow();
                    QVERIFY(holdsTheKeys(lic));
                    alt('A');
                }
                QTRY_VERIFY(!alive || !alive->isVisible());
            });
        }
        if (agreement == "Policy") {
            script.then([&](QWidget *pric) {
                dialogs << pric->objectName();
                auto closeAnyway = qScopeGuard([pric] { pric->close(); });
                QVERIFY(holdsTheKeys(pric));
                QCOMPARE(focusedName(), "txtPrivacy");
                press(Qt::Key_PageDown); // the statement scrolls under the keys
                QVERIFY(static_cast<QPlainTextEdit *>(focused())->verticalScrollBar()->value() > 0);
                press(Qt::Key_Escape);
                QVERIFY(!pric->isVisible());
            });
        }
        for (const QString &entry : first == published ? QStringList{first} : QStringList{first, published}) {
            if (entry != first) {
                z.w.activateWindow();
                QVERIFY(holdsTheKeys(&z.w));
            }
            alt('U');
            QCOMPARE(focusedName(), "resAboutBox");
            if (entry == "Yes") {
                press(Qt::Key_Home);
                press(Qt::Key_Down);
            } else {
                press(Qt::Key_End);
            }
            QCOMPARE(z.get<QComboBox>("resAboutBox")->currentText(), entry);
            press(Qt::Key_Return);
        }
        QVERIFY(script.done());
        QCOMPARE(z.w.pageIndex(), 1);
        z.w.activateWindow();
        QVERIFY(holdsTheKeys(&z.w));
        QCOMPARE(focusedName(), "txtBugs");
        type("It stops.");
        press(Qt::Key_Return); // a new line in the box
        type("Twice.");
        alt('N');
        QTRY_COMPARE(z.w.pageIndex(), 2);
        QCOMPARE(focusedName(), "txtFeedback");
        type("Nice");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), "cmdNext");
        press(Qt::Key_Space);
        QCOMPARE(z.w.pageIndex(), 3);
        QCOMPARE(focusedName(), "cmdNext");
        press(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(focusedName(), "cmdQuit");
        QCOMPARE(stub.targets.size(), 1);
        const QString report = stub.decodedQuery(0);
        QVERIFY2(report.contains("Name:&nbsp;Ann&nbsp;Lee<br>Company:&nbsp;Kel&nbsp;&&nbsp;Co<BR>"), qPrintable(report));
        QVERIFY2(report.contains("<BR>E-Mail:&nbsp;ann@example.org<BR>Publish:&nbsp;" + published
                                 + "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;" + state + "<BR><BR>Feedback:&nbsp;Nice"
                                 + "<BR><BR>Bug&nbsp;Report:&nbsp;It&nbsp;stops.<br>Twice.<br>"),
                 qPrintable(report));
        if (agreement == "Policy")
            QCOMPARE(dialogs, (QStringList{"frmLic", "frmPric"}));
        press(Qt::Key_Return);
        QTRY_VERIFY(!z.w.isVisible());
    }

    // Enter goes on from a box as Next does, and stops where Next would
    // refuse; on a focused button it presses that button.
    void enterGoesOnFromABox()
    {
        Wizard z;
        QVERIFY(showAndActivate(z));
        ModalScript script;
        QString said;
        script.then([&](QWidget *box) {
            said = static_cast<QMessageBox *>(box)->text();
            auto closeAnyway = qScopeGuard([box] { box->close(); });
            QVERIFY(holdsTheKeys(box));
            press(Qt::Key_Return);
        });
        press(Qt::Key_Return);
        QTRY_VERIFY(script.done());
        QCOMPARE(said, "Please enter your name");
        z.w.activateWindow();
        QVERIFY(holdsTheKeys(&z.w));
        QCOMPARE(focusedName(), "txtName");
        type("Ann");
        alt('E');
        type("a@b.example");
        alt('U');
        press(Qt::Key_End);
        press(Qt::Key_Return);
        QCOMPARE(z.w.pageIndex(), 1);
        QCOMPARE(focusedName(), "txtBugs");
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), "cmdBack");
        press(Qt::Key_Return);
        QCOMPARE(z.w.pageIndex(), 0);
        QCOMPARE(focusedName(), "txtName");
    }

    // The focus shows as a ring on every page once tabbed to (last: the
    // ring, once installed, stays for the whole program).
    void focusRingOnEveryPage()
    {
        FocusRing *ring = FocusRing::installOnApplication();
        Wizard z;
        z.type("txtName", "Ann");
        z.type("txtEmail", "ann@example.org");
        z.choose("No");
        QVERIFY(showAndActivate(z));
        for (int page = 0; page < 3; ++page) {
            QTRY_COMPARE(z.w.pageIndex(), page);
            press(Qt::Key_Tab);
            QWidget *f = focused();
            QVERIFY(f && f->window() == &z.w);
            QTRY_VERIFY2(ring->ring(), qPrintable(focusedName()));
            QTRY_COMPARE(ring->ring()->geometry(),
                     QRect(f->mapTo(&z.w, QPoint()), f->size()).adjusted(-2, -2, 2, 2) & z.w.rect());
            alt('N');
        }
    }
};

QTEST_MAIN(TestFeedbackKeyboard)
#include "tst_feedback_keyboard.moc"
