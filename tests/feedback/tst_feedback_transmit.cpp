#include "feedbacktestkit.h"
#include "httpstub.h"
#include "transmitter.h"

#include <QRegularExpression>
#include <QTimer>

using namespace orv;

class TestTransmit : public QObject
{
    Q_OBJECT

    static ReportTransmitter *browser(const Wizard &z) { return z.get<ReportTransmitter>("WebBrowser1"); }

private slots:
    void init() { SettingsStore().deleteAll(); }

    void theReportArrivesWhole()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        z.type("txtCompany", "R&D; a=b+c 100%");
        z.get<QPlainTextEdit>("txtBugs")->setPlainText("line one\nline two #3");
        z.get<QPlainTextEdit>("txtFeedback")->setPlainText("Fine & dandy?/x");
        z.toConfirmation("Ann Lee", "ann@example.org");
        QCOMPARE(z.shownPage(), QString("Frame(3)"));

        z.next();
        // Under way: the transmission page, Next off, Back on.
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QCOMPARE(z.w.pageIndex(), 4);
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QVERIFY(!z.enabled("cmdNext"));
        QVERIFY(z.enabled("cmdBack"));
        QVERIFY(browser(z)->busy());

        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 1);
        QCOMPARE(stub.path(0), QByteArray("/formmail/mail.php"));
        const QString report = stub.decodedQuery(0);
        QCOMPARE(report, z.w.reportText());
        QVERIFY2(report.startsWith("<HTML><BODY>Name:&nbsp;Ann&nbsp;Lee<br>Company:&nbsp;R&D;&nbsp;a=b+c&nbsp;100%"
                                   "<BR>Title:&nbsp;<BR>Address:&nbsp;<BR>Phone:&nbsp;<BR>Fax:&nbsp;"
                                   "<BR>E-Mail:&nbsp;ann@example.org<BR>Publish:&nbsp;No"
                                   "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;!!Bypassed!!"
                                   "<BR><BR>Feedback:&nbsp;Fine&nbsp;&&nbsp;dandy?/x"
                                   "<BR><BR>Bug&nbsp;Report:&nbsp;line&nbsp;one<br>line&nbsp;two&nbsp;&nbsp;FORMATED&nbsp;3"
                                   "<br><br>System&nbsp;Information:<br>IP&nbsp;Host&nbsp;Name:&nbsp;"),
                 qPrintable(report));
        QVERIFY(report.contains("<br>Platform:&nbsp;Linux&nbsp;"));
        QVERIFY(!report.contains(' ') && !report.contains('#') && !report.contains("\r\n"));
        // On the wire the query is one opaque token.
        const QByteArray query = stub.targets.at(0).mid(stub.targets.at(0).indexOf('?') + 1);
        QVERIFY2(QRegularExpression("^[A-Za-z0-9._~%-]+$").match(QString::fromLatin1(query)).hasMatch(),
                 query.constData());

        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Closing socket..."));
        QVERIFY(!z.get("cmdNext")->isVisible());
        QVERIFY(!z.get("cmdBack")->isVisible());
        QVERIFY(z.enabled("cmdQuit"));
        QVERIFY(!z.w.transmitFailed());
    }

    void failureThenRetry_data()
    {
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("closed port") << true;
        QTest::newRow("HTTP 500") << false;
    }
    void failureThenRetry()
    {
        QFETCH(bool, closedPort);
        HttpStub stub;
        QVERIFY(stub.listen());
        QString base = stub.base();
        if (closedPort) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            base = QStringLiteral("http://127.0.0.1:%1/formmail/mail.php?").arg(gone.serverPort());
        } else {
            stub.status = 500;
        }
        Wizard z(base);
        z.toConfirmation();
        const QString confirmation = z.label16();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.label16() == RetryText; }));
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QCOMPARE(z.w.pageIndex(), 4);
        QVERIFY(z.w.transmitFailed());
        QVERIFY(z.enabled("cmdNext"));
        QVERIFY(z.enabled("cmdBack"));
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QVERIFY(confirmation != RetryText);

        // Back shows the confirmation page again, and Next tries once more.
        z.back();
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(z.enabled("cmdNext") && z.enabled("cmdBack"));
        z.settings.write("Feedback", "Endpoint", stub.base());
        stub.status = 200;
        z.next();
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), closedPort ? 1 : 2);
        QCOMPARE(stub.decodedQuery(stub.targets.size() - 1), z.w.reportText());
    }

    void retryStraightFromTheRetryPage()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = 500;
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.label16() == RetryText; }));
        stub.status = 200;
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 2);
    }

    void aDocumentFromElsewhereChangesNothing()
    {
        HttpStub elsewhere;
        QVERIFY(elsewhere.listen());
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = 302;
        stub.location = QStringLiteral("http://127.0.0.1:%1/landing.html").arg(elsewhere.port()).toLatin1();
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return !elsewhere.targets.isEmpty() && !browser(z)->busy(); }));
        QCOMPARE(elsewhere.targets, QList<QByteArray>{"/landing.html"});
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QVERIFY(!z.enabled("cmdNext"));
        QVERIFY(z.enabled("cmdBack"));
        QVERIFY(!z.w.transmitFailed());
        QVERIFY(z.label16() != RetryText);

        // The user may go back and try again.
        z.back();
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(z.enabled("cmdNext"));
    }

    void noAnswerWithinTheTimeLimitFails()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.answer = false;
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return stub.targets.size() == 1; }));
        auto *deadline = browser(z)->findChild<QTimer *>("transmitDeadline");
        QVERIFY(deadline && deadline->isActive());
        QCOMPARE(deadline->interval(), 30000);
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        browser(z)->timeOut(); // what the deadline's tick calls
        QCOMPARE(z.label16(), RetryText);
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(z.enabled("cmdNext"));
        QVERIFY(!deadline->isActive());
    }

    void quitDuringTransmission()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.answer = false;
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return stub.targets.size() == 1; }));
        z.get<QPushButton>("cmdQuit")->click();
        QVERIFY(!z.w.isVisible());
    }

    // A dropped request reports nothing; only the newest one counts.
    void aNewRequestReplacesTheOld()
    {
        HttpStub slow;
        QVERIFY(slow.listen());
        slow.answer = false;
        HttpStub quick;
        QVERIFY(quick.listen());
        ReportTransmitter t;
        QList<QUrl> complete, failed;
        connect(&t, &ReportTransmitter::documentComplete, this, [&](const QUrl &u) { complete << u; });
        connect(&t, &ReportTransmitter::navigateError, this, [&](const QUrl &u) { failed << u; });
        t.navigate(QUrl(slow.base() + "one"));
        QVERIFY(QTest::qWaitFor([&] { return slow.targets.size() == 1; }));
        t.navigate(QUrl(quick.base() + "two"));
        QVERIFY(QTest::qWaitFor([&] { return !t.busy(); }));
        QCOMPARE(complete, QList<QUrl>{QUrl(quick.base() + "two")});
        QVERIFY(failed.isEmpty());
    }
};

QTEST_MAIN(TestTransmit)
#include "tst_feedback_transmit.moc"
