/*
 * Drives the wizard's last step against local HTTP stubs and checks what ReportTransmitter sends
 * and how the wizard reacts to each outcome. Each test builds a Wizard aimed at a stub's base
 * address and walks to the confirmation page, Frame(3). Next then starts the request on the
 * transmission page, Frame(4), and the test waits for either the closing page "EndFam" or the
 * retry text back on Frame(3). Stubs are set up before Next is pressed: status, redirect Location,
 * how the body ends, or whether to answer at all. The 30-second deadline is never waited out;
 * tests call timeOut() directly, as the timer's tick would.
 */
#include "feedbacktestkit.h"
#include "httpstub.h"
#include "transmitter.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

using namespace orv;

// Each private slot is one QtTest case; a slot named X_data supplies the rows that X runs once per
// row.
class TestTransmit : public QObject
{
    Q_OBJECT

    static ReportTransmitter *browser(const Wizard &z) { return z.get<ReportTransmitter>("WebBrowser1"); }

private slots:
    // Every test starts from an empty settings store, so a value one test writes cannot be read by
    // the next.
    void init() { SettingsStore().deleteAll(); }

    // Fills the form with characters that matter in a URL query and checks that the stub, after
    // decoding, reads exactly the wizard's reportText().
    void theReportArrivesWhole()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        // '&', ';', '=', '+' and '%' appear unchanged in the expected report below, so whatever
        // escaping the transmitter applies is fully undone by decoding.
        z.type("txtCompany", "R&D; a=b+c 100%");
        // "line one\nline two #3" must come out as
        // "line&nbsp;one<br>line&nbsp;two&nbsp;&nbsp;FORMATED&nbsp;3". The newline becomes <br>,
        // each space becomes &nbsp;, and '#' becomes "&nbsp;FORMATED&nbsp;", so no raw '#', the
        // URL fragment marker, is left.
        z.get<QPlainTextEdit>("txtBugs")->setPlainText("line one\nline two #3");
        z.get<QPlainTextEdit>("txtFeedback")->setPlainText("Fine & dandy?/x");
        // The name and address given here must come back as the report's Name and E-Mail fields.
        z.toConfirmation("Ann Lee", "ann@example.org");
        QCOMPARE(z.shownPage(), QString("Frame(3)"));

        // No event loop runs between Next and these checks, so they see the state just after the
        // request starts.
        z.next();
        // Under way: the transmission page, Next off, Back on.
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QCOMPARE(z.w.pageIndex(), 4);
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QVERIFY(!z.enabled("cmdNext"));
        QVERIFY(z.enabled("cmdBack"));
        QVERIFY(browser(z)->busy());

        // qWaitFor spins the event loop until the predicate holds, giving up after its default
        // five seconds.
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 1);
        QCOMPARE(stub.path(0), QByteArray("/formmail/mail.php"));
        const QString report = stub.decodedQuery(0);
        // The stub's decoded query must equal reportText() character for character, not merely
        // contain it.
        QCOMPARE(report, z.w.reportText());
        // The fields come in a fixed order. Title, Address, Phone and Fax are empty.
        // "!!Bypassed!!" is the agreement state the wizard starts with.
        QVERIFY2(report.startsWith("<HTML><BODY>Name:&nbsp;Ann&nbsp;Lee<br>Company:&nbsp;R&D;&nbsp;a=b+c&nbsp;100%"
                                   "<BR>Title:&nbsp;<BR>Address:&nbsp;<BR>Phone:&nbsp;<BR>Fax:&nbsp;"
                                   "<BR>E-Mail:&nbsp;ann@example.org<BR>Publish:&nbsp;No"
                                   "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;!!Bypassed!!"
                                   "<BR><BR>Feedback:&nbsp;Fine&nbsp;&&nbsp;dandy?/x"
                                   "<BR><BR>Bug&nbsp;Report:&nbsp;line&nbsp;one<br>line&nbsp;two&nbsp;&nbsp;FORMATED&nbsp;3"
                                   "<br><br>System&nbsp;Information:<br>IP&nbsp;Host&nbsp;Name:&nbsp;"),
                 qPrintable(report));
        // Only the start of the platform line is checked, since the rest depends on the machine
        // the test runs on.
        QVERIFY(report.contains("<br>Platform:&nbsp;Linux&nbsp;"));
        // The report itself holds no literal space, '#' or CRLF; these are turned into &nbsp; and
        // <br> before sending.
        QVERIFY(!report.contains(' ') && !report.contains('#') && !report.contains("\r\n"));
        // On the wire the query is one opaque token.
        const QByteArray query = stub.targets.at(0).mid(stub.targets.at(0).indexOf('?') + 1);
        // Only unreserved characters and percent escapes may appear, so '&', '=', '+' and spaces
        // from the report all travel escaped.
        QVERIFY2(QRegularExpression("^[A-Za-z0-9._~%-]+$").match(QString::fromLatin1(query)).hasMatch(),
                 query.constData());

        // After success the status label reads "Closing socket...", Next and Back are hidden, and
        // only Quit is left.
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Closing socket..."));
        QVERIFY(!z.get("cmdNext")->isVisible());
        QVERIFY(!z.get("cmdBack")->isVisible());
        QVERIFY(z.enabled("cmdQuit"));
        QVERIFY(!z.w.transmitFailed());
    }

    // Two ways for the first attempt to fail: nothing listens at the address, or the stub answers
    // 500.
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
        // A server is opened only to obtain a free local port. It is destroyed when this block
        // ends, so the port is closed by the time the wizard connects.
        if (closedPort) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            base = QStringLiteral("http://127.0.0.1:%1/formmail/mail.php?").arg(gone.serverPort());
        } else {
            // The live stub answers every request with 500 until the status is reset further down.
            stub.status = 500;
        }
        Wizard z(base);
        z.toConfirmation();
        // The confirmation text is kept so the test can show that the retry message replaces it on
        // the same label.
        const QString confirmation = z.label16();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.label16() == RetryText; }));
        // After a failure the shown page is Frame(3) again while pageIndex() stays 4, so the index
        // alone does not tell which page is visible.
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QCOMPARE(z.w.pageIndex(), 4);
        QVERIFY(z.w.transmitFailed());
        QVERIFY(z.enabled("cmdNext"));
        QVERIFY(z.enabled("cmdBack"));
        // The status label is back at its starting text, ready for another attempt.
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QVERIFY(confirmation != RetryText);

        // Back shows the confirmation page again, and Next tries once more.
        z.back();
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(z.enabled("cmdNext") && z.enabled("cmdBack"));
        // The retry reads the endpoint from settings. Pointing it at the live stub is what lets
        // the closed-port row succeed on its second try.
        z.settings.write("Feedback", "Endpoint", stub.base());
        stub.status = 200;
        z.next();
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        // On a closed port only the retry reaches the stub; after a 500 both attempts do.
        QCOMPARE(stub.targets.size(), closedPort ? 1 : 2);
        QCOMPARE(stub.decodedQuery(stub.targets.size() - 1), z.w.reportText());
    }

    // Next on the failed page itself, without going Back first, sends again; the stub then holds
    // two requests.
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

    // A form-mail script commonly sends the browser on to a thank-you page:
    // the answer after the last redirect decides, 2xx or not.
    void theFinalAnswerDecides_data()
    {
        // Each row's endpoint status, where its Location points, the landing server's status, and
        // whether the wizard should end in success.
        QTest::addColumn<int>("endpoint");    // the endpoint's status
        QTest::addColumn<QString>("redirect"); // "landing": to the other server; "self": back to the endpoint
        QTest::addColumn<int>("landing");     // the other server's status
        QTest::addColumn<bool>("success");
        QTest::newRow("302 to a thank-you page") << 302 << "landing" << 200 << true;
        QTest::newRow("303 to a page without content") << 303 << "landing" << 204 << true;
        QTest::newRow("307 to a thank-you page") << 307 << "landing" << 200 << true;
        QTest::newRow("301 to a missing page") << 301 << "landing" << 404 << false;
        QTest::newRow("302 to a failing page") << 302 << "landing" << 500 << false;
        // A 302 with no Location header leaves nothing to follow, and that counts as failure.
        QTest::newRow("302 without a place to go") << 302 << "" << 0 << false;
        // "self" makes the endpoint send the client back to itself on every request, so following
        // never ends. Only more than two requests is required, not an exact redirect limit.
        QTest::newRow("redirect loop") << 302 << "self" << 0 << false;
        // Any 2xx counts as success, not only 200.
        QTest::newRow("201 straight away") << 201 << "" << 0 << true;
        QTest::newRow("404 straight away") << 404 << "" << 0 << false;
    }
    void theFinalAnswerDecides()
    {
        QFETCH(int, endpoint);
        QFETCH(QString, redirect);
        QFETCH(int, landing);
        QFETCH(bool, success);
        HttpStub thanks;
        QVERIFY(thanks.listen());
        thanks.status = landing;
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = endpoint;
        // With an empty redirect column the stub sets no Location header at all.
        if (redirect == "landing")
            stub.location = thanks.address("/thanks.html").toLatin1();
        else if (redirect == "self")
            stub.location = stub.address("/formmail/mail.php?again").toLatin1();
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        // The test waits for busy() to clear rather than for a page, because both success and
        // failure must settle first.
        QVERIFY(QTest::qWaitFor([&] { return !browser(z)->busy(); }));
        QCOMPARE(z.shownPage(), QString(success ? "EndFam" : "Frame(3)"));
        QCOMPARE(z.label16() == RetryText, !success);
        QCOMPARE(z.w.transmitFailed(), !success);
        QCOMPARE(z.enabled("cmdNext"), !success);
        // The deadline timer is stopped in every outcome, so a later tick cannot fail a finished
        // transmission.
        QVERIFY(!browser(z)->findChild<QTimer *>("transmitDeadline")->isActive());
        // The landing server sees exactly one request, for /thanks.html, and only in the rows that
        // redirect to it.
        QCOMPARE(thanks.targets, redirect == "landing" ? QList<QByteArray>{"/thanks.html"} : QList<QByteArray>{});
        if (redirect == "self")
            QVERIFY(stub.targets.size() > 2);
    }

    // The time limit runs on while a redirect is followed.
    void theTimeLimitCoversRedirects()
    {
        HttpStub thanks;
        QVERIFY(thanks.listen());
        // The landing stub takes the redirected request but never answers, so the whole transfer
        // hangs after the 302.
        thanks.answer = false;
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = 302;
        stub.location = thanks.address("/thanks.html").toLatin1();
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        // The test waits until the redirected request is actually held, so the timer is inspected
        // in the middle of the redirect.
        QVERIFY(QTest::qWaitFor([&] { return thanks.heldRequests() == 1; }));
        auto *deadline = browser(z)->findChild<QTimer *>("transmitDeadline");
        QVERIFY(deadline && deadline->isActive());
        // QTimer intervals are in milliseconds: 30000 is 30 seconds. The timer is still running
        // even though the 302 has already arrived.
        QCOMPARE(deadline->interval(), 30000);
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        browser(z)->timeOut(); // what the deadline's tick calls
        QCOMPARE(z.label16(), RetryText);
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(!deadline->isActive());
        // The held connection must be closed from the client side once the transmitter gives up.
        QVERIFY(QTest::qWaitFor([&] { return thanks.openConnections() == 0; }));
    }

    // A status alone proves nothing: the answer must arrive whole.
    void theWholeAnswerMustArrive_data()
    {
        // Stored as int and converted back to HttpStub::Body in the test.
        QTest::addColumn<int>("ends"); // HttpStub::Body
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<bool>("success");
        // A 28-byte body is below KeptAnswer, so the kept copy is the whole body.
        QTest::newRow("a page") << int(HttpStub::Body::Whole) << 28 << true;
        // 100000 bytes exceed KeptAnswer: all of it must be counted as arrived, but only
        // KeptAnswer bytes are kept.
        QTest::newRow("a page larger than what is kept") << int(HttpStub::Body::Whole) << 100000 << true;
        // With no length given, the body ends when the connection closes, and that still counts as
        // a whole answer.
        QTest::newRow("a page that ends with the connection") << int(HttpStub::Body::ToClose) << 5000 << true;
        // The stub closes the connection before the body it announced is complete, so a 2xx status
        // alone must not count.
        QTest::newRow("the connection dropped half-way") << int(HttpStub::Body::Cut) << 5000 << false;
        QTest::newRow("a large page dropped half-way") << int(HttpStub::Body::Cut) << 100000 << false;
    }
    void theWholeAnswerMustArrive()
    {
        QFETCH(int, ends);
        QFETCH(int, bodySize);
        QFETCH(bool, success);
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.bodyEnds = HttpStub::Body(ends);
        stub.body = QByteArray(bodySize, 'k');
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return !browser(z)->busy(); }));
        QCOMPARE(z.shownPage(), QString(success ? "EndFam" : "Frame(3)"));
        QCOMPARE(z.label16() == RetryText, !success);
        QCOMPARE(z.w.transmitFailed(), !success);
        const qint64 arrived = browser(z)->answerBytes();
        // The exact byte count is checked only on success; a cut answer may stop anywhere.
        if (success)
            QCOMPARE(arrived, qint64(bodySize));
        // The kept copy is capped: 28 arrived gives 28 kept, 100000 arrived gives KeptAnswer kept.
        QCOMPARE(browser(z)->keptAnswerSize(), qMin(arrived, qint64(ReportTransmitter::KeptAnswer)));
    }

    // An answer still coming when the time limit runs out fails, whatever
    // its status; an endless one is read and dropped as it comes, so the
    // memory it takes stays flat.
    void anAnswerCutByTheTimeLimitFails_data()
    {
        QTest::addColumn<int>("ends");       // HttpStub::Body
        QTest::addColumn<int>("drips");      // pieces of body sent after the first
        QTest::addColumn<qint64>("arrived"); // bytes of body before the limit; -1: the pieces
        // With 3 drips, four pieces arrive in all: the first plus three more.
        QTest::newRow("a page that drips") << int(HttpStub::Body::Dripping) << 3 << qint64(-1);
        // 64 MiB must pass through before the limit is hit, far more than KeptAnswer, to show the
        // bytes are discarded as they come.
        QTest::newRow("an endless page") << int(HttpStub::Body::Endless) << 0 << qint64(64 * 1024 * 1024);
    }
    void anAnswerCutByTheTimeLimitFails()
    {
        QFETCH(int, ends);
        QFETCH(int, drips);
        QFETCH(qint64, arrived);
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.bodyEnds = HttpStub::Body(ends);
        // -1 means four times the stub's body size when there are 3 drips.
        if (arrived < 0)
            arrived = (drips + 1) * stub.body.size();
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        ReportTransmitter *t = browser(z);
        // The reply is a child of the transmitter, so it can be found here before any data has
        // arrived.
        QNetworkReply *reply = t->findChild<QNetworkReply *>();
        QVERIFY(reply);
        // Each part of the answer is looked at as it comes, after the
        // transmitter has had it; what the reply still holds then is held.
        qint64 held = 0;
        qint64 want = 0;
        QEventLoop loop;
        // held records the largest kept-plus-unread total ever seen. Data left unread in the reply
        // would push it above KeptAnswer.
        connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            held = qMax(held, t->keptAnswerSize() + reply->bytesAvailable());
            if (t->answerBytes() >= want)
                loop.quit();
        });
        QTimer guard; // only for a failing case: nothing arrives
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Waits until the transmitter has counted at least the given number of bytes, with a fresh
        // 20-second guard on each call, and returns whether that count was reached.
        auto take = [&](qint64 bytes) {
            want = bytes;
            guard.start(20000);
            // If enough has already arrived, no further readyRead may come to quit the loop, so
            // exec() is skipped.
            if (t->answerBytes() < want)
                loop.exec();
            return t->answerBytes() >= want;
        };
        // Each step waits for one more whole body and then lets the stub send the next piece.
        for (int piece = 1; piece <= drips; ++piece) {
            QVERIFY(take(piece * stub.body.size()));
            stub.drip();
        }
        QVERIFY2(take(arrived), qPrintable(QString("%1 bytes arrived").arg(t->answerBytes())));
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        // The answer is still coming, so the transmitter is busy when the deadline is made to
        // fire.
        QVERIFY(t->busy());
        t->timeOut(); // what the deadline's tick calls
        QCOMPARE(z.label16(), RetryText);
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(z.w.transmitFailed());
        QCOMPARE(t->keptAnswerSize(), qMin(arrived, qint64(ReportTransmitter::KeptAnswer)));
        // The flat-memory rule: what was kept plus what sat unread never exceeded KeptAnswer, even
        // after 64 MiB.
        QVERIFY2(held <= ReportTransmitter::KeptAnswer, qPrintable(QString("%1 bytes held").arg(held)));
        QVERIFY(QTest::qWaitFor([&] { return stub.openConnections() == 0; }));
    }

    // Only http and https are requested; the report is not read from or
    // written to anything else, and nothing else counts as sent.
    void onlyWebAddressesAreRequested_data()
    {
        // %1 and %2 are filled in once the stub's port and the temp file's name are known.
        QTest::addColumn<QString>("endpoint"); // %1: the stub's port, %2: a file
        QTest::addColumn<bool>("sent");
        QTest::newRow("file") << "file://%2?" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1:%1/formmail/mail.php?" << false;
        QTest::newRow("data") << "data:text/html,ok?" << false;
        // Without a scheme, the host and port are not read as a web address, so nothing is sent.
        QTest::newRow("no scheme") << "127.0.0.1:%1/formmail/mail.php?" << false;
        QTest::newRow("no host") << "http:/formmail/mail.php?" << false;
        // URL schemes compare without regard to case, so "HTTP" in capitals still sends.
        QTest::newRow("http in capitals") << "HTTP://127.0.0.1:%1/formmail/mail.php?" << true;
    }
    void onlyWebAddressesAreRequested()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, sent);
        // The temp file has content, so any read of it would have something to return; flush()
        // puts the bytes on disk before the wizard runs.
        QTemporaryFile file;
        QVERIFY(file.open());
        QVERIFY(file.write("box\n") == 4);
        file.flush();
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(endpoint.replace("%1", QString::number(stub.port())).replace("%2", file.fileName()));
        z.toConfirmation();
        z.next();
        // Nothing else is even opened; the outcome comes from the event loop.
        QCOMPARE(browser(z)->findChildren<QNetworkReply *>().isEmpty(), !sent);
        QCOMPARE(z.shownPage(), QString("Frame(4)"));
        QVERIFY(QTest::qWaitFor([&] { return !browser(z)->busy(); }));
        QCOMPARE(z.shownPage(), QString(sent ? "EndFam" : "Frame(3)"));
        QCOMPARE(z.label16() == RetryText, !sent);
        // Only the http row reaches the stub; the refused schemes never touch it.
        QCOMPARE(stub.targets.size(), sent ? 1 : 0);
    }

    void aRedirectMustStayOnTheWeb_data()
    {
        QTest::addColumn<QString>("location"); // %1: a file
        QTest::newRow("file") << "file://%1";
        QTest::newRow("ftp") << "ftp://127.0.0.1:1/thanks.html";
        QTest::newRow("data") << "data:text/html,thanks";
    }
    // Each row answers the first request with a 302 to a non-web scheme. That redirect is not
    // followed, and the transmission fails.
    void aRedirectMustStayOnTheWeb()
    {
        QFETCH(QString, location);
        QTemporaryFile file;
        QVERIFY(file.open());
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = 302;
        stub.location = location.replace("%1", file.fileName()).toLatin1();
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return !browser(z)->busy(); }));
        // Only the first request reaches the stub; nothing further is fetched from the redirect
        // target.
        QCOMPARE(stub.targets.size(), 1);
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QCOMPARE(z.label16(), RetryText);
    }

    void noAnswerWithinTheTimeLimitFails()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        // The stub records the request but never answers it, so only the deadline can end the
        // transfer.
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
        // After the time limit, Next is enabled again so the user can retry.
        QVERIFY(z.enabled("cmdNext"));
        QVERIFY(!deadline->isActive());
    }

    // Going back to change the report drops the request under way: it can
    // no longer end the wizard with what the user meant to change.
    void backAbortsTheRequestUnderWay()
    {
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.answer = false;
        Wizard z(stub.base());
        z.toConfirmation();
        const QString confirmation = z.label16();
        z.next();
        // The test waits until the stub is holding the request, so Back interrupts a request truly
        // in flight.
        QVERIFY(QTest::qWaitFor([&] { return stub.heldRequests() == 1; }));
        z.back();
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        // Unlike after a failure, Back sets pageIndex() to 3 to match the shown page.
        QCOMPARE(z.w.pageIndex(), 3);
        QVERIFY(!browser(z)->busy());
        // The earlier request, answered late, changes nothing.
        stub.release();
        QVERIFY(QTest::qWaitFor([&] { return stub.openConnections() == 0; }));
        // One more pass of the event loop, so any late signal from the dropped reply would already
        // have been handled before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QCOMPARE(z.label16(), confirmation);
        QVERIFY(z.enabled("cmdNext") && z.enabled("cmdBack"));

        // The changed report is the one that arrives.
        z.back();
        z.get<QPlainTextEdit>("txtFeedback")->setPlainText("changed my mind");
        stub.answer = true;
        // Two Nexts: Frame(2) to Frame(3), then the send.
        z.next();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        // Two requests reach the stub: the dropped one and the new one, and only the second holds
        // the changed text.
        QCOMPARE(stub.targets.size(), 2);
        QVERIFY(stub.decodedQuery(1).contains("Feedback:&nbsp;changed&nbsp;my&nbsp;mind"));
    }

    void quitAbortsTheRequestUnderWay_data()
    {
        // false closes the window through close() instead of clicking the Quit button.
        QTest::addColumn<bool>("button"); // false: the window's close
        QTest::newRow("Quit") << true;
        QTest::newRow("window close") << false;
    }
    void quitAbortsTheRequestUnderWay()
    {
        QFETCH(bool, button);
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.answer = false;
        Wizard z(stub.base());
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return stub.heldRequests() == 1; }));
        if (button)
            z.get<QPushButton>("cmdQuit")->click();
        else
            QVERIFY(z.w.close());
        QVERIFY(!z.w.isVisible());
        QVERIFY(!browser(z)->busy());
        // Quitting must also close the held connection, not only hide the window.
        QVERIFY(QTest::qWaitFor([&] { return stub.openConnections() == 0; }));
    }

    // A server that will not take an address that long says 414, or some
    // just close the connection: the user is told to shorten the report,
    // and by how much it went over.
    void tooLongForTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("closeLongerThan"); // the stub's limit on the request line; -1: none
        QTest::addColumn<int>("prose");           // characters of feedback
        QTest::addColumn<bool>("tooLong");
        // 414 counts as too long whatever the report's size, even with no feedback at all.
        QTest::newRow("414") << 414 << -1 << 3000 << true;
        QTest::newRow("414 on a short report") << 414 << -1 << 0 << true;
        // The stub closes any request line over 8190 characters; 3000 characters of feedback push
        // the line past that.
        QTest::newRow("closed on a long request line") << 200 << 8190 << 3000 << true;
        // A limit of 0 closes even the short report, and a close on a short request is not blamed
        // on length.
        QTest::newRow("closed on a short request") << 200 << 0 << 0 << false;
        // A general error status on a long request is not read as too long.
        QTest::newRow("an error status on a long request") << 500 << -1 << 3000 << false;
    }
    void tooLongForTheServer()
    {
        QFETCH(int, status);
        QFETCH(int, closeLongerThan);
        QFETCH(int, prose);
        QFETCH(bool, tooLong);
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.status = status;
        stub.closeLongerThan = closeLongerThan;
        Wizard z(stub.base());
        const QString sentence = "The lifeline sounds play twice when the question timer runs out early. ";
        QString feedback;
        // The sentence is repeated until the text is long enough, then cut to exactly prose
        // characters; prose 0 gives empty feedback.
        while (feedback.size() < prose)
            feedback += sentence;
        z.get<QPlainTextEdit>("txtFeedback")->setPlainText(feedback.left(prose));
        z.toConfirmation();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return !browser(z)->busy(); }));
        QCOMPARE(z.shownPage(), QString("Frame(3)"));
        QVERIFY(!stub.targets.isEmpty());
        if (prose > 0) // what the fixture is about: more than a common limit
            QVERIFY(stub.targets.first().size() > 8190);
        // The size in the message is that of the encoded request URL, rebuilt here from the base
        // address and reportText().
        const qsizetype bytes = requestUrl(stub.base(), z.w.reportText()).toEncoded().size();
        if (!tooLong) {
            QCOMPARE(z.label16(), RetryText);
            return;
        }
        QCOMPARE(z.label16(), transmitFailureText(TransmitFailure::TooLong, bytes));
        // With bytes 9420: 9420 / 1024 is about 9.199, written with one decimal as "9.2 KB" in the
        // user's locale.
        QVERIFY2(z.label16().contains(QLocale().toString(bytes / 1024.0, 'f', 1) + " KB"), qPrintable(z.label16()));
        QVERIFY(z.enabled("cmdNext") && z.enabled("cmdBack"));

        // Shortened, it goes through.
        stub.status = 200;
        // The first Back returns to Frame(3), the second to the feedback page.
        z.back();
        z.back();
        // A quarter of 3000 is 750 characters, which keeps the request line under the stub's 8190
        // limit.
        z.get<QPlainTextEdit>("txtFeedback")->setPlainText(feedback.left(prose / 4));
        z.next();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("why");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("text"); // %1: the size as the user's locale writes it
        // Other gives the plain retry text and ignores the size.
        QTest::newRow("other") << int(TransmitFailure::Other) << 9420 << RetryText;
        QTest::newRow("other, no size") << int(TransmitFailure::Other) << 0 << RetryText;
        const QString tooLong = "Your report is too long for the Kelderwick server: it takes %1 KB to send.  "
                                "Please shorten your bug report or feedback and press Next to try again.";
        // 9420 / 1024 rounds to 9.2 with one decimal.
        QTest::newRow("too long") << int(TransmitFailure::TooLong) << 9420 << tooLong.arg(QLocale().toString(9.2, 'f', 1));
        // 8192 is exactly 8 KB and is still written with one decimal, "8.0".
        QTest::newRow("8 KB") << int(TransmitFailure::TooLong) << 8192 << tooLong.arg(QLocale().toString(8.0, 'f', 1));
    }
    void failureTexts()
    {
        QFETCH(int, why);
        QFETCH(int, bytes);
        QFETCH(QString, text);
        QCOMPARE(transmitFailureText(TransmitFailure(why), bytes), text);
    }

    // A dropped request reports nothing; only the newest one counts.
    void aNewRequestReplacesTheOld()
    {
        // The transmitter is used alone, without a wizard. Its two signals are collected in lists.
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
        // The second navigate starts while the first request is still held by the slow stub.
        t.navigate(QUrl(quick.base() + "two"));
        QVERIFY(QTest::qWaitFor([&] { return !t.busy(); }));
        // Only the newer address completes, and the dropped one is reported neither as complete
        // nor as failed.
        QCOMPARE(complete, QList<QUrl>{QUrl(quick.base() + "two")});
        QVERIFY(failed.isEmpty());
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTransmit)
#include "tst_feedback_transmit.moc"
