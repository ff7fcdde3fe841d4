// Kiosk mode against a close that really comes from outside: on an X server
// of its own, the WM_DELETE_WINDOW message a window manager sends for
// Alt+F4 or the title bar's close button.
#include "kioskmode.h"
#include "kioskstandin.h"
#include "ownxserver.h"
#include "settingsstore.h"

#include <QApplication>
#include <QtTest>

using namespace orv;

namespace {

struct CloseCounter : QObject
{
    int closes = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

} // namespace

class TestEditorKioskClose : public QObject
{
    Q_OBJECT
private slots:
    void init() { SettingsStore().deleteAll(); }

    void windowManagerClose_data()
    {
        QTest::addColumn<QStringList>("allow");
        QTest::addColumn<bool>("closes");
        QTest::newRow("quit locked") << QStringList{"chkAllowEditing", "chkAllowChanges"} << false;
        QTest::newRow("quit allowed") << QStringList{"chkAllowQuit"} << true;
    }
    void windowManagerClose()
    {
        QFETCH(QStringList, allow);
        QFETCH(bool, closes);
        StandIn s;
        KioskMode kiosk(&s.window);
        CloseCounter counter; // installed last, so it sees every close first
        s.window.installEventFilter(&counter);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        ModalScript script;
        script.then(setPassword("k", "k", allow));
        s.start->click();
        QVERIFY(script.done());

        QVERIFY(sendDeleteWindow(s.window.winId()));
        QTRY_COMPARE(counter.closes, 1);
        QCOMPARE(s.window.isVisible(), !closes);
        if (closes)
            return;
        // Once kiosk mode ends, the window manager's close works again.
        ModalScript end;
        end.then(enterPassword("k"));
        s.start->click();
        QVERIFY(end.done());
        QVERIFY(sendDeleteWindow(s.window.winId()));
        QTRY_COMPARE(counter.closes, 2);
        QVERIFY(!s.window.isVisible());
    }
};

int main(int argc, char **argv) { return execOnOwnXServer<TestEditorKioskClose>(argc, argv); }

#include "tst_editor_kioskclose.moc"
