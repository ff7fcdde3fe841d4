// What a screen reader finds in the feedback wizard: a role and a name for
// every control on every page and in both dialogs, and the privacy link as
// a link it can follow.
#include "agreementdialog.h"
#include "feedbacktestkit.h"
#include "httpstub.h"
#include "modalscript.h"
#include "unnamedaccessibles.h"

#include <QAccessible>
#include <QSettings>
#include <QTemporaryDir>

using namespace orv;

// Every case builds its own wizard and dialogs. Only the settings directory is shared across the
// class.
class TestFeedbackAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        // Pointing user-scope INI settings at the temporary directory keeps the wizard from
        // reading or writing the real user's settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    void everyControlHasARoleAndAName_data()
    {
        QTest::addColumn<QString>("page"); // a page of the wizard, or a dialog
        for (const char *page : {"Frame(0)", "Frame(1)", "Frame(2)", "Frame(3)", "Frame(4)", "EndFam", "frmLic",
                                 "frmPric"})
            QTest::newRow(page) << page;
    }
    void everyControlHasARoleAndAName()
    {
        QFETCH(QString, page);
        HttpStub stub;
        QVERIFY(stub.listen());
        // Only the transmission page needs the stub to hold its answer; every other page gets an
        // answer at once.
        stub.answer = page != "Frame(4)"; // held: the transmission page stays
        Wizard z(stub.base());
        QWidget *window = &z.w;
        std::unique_ptr<QDialog> dialog;
        if (page == "frmLic") {
            dialog = std::make_unique<AgreementDialog>(&z.w);
        } else if (page == "frmPric") {
            dialog = std::make_unique<PrivacyDialog>(&z.w);
        } else if (page != "Frame(0)") {
            z.toConfirmation();
            if (page == "Frame(1)" || page == "Frame(2)") {
                z.back();
                if (page == "Frame(1)")
                    z.back();
            } else if (page != "Frame(3)") {
                z.next();
                QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == page; }));
            }
        }
        if (dialog) {
            window = dialog.get();
            dialog->show();
        } else {
            // A page that is not the expected one fails here, before the accessibility scan looks
            // at the wrong controls.
            QCOMPARE(z.shownPage(), page);
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList faults = kit::unnamedAccessibles(window);
        // Each fault is one line, so a failing run lists every control that lacks a role or a
        // name.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void privacyLinkIsALinkThatOpens()
    {
        Wizard z;
        AgreementDialog lic(&z.w);
        lic.show();
        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(lic.findChild<QLabel *>("lblPrivacy"));
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), "Privacy Policy");
        QVERIFY(link->state().focusable);
        // The privacy dialog is modal, so its handling is queued before the press. The callback
        // records which window opened and closes it so the test can go on.
        ModalScript script;
        QString opened;
        script.then([&](QWidget *pric) {
            opened = pric->objectName();
            pric->close();
        });
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(script.done());
        QCOMPARE(opened, "frmPric");
    }
};

QTEST_MAIN(TestFeedbackAccess)
#include "tst_feedback_access.moc"
