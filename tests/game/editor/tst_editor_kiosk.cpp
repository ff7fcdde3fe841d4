// Kiosk mode on a stand-in for the main window: the controls it finds by name.
#include "kioskmode.h"
#include "modalscript.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace orv;

namespace {

struct StandIn
{
    QWidget window;
    QWidget *header = new QWidget(&window);
    QWidget *qsetTab = new QWidget(header);
    QWidget *qsetCover = new QWidget(header);
    QWidget *quitCover = new QWidget(header);
    QWidget *options = new QWidget(&window);
    QLabel *chooserLabel = new QLabel(QStringLiteral("Question Set:"), options);
    QComboBox *chooser = new QComboBox(options);
    QPushButton *start = new QPushButton(QStringLiteral("&Start Kiosk Mode"), options);

    StandIn()
    {
        header->setObjectName("famHeader");
        qsetTab->setObjectName("topQSetSel");
        qsetCover->setObjectName("topQsetBlot");
        quitCover->setObjectName("topQuitBlot");
        qsetCover->lower();
        qsetCover->hide();
        quitCover->hide();
        options->setObjectName("famOpt");
        chooserLabel->setObjectName("Label44");
        chooser->setObjectName("qsetalt");
        start->setObjectName("startKiosk");
        window.show();
    }
    // Which of the kiosk's controls show: covers Q(uestion set), X (quit), C(hooser).
    QString state() const
    {
        QString s;
        s += qsetCover->isVisible() ? 'Q' : '-';
        s += quitCover->isVisible() ? 'X' : '-';
        s += chooserLabel->isVisible() && chooser->isVisible() ? 'C' : '-';
        return s;
    }
};

// Fills frmSetPassword and presses OK.
ModalScript::Step setPassword(const QString &password, const QString &confirm, QStringList allow)
{
    return [=](QWidget *w) {
        w->findChild<QLineEdit *>("txtPassword")->setText(password);
        w->findChild<QLineEdit *>("txtConfirm")->setText(confirm);
        for (const QString &name : allow)
            w->findChild<QCheckBox *>(name)->setChecked(true);
        w->findChild<QPushButton *>("cmdOK")->click();
    };
}

ModalScript::Step enterPassword(const QString &password)
{
    return [=](QWidget *w) {
        w->findChild<QLineEdit *>("txtPassword")->setText(password);
        w->findChild<QPushButton *>("cmdOK")->click();
    };
}

} // namespace

class TestEditorKiosk : public QObject
{
    Q_OBJECT
private slots:
    void init() { SettingsStore().deleteAll(); }

    void permissions_data()
    {
        QTest::addColumn<QStringList>("allow");
        QTest::addColumn<QString>("state");
        QTest::newRow("nothing") << QStringList{} << "QX-";
        QTest::newRow("editing") << QStringList{"chkAllowEditing"} << "-X-";
        QTest::newRow("quit") << QStringList{"chkAllowQuit"} << "Q--";
        QTest::newRow("changes") << QStringList{"chkAllowChanges"} << "QXC";
        QTest::newRow("all") << QStringList{"chkAllowChanges", "chkAllowQuit", "chkAllowEditing"} << "--C";
    }
    void permissions()
    {
        QFETCH(QStringList, allow);
        QFETCH(QString, state);
        StandIn s;
        KioskMode kiosk(&s.window);
        QVERIFY(kiosk.connected());
        QCOMPARE(s.state(), QString("--C"));
        ModalScript script;
        script.then(setPassword("kiosk", "kiosk", allow));
        s.start->click();
        QVERIFY(script.done());
        QCOMPARE(s.state(), state);
        QCOMPARE(s.start->text(), QString("&End Kiosk Mode"));
        if (state.startsWith('Q')) // the cover lies over the tab
            QVERIFY(s.header->children().indexOf(s.qsetCover) > s.header->children().indexOf(s.qsetTab));

        ModalScript end;
        end.then(enterPassword("kiosk"));
        s.start->click();
        QVERIFY(end.done());
        QCOMPARE(s.state(), QString("--C"));
        QCOMPARE(s.start->text(), QString("&Start Kiosk Mode"));
    }

