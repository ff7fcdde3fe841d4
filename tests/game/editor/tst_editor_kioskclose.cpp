// Kiosk mode against a close that really comes from outside: on an X server
// of its own, the WM_DELETE_WINDOW message a window manager sends for
// Alt+F4 or the title bar's close button.
#include "kioskmode.h"
#include "kioskstandin.h"
#include "settingsstore.h"

#include <QApplication>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

// Asks the window to close as a window manager does; defined below, away
// from Xlib's macros, as is the check that a display takes clients.
bool sendDeleteWindow(unsigned long window);
bool takesClients(const QByteArray &display);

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

namespace {

// An Xvfb for this test alone. It names its display once it takes clients;
// when another test's server took the number, the next one is tried.
class OwnXServer
{
public:
    bool start()
    {
        for (int tries = 0, n = 40 + int(::getpid() % 400); tries < 50; ++tries, ++n) {
            if (startOn(n))
                return true;
        }
        return false;
    }
    bool startOn(int n)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        const std::string display = ":" + std::to_string(n);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buffer[16] = {};
        const ssize_t got = m_pid > 0 ? ::read(fds[0], buffer, sizeof buffer - 1) : -1;
        ::close(fds[0]);
        // A server that lost the number to another one may take the
        // winner's socket with it as it ends: only a display that answers counts.
        if (got > 0 && QByteArray(buffer, got).trimmed() == QByteArray::number(n)
            && takesClients(QByteArray::fromStdString(display))) {
            m_display = QByteArray::fromStdString(display);
            return true;
        }
        stop();
        return false;
    }
    void stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }
    ~OwnXServer() { stop(); }
    const QByteArray &display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};

} // namespace

int main(int argc, char **argv)
{
    OwnXServer x;
    if (!x.start()) {
        fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("DISPLAY", x.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestEditorKioskClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_kioskclose.moc"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool sendDeleteWindow(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(display);
    return sent;
}

bool takesClients(const QByteArray &name)
{
    Display *display = XOpenDisplay(name.constData());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace
