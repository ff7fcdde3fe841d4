/*
 * Starts and stops a test's own Xvfb, and reads or sends what a window manager would on the
 * display named in DISPLAY. start walks display numbers from a per-process starting point. startOn
 * forks Xvfb, reads the number it reports through a pipe, and keeps it only once a client can
 * connect. stop ends and reaps the child. Each window helper opens and closes its own connection,
 * so DISPLAY must name a running server.
 */
#include "ownxserver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opens a connection only to learn whether the display answers, then closes it again.
bool takesClients(const char *name)
{
    Display *display = XOpenDisplay(name);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

bool OwnXServer::start(const char *screen)
{
    // The start point of 40 plus pid mod 400 spreads parallel tests apart: pid 1234 gives 40 + 34
    // = 74, so the numbers 74 through 123 are tried.
    for (int tries = 0, n = 40 + int(::getpid() % 400); tries < 50; ++tries, ++n) {
        if (startOn(n, screen))
            return true;
    }
    return false;
}

bool OwnXServer::startOn(int n, const char *screen)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const std::string display = ":" + std::to_string(n);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        // With -displayfd, Xvfb writes its display number to this descriptor once it accepts
        // clients; _exit(127) ends the child if Xvfb cannot be run.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen,
                 "-nolisten", "tcp", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[16] = {};
    // The parent's write end is closed first, so this read returns 0 instead of blocking if Xvfb
    // exits without naming a display; a failed fork skips the read.
    const ssize_t got = m_pid > 0 ? ::read(fds[0], buffer, sizeof buffer - 1) : -1;
    ::close(fds[0]);
    // A server that lost the number to another one may take the winner's
    // socket with it as it ends: only a display that answers counts.
    if (got > 0 && QByteArray(buffer, got).trimmed() == QByteArray::number(n) && takesClients(display.c_str())) {
        m_display = QByteArray::fromStdString(display);
        return true;
    }
    // Terminates and reaps a child that did start, so the next number begins with no server left
    // over.
    stop();
    return false;
}

void OwnXServer::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    // Setting -1 means no server, so a second stop or the destructor sends no signal.
    m_pid = -1;
}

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
    // With no event mask, XSendEvent delivers the message to the client that made the window.
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(display);
    return sent;
}

bool windowManagerRuns()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // Reads at most one window from the root's _NET_SUPPORTING_WM_CHECK; a missing property leaves
    // type None, so found is false.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success
                       && type == XA_WINDOW && items == 1;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found;
}

QList<long> windowValues(unsigned long window, const char *property)
{
    QList<long> values;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return values;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // Reads up to 64 items; Xlib returns format-32 data as an array of long, hence the cast, and
    // any other format gives an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, AnyPropertyType,
                           &type, &format, &items, &after, &data)
            == Success
        && format == 32) {
        const auto *longs = reinterpret_cast<const long *>(data);
        for (unsigned long i = 0; i < items; ++i)
            values << longs[i];
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return values;
}

QStringList windowAtoms(unsigned long window, const char *property)
{
    QStringList names;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return names;
    // windowValues opens a connection of its own; atoms are server-wide, so their names can be
    // read on this one.
    for (const long atom : windowValues(window, property)) {
        char *name = XGetAtomName(display, Atom(atom));
        if (name) {
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    XCloseDisplay(display);
    return names;
}
