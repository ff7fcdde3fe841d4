#pragma once
// An X server of a test's own, started before the application object (Qt
// connects to the display as the application is made), with what a window
// manager does to the windows on it. Link ownxserver.cpp and X11.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

class OwnXServer
{
public:
    ~OwnXServer() { stop(); }
    // An Xvfb on a free display number; it names its display once it takes
    // clients, and a number another test's server took is passed over.
    bool start();
    void stop();
    const QByteArray &display() const { return m_display; }

private:
    bool startOn(int n);
    pid_t m_pid = -1;
    QByteArray m_display;
};

// Asks a window to close as a window manager does for Alt+F4 or the title
// bar's close button: the WM_DELETE_WINDOW message.
bool sendDeleteWindow(unsigned long window);
// A window manager has taken the display (it names itself on the root window).
bool windowManagerRuns();
