// Kiosk mode on a stand-in for the main window: the controls it finds by name.
#include "kioskmode.h"
#include "kioskstandin.h"
#include "maptranslator.h"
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

class TestEditorKiosk : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from empty settings, so no earlier kiosk run is read back.
    void init() { SettingsStore().deleteAll(); }

    // Each row gives the boxes ticked in Set Password and the state that follows. With none
    // ticked, both covers show and the chooser hides ("QX-"). chkAllowEditing drops the question
    // set cover, chkAllowQuit drops the quit cover, and chkAllowChanges keeps the chooser. All
    // three together give "--C", the same as before starting.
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
        // A shown cover must come after the tab among the header's children, which is the stacking
        // order, so it is drawn on top.
        if (state.startsWith('Q')) // the cover lies over the tab
            QVERIFY(s.header->children().indexOf(s.qsetCover) > s.header->children().indexOf(s.qsetTab));

        // Ending takes the same password; state and caption then return to their starting values.
        ModalScript end;
        end.then(enterPassword("kiosk"));
        s.start->click();
        QVERIFY(end.done());
        QCOMPARE(s.state(), QString("--C"));
        QCOMPARE(s.start->text(), QString("&Start Kiosk Mode"));
    }

    // The button's caption follows the language; starting and ending go by
    // the kiosk's own state, whatever the caption says.
    void translatedCaption()
    {
        // Both captions have a mapped translation, so the button text shows which one the kiosk
        // chose.
        MapTranslator german({{"&Start Kiosk Mode", "Kiosk-Modus &starten"}, {"&End Kiosk Mode", "Kiosk-Modus &beenden"}});
        StandIn s;
        KioskMode kiosk(&s.window);
        // Two rounds show that a second start works after an end, and that ending goes by the
        // kiosk's state even though the caption is translated.
        for (int round = 0; round < 2; ++round) {
            ModalScript script;
            script.then(setPassword("kiosk", "kiosk", {}));
            s.start->click();
            QVERIFY(script.done());
            QVERIFY(kiosk.active());
            QCOMPARE(s.state(), QString("QX-"));
            QCOMPARE(s.start->text(), QString("Kiosk-Modus &beenden"));
            ModalScript end;
            end.then(enterPassword("kiosk"));
            s.start->click();
            QVERIFY(end.done());
            QVERIFY(!kiosk.active());
            QCOMPARE(s.state(), QString("--C"));
            QCOMPARE(s.start->text(), QString("Kiosk-Modus &starten"));
        }
    }

    void programsOwnCloseWhileQuitLocked()
    {
        StandIn s;
        KioskMode kiosk(&s.window);
        ModalScript script;
        script.then(setPassword("k", "k", {}));
        s.start->click();
        QVERIFY(script.done());
        // The program's own close goes through even though quitting was not allowed.
        QVERIFY(s.window.close());
        QVERIFY(!s.window.isVisible());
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
            // Closable means the close button hint is set, or no custom hints are given, in which
            // case the window keeps its default decorations.
            closable = w->windowFlags().testFlag(Qt::WindowCloseButtonHint) || !w->windowFlags().testFlag(Qt::CustomizeWindowHint);
            for (QCheckBox *c : w->findChildren<QCheckBox *>())
                if (c->isChecked())
                    checked << c->objectName();
            // Escape rejects the dialog, which counts as a cancel.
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
            // The mismatch message box opens from inside the outer step, so an inner script
            // answers it. Its title is recorded, and its texts are copied into the outer script
            // for the comparison after the click.
            inner.then([&](QWidget *box) {
                title = box->windowTitle();
                inner.press(QMessageBox::Ok)(box);
            });
            setPassword("one", "two", {})(w);
            script.seenTexts = inner.seenTexts;
            stillOpen = w->isVisible();
            // After a mismatch, focus returns to the first password box.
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
        // Empty boxes are accepted at the start; the last part of the test ends kiosk mode with an
        // empty password.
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
            // Cancel after a wrong password leaves kiosk mode on, as the state and caption checks
            // below show.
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
        // Opens user-scope INI settings for Orvanta/Orvanta and checks that no stored value
        // contains any part of the password.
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
        // A window with none of the named children still builds a KioskMode; it only reports that
        // it is not connected.
        KioskMode kiosk(&bare);
        QVERIFY(!kiosk.connected());
    }
};

QTEST_MAIN(TestEditorKiosk)
#include "tst_editor_kiosk.moc"