    void setPasswordDialogAsItOpens()
    {
        StandIn s;
        KioskMode kiosk(&s.window);
        ModalScript script;
        QString caption;
        QStringList checked;
        bool closable = false;
        script.then([&](QWidget *w) {
            caption = w->windowTitle();
            closable = w->windowFlags().testFlag(Qt::WindowCloseButtonHint) || !w->windowFlags().testFlag(Qt::CustomizeWindowHint);
            for (QCheckBox *c : w->findChildren<QCheckBox *>())
                if (c->isChecked())
                    checked << c->objectName();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        s.start->click();
        QVERIFY(script.done());
        QCOMPARE(caption, QString("Set Password"));
        QVERIFY(checked.isEmpty());
        QVERIFY(closable);
        // Cancelled: kiosk mode stays off.
        QVERIFY(!kiosk.lock().active());
        QCOMPARE(s.start->text(), QString("&Start Kiosk Mode"));
    }

    void mismatchKeepsDialogOpen()
    {
        StandIn s;
        KioskMode kiosk(&s.window);
        ModalScript script;
        QString title, focused;
        bool stillOpen = false;
        script.then([&](QWidget *w) {
            ModalScript inner;
            inner.then([&](QWidget *box) {
                title = box->windowTitle();
                inner.press(QMessageBox::Ok)(box);
            });
            setPassword("one", "two", {})(w);
            script.seenTexts = inner.seenTexts;
            stillOpen = w->isVisible();
            focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            // Typed the same now: accepted.
            setPassword("two", "two", {})(w);
        });
        s.start->click();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Please ensure that each password is typed exactly the same."});
        QCOMPARE(title, QString("Orvanta"));
        QVERIFY(stillOpen);
        QCOMPARE(focused, QString("txtPassword"));
        QVERIFY(kiosk.lock().active());
    }

    void wrongPasswordKeepsKiosk()
    {
        StandIn s;
        KioskMode kiosk(&s.window);
        ModalScript script;
        script.then(setPassword("", "", {}));
        s.start->click();
        QVERIFY(script.done());
        QCOMPARE(s.state(), QString("QX-"));

        ModalScript end;
        QString name, caption, title;
        bool stillOpen = false;
        end.then([&](QWidget *w) {
            name = w->objectName();
            caption = w->windowTitle();
            ModalScript inner;
            inner.then([&](QWidget *box) {
                title = box->windowTitle();
                inner.press(QMessageBox::Ok)(box);
            });
            enterPassword("guess")(w);
            end.seenTexts = inner.seenTexts;
            stillOpen = w->isVisible();
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
        s.start->click();
        QVERIFY(end.done());
        QCOMPARE(name, QString("frmEnterPass"));
        QCOMPARE(caption, QString("Enter Password"));
        QCOMPARE(end.seenTexts, QStringList{"Invalid Password"});
        QCOMPARE(title, QString("Orvanta Fail"));
        QVERIFY(stillOpen);
        QCOMPARE(s.state(), QString("QX-"));
        QCOMPARE(s.start->text(), QString("&End Kiosk Mode"));

        // Started with empty boxes: ended with an empty password.
        ModalScript empty;
        empty.then(enterPassword(""));
        s.start->click();
        QVERIFY(empty.done());
        QCOMPARE(s.state(), QString("--C"));
    }

    void passwordNeverStored()
    {
        StandIn s;
        KioskMode kiosk(&s.window);
        ModalScript script;
        script.then(setPassword("hush-hush", "hush-hush", {}));
        s.start->click();
        QVERIFY(script.done());
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta");
        for (const QString &key : settings.allKeys())
            QVERIFY(!settings.value(key).toString().contains("hush"));
        // A new run knows nothing of it.
        StandIn next;
        KioskMode fresh(&next.window);
        QVERIFY(!fresh.lock().active());
        QCOMPARE(next.state(), QString("--C"));
    }

    void missingControlsAreLeftOut()
    {
        QWidget bare;
        KioskMode kiosk(&bare);
        QVERIFY(!kiosk.connected());
    }
};

QTEST_MAIN(TestEditorKiosk)
#include "tst_editor_kiosk.moc"
