#pragma once
// An X server of a test's own, started before the application object (Qt
// connects to the display as the application is made), with what a window
// manager does to the windows on it. Link ownxserver.cpp and X11.
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>

#include <sys/types.h>

class OwnXServer
{
public:
    ~OwnXServer() { stop(); }
    // An Xvfb on a free display number; it names its display once it takes
    // clients, and a number another test's server took is passed over.
    bool start(const char *screen = "1024x768x24");
    void stop();
    const QByteArray &display() const { return m_display; }

private:
    bool startOn(int n, const char *screen);
    pid_t m_pid = -1;
    QByteArray m_display;
};

// Asks a window to close as a window manager does for Alt+F4 or the title
// bar's close button: the WM_DELETE_WINDOW message.
bool sendDeleteWindow(unsigned long window);
// A window manager has taken the display (it names itself on the root window).
bool windowManagerRuns();
// The 32-bit values of a window's property, and the atoms a property lists
// ("_NET_WM_STATE") by name.
QList<long> windowValues(unsigned long window, const char *property);
QStringList windowAtoms(unsigned long window, const char *property);

// main() of a test that runs on an X server of its own: the server first,
// then the application on it, then the test object.
template<typename Test>
int execOnOwnXServer(int argc, char **argv)
{
    OwnXServer x;
    if (!x.start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("DISPLAY", x.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
