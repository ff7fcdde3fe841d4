/*
 * Checks the wizard's pages, widgets, fonts and first-page rules, plus the paths that end with a
 * request to a local HttpStub. Wizard wraps the window and reports the visible page by object
 * name, Frame(0) to Frame(3) or EndFam. ModalScript answers each modal dialog in the order its
 * steps were queued, so one press of Next can pass through message boxes, the agreement and the
 * privacy statement. Fonts are registered once before any test runs, and stored settings are
 * cleared before each one.
 */
#include "agreementdialog.h"
#include "feedbacktestkit.h"
#include "fonts.h"
#include "httpstub.h"
#include "maptranslator.h"
#include "modalscript.h"
#include "privacystatement.h"
#include "transmitter.h"

#include <QFontInfo>
#include <QRegularExpression>

using namespace orv;

class TestWizard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerFonts(); }
    void init() { SettingsStore().deleteAll(); }

    // Pins the first page's fixed look: title, object names, button texts, pixel size and
    // geometry, and colours.
    void startsOnTheFirstPage()
    {
        Wizard z;
        QCOMPARE(z.w.windowTitle(), QString("Beta Feedback/Bug Report Form"));
        QCOMPARE(z.w.objectName(), QString("frmMain"));
        QCOMPARE(z.shownPage(), QString("Frame(0)"));
        QCOMPARE(z.w.pageIndex(), 0);
        QCOMPARE(z.w.agreementState(), QString("!!Bypassed!!"));
        QCOMPARE(z.get<QComboBox>("resAboutBox")->currentText(), QString("Choose..."));
        // Three entries: the "Choose..." placeholder and the two answers "Yes" and "No" that other
        // tests pick.
        QCOMPARE(z.get<QComboBox>("resAboutBox")->count(), 3);
        QVERIFY(!z.get<QComboBox>("resAboutBox")->isEditable());
        QCOMPARE(z.get<QLineEdit>("txtName")->maxLength(), 100);
        // Focus starts in the name field, so the user can type at once.
        QCOMPARE(z.w.focusWidget(), z.get("txtName"));
        QCOMPARE(z.get<QLabel>("lblStats")->text(), QString("Configuring socket..."));
        QCOMPARE(z.get<QPushButton>("cmdBack")->text(), QString("< &Back"));
        QCOMPARE(z.get<QPushButton>("cmdNext")->text(), QString("&Next >"));
        QCOMPARE(z.get<QPushButton>("cmdQuit")->text(), QString("&Quit"));
        QVERIFY(!z.enabled("cmdBack"));
        QVERIFY(z.enabled("cmdNext"));
        QCOMPARE(z.w.size(), QSize(366, 284));
        QCOMPARE(z.get("Frame(2)")->geometry().topLeft(), QPoint(16, 48));
        QCOMPARE(z.get("txtBugs")->geometry(), QRect(24, 56, 305, 137));
        // The window background is black, and this label is drawn in orange, 255,128,0.
        QCOMPARE(z.w.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(z.get<QLabel>("Label2")->palette().color(QPalette::WindowText), QColor(255, 128, 0));
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Each row gives a label's visible text, its pixel size, and whether it is bold or italic.
        QTest::newRow("caption") << "User Information" << 21 << false << false;
        QTest::newRow("version") << "Orvanta 2 Beta 2" << 11 << true << false;
        QTest::newRow("name") << "Name:" << 11 << true << false;
        QTest::newRow("company") << "Company:" << 11 << false << false;
        QTest::newRow("publish") << "Publish name under the Orvanta About Box:" << 9 << true << false;
        QTest::newRow("thanks") << "Thank You!" << 15 << true << false;
        QTest::newRow("transmitting") << "Transmitting Data, please wait..." << 15 << true << false;
        QTest::newRow("status") << "Status:" << 11 << true << false;
        QTest::newRow("confirmation") << "Press next to transmit the data collected to Kelderwick.  An internet "
                                         "connection is required to continue." << 11 << false << true;
    }
    void fonts()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        Wizard z;
        const QList<QLabel *> labels = z.w.findChildren<QLabel *>();
        // As shown: an underlined letter's "&" is no character of the text.
        const auto shown = [](QString t) { return t.remove(QRegularExpression("&(?=[^&])")); };
        auto it = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return shown(l->text()) == text; });
        QVERIFY2(it != labels.end(), qPrintable(text));
        const QFont f = (*it)->font();
        // QFontInfo reports the font actually resolved, so the family must really be available,
        // not only requested.
        QCOMPARE(QFontInfo(f).family(), QString("DejaVu Sans"));
        QCOMPARE(QFontInfo(f).pixelSize(), pixels);
        QCOMPARE(f.bold(), bold);
        QCOMPARE(f.italic(), italic);
    }

    void pagesAndButtons_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        // N: Next, B: Back; the first page is answered "No".
        QTest::newRow("start") << "" << "Frame(0)" << 0 << false << true;
        QTest::newRow("bug report") << "N" << "Frame(1)" << 1 << true << true;
        QTest::newRow("back from the bug report") << "NB" << "Frame(0)" << 0 << false << true;
        QTest::newRow("feedback") << "NN" << "Frame(2)" << 2 << true << true;
        QTest::newRow("confirmation") << "NNN" << "Frame(3)" << 3 << true << true;
        QTest::newRow("back from the confirmation") << "NNNB" << "Frame(2)" << 2 << true << true;
        QTest::newRow("back to the start") << "NNNBBB" << "Frame(0)" << 0 << false << true;
        // Back on the first page changes nothing and leaves Back disabled.
        QTest::newRow("back on the first page") << "BB" << "Frame(0)" << 0 << false << true;
        QTest::newRow("there and back again") << "NNBN" << "Frame(2)" << 2 << true << true;
    }
    void pagesAndButtons()
    {
        QFETCH(QString, steps);
        QFETCH(QString, page);
        QFETCH(int, index);
        QFETCH(bool, back);
        QFETCH(bool, next);
        Wizard z;
        z.type("txtName", "Ann");
        z.type("txtEmail", "ann@example.org");
        // Choosing "No" keeps the agreement dialog from opening, so Next moves straight on.
        z.choose("No");
        for (QChar step : steps)
            step == 'N' ? z.next() : z.w.back(); // Back straight, so a disabled one cannot hide a fault
        QCOMPARE(z.shownPage(), page);
        QCOMPARE(z.w.pageIndex(), index);
        QCOMPARE(z.enabled("cmdBack"), back);
        QCOMPARE(z.enabled("cmdNext"), next);
        QVERIFY(z.enabled("cmdQuit"));
    }

    void firstPageChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The checks run in order, name, then e-mail, then choice, and only the first missing one
        // is reported.
        QTest::newRow("nothing") << "" << "" << "Choose..." << "Please enter your name" << "txtName";
        QTest::newRow("no name") << "" << "a@b.example" << "No" << "Please enter your name" << "txtName";
        QTest::newRow("no e-mail") << "Ann" << "" << "Yes" << "Please enter your e-mail address" << "txtEmail";
        QTest::newRow("no choice") << "Ann" << "a@b.example" << "Choose..."
                                   << "Please choose your About Box publishing status" << "resAboutBox";
    }
    void firstPageChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, choice);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Wizard z;
        z.type("txtName", name);
        z.type("txtEmail", email);
        z.choose(choice);
        // Focus is moved elsewhere first, so the focus check afterwards shows the wizard moved it
        // to the offending field.
        z.get("txtCompany")->setFocus();
        ModalScript script;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The only dialog expected is a warning box; its title and icon are recorded before Ok is
        // pressed.
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            script.press(QMessageBox::Ok)(w);
        });
        z.next();
        // done() is true only when every queued step has run.
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{message});
        QCOMPARE(title, QString("Orvanta Feedback"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(z.shownPage(), QString("Frame(0)"));
        QCOMPARE(z.w.pageIndex(), 0);
        QCOMPARE(z.w.focusWidget(), z.get(focus));
        QVERIFY(!z.enabled("cmdBack"));
    }

    void agreement_data()
    {
        QTest::addColumn<QString>("answers"); // A: Agree, D: Disagree, E: Escape
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("state");
        QTest::newRow("agree") << "A" << "Frame(1)" << "True";
        QTest::newRow("disagree") << "D" << "Frame(0)" << "False";
        // Escape counts as refusing, the same as Disagree.
        QTest::newRow("escape refuses") << "E" << "Frame(0)" << "False";
    }
    void agreement()
    {
        QFETCH(QString, answers);
        QFETCH(QString, page);
        QFETCH(QString, state);
        Wizard z;
        z.type("txtName", "Ann");
        z.type("txtEmail", "a@b.example");
        z.choose("Yes");
        ModalScript script;
        QString caption;
        script.then([&](QWidget *w) {
            caption = w->windowTitle();
            QCOMPARE(w->objectName(), QString("frmLic"));
            // The agreement has no close button, so its two buttons and Escape are the only ways
            // out.
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            if (answers == "A")
                w->findChild<QPushButton *>("cmdAgree")->click();
            else if (answers == "D")
                w->findChild<QPushButton *>("cmdDisagree")->click();
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        z.next();
        QVERIFY(script.done());
        QCOMPARE(caption, QString("Agreement"));
        QCOMPARE(z.shownPage(), page);
        QCOMPARE(z.w.agreementState(), state);
        // Back is enabled only when agreeing moved the wizard on to Frame(1).
        QCOMPARE(z.enabled("cmdBack"), page == "Frame(1)");
        QVERIFY(z.enabled("cmdNext"));
    }

    void privacyPolicyFromTheAgreement()
    {
        Wizard z;
        z.type("txtName", "Ann");
        z.type("txtEmail", "a@b.example");
        z.choose("Yes");
        ModalScript script;
        QString statement, caption;
        // Three dialogs in turn: clicking the privacy label opens the statement, its OK returns to
        // the agreement, and then Agree is pressed.
        script.then([](QWidget *lic) { QTest::mouseClick(lic->findChild<QLabel *>("lblPrivacy"), Qt::LeftButton); });
        script.then([&](QWidget *pric) {
            QCOMPARE(pric->objectName(), QString("frmPric"));
            caption = pric->windowTitle();
            auto *box = pric->findChild<QPlainTextEdit *>();
            QVERIFY(box && box->isReadOnly());
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            statement = box->toPlainText();
            pric->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then([](QWidget *lic) {
            QCOMPARE(lic->objectName(), QString("frmLic"));
            lic->findChild<QPushButton *>("cmdAgree")->click();
        });
        z.next();
        QVERIFY(script.done());
        QCOMPARE(caption, QString("Privacy Statement"));
        // The statement uses CRLF line breaks, while the text box holds LF only, so these are made
        // equal before comparing.
        QCOMPARE(statement, privacyStatement().replace("\r\n", "\n"));
        QCOMPARE(z.shownPage(), QString("Frame(1)"));
        QCOMPARE(z.w.agreementState(), QString("True"));
    }

    // The privacy statement says on which page Next sends the report; Next
    // on every page before it sends nothing.
    void theStatementNamesThePageThatSends()
    {
        const QRegularExpressionMatch named =
            QRegularExpression("nothing until you press Next on the \"([^\"]+)\" page\\.")
                .match(privacyStatement().replace("\r\n", " "));
        QVERIFY2(named.hasMatch(), qPrintable(privacyStatement()));
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        z.type("txtName", "Ann");
        z.type("txtEmail", "a@b.example");
        z.choose("No");
        auto *browser = z.get<ReportTransmitter>("WebBrowser1");
        // Only Frame(3) carries a label with the named title, and only Next on that page leaves
        // the transmitter busy.
        for (int page = 0; page <= 3; ++page) {
            const QString frame = QString("Frame(%1)").arg(page);
            QCOMPARE(z.shownPage(), frame);
            const QList<QLabel *> labels = z.get(frame)->findChildren<QLabel *>();
            const bool titled = std::any_of(labels.begin(), labels.end(),
                                            [&](QLabel *l) { return l->text() == named.captured(1); });
            QCOMPARE(titled, page == 3);
            z.next();
            QCOMPARE(browser->busy(), page == 3);
        }
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 1);
    }

    // What the endpoint reads as the agreement after each way through the first page.
    void agreementInTheReport_data()
    {
        // For example, "YDYA" means choose Yes, Disagree, choose Yes again, then Agree.
        QTest::addColumn<QString>("answers"); // Y/N: the choice and Next; A/D: the agreement's buttons
        QTest::addColumn<QString>("publish");
        QTest::addColumn<QString>("state");
        QTest::newRow("no, never asked") << "N" << "No" << "!!Bypassed!!";
        QTest::newRow("yes, agreed") << "YA" << "Yes" << "True";
        QTest::newRow("yes, refused, then no") << "YDN" << "No" << "False";
        QTest::newRow("refused, then agreed") << "YDYA" << "Yes" << "True";
    }
    void agreementInTheReport()
    {
        QFETCH(QString, answers);
        QFETCH(QString, publish);
        QFETCH(QString, state);
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        z.type("txtName", "Ann");
        z.type("txtEmail", "a@b.example");
        for (int i = 0; i < answers.size(); ++i) {
            const QChar a = answers.at(i);
            // A or D letters are not steps of their own; each answers the agreement opened by the
            // Y just before it.
            if (a == 'A' || a == 'D')
                continue;
            // One script per dialog: each agreement may open at the same address.
            ModalScript script;
            // The test looks one letter ahead to queue the button for the dialog this Next opens.
            if (i + 1 < answers.size() && (answers.at(i + 1) == 'A' || answers.at(i + 1) == 'D')) {
                const char *button = answers.at(i + 1) == 'A' ? "cmdAgree" : "cmdDisagree";
                script.then([button](QWidget *lic) { lic->findChild<QPushButton *>(button)->click(); });
            }
            z.choose(a == 'Y' ? "Yes" : "No");
            z.next();
            QVERIFY(script.done());
        }
        // Every row ends on Frame(1); three more Nexts reach the confirmation page and send.
        QCOMPARE(z.shownPage(), QString("Frame(1)"));
        z.next();
        z.next();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 1);
        const QString report = stub.decodedQuery(0);
        // The report keeps the last choice and the last agreement answer: refusing and then
        // choosing No still reports "False".
        QVERIFY2(report.contains("<BR>Publish:&nbsp;" + publish + "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;" + state
                                 + "<BR><BR>Feedback:&nbsp;"),
                 qPrintable(report));
    }

    // Translated, the About Box choice still counts by its place, and the
    // report still says "Yes" or "No" in English for the receiving script.
    void translatedChoice()
    {
        MapTranslator german({{"Choose...", "Wählen..."}, {"Yes", "Ja"}, {"No", "Nein"}});
        HttpStub stub;
        QVERIFY(stub.listen());
        Wizard z(stub.base());
        z.type("txtName", "Ann");
        z.type("txtEmail", "a@b.example");
        // Through the translator, the placeholder is shown in German.
        QCOMPARE(z.get<QComboBox>("resAboutBox")->currentText(), QString("Wählen..."));
        ModalScript refused;
        // The translated placeholder still counts as no choice, and Next is refused with the
        // English message text.
        refused.then(refused.press(QMessageBox::Ok));
        z.next();
        QVERIFY(refused.done());
        QCOMPARE(refused.seenTexts, QStringList{"Please choose your About Box publishing status"});
        QCOMPARE(z.shownPage(), QString("Frame(0)"));

        // The choice is made by its translated text, and the report still reads "No" in English,
        // as checked below.
        z.choose("Nein");
        z.next();
        QCOMPARE(z.shownPage(), QString("Frame(1)"));
        z.next();
        z.next();
        z.next();
        QVERIFY(QTest::qWaitFor([&] { return z.shownPage() == "EndFam"; }));
        QCOMPARE(stub.targets.size(), 1);
        const QString report = stub.decodedQuery(0);
        QVERIFY2(report.contains("<BR>Publish:&nbsp;No<BR>"), qPrintable(report));
    }
};

QTEST_MAIN(TestWizard)
#include "tst_feedback_wizard.moc"
