/*
 * Carries SIGINT and SIGTERM to the event loop through a self-pipe. The handler writes the signal
 * number as one byte, and a socket notifier on the read end calls readSignal, which runs the
 * action and then the after-action. The pipe and the saved dispositions are process-wide, so only
 * one instance installs at a time.
 */
#include "signalrestore.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orv {
namespace {

int g_pipe[2] = {-1, -1};
struct sigaction g_previous[2];
constexpr int Signals[2] = {SIGINT, SIGTERM};

void onSignal(int sig)
{
    // write may change errno, and the interrupted code could be about to read it.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &b, 1);
    errno = saved;
}

} // namespace

SignalRestore::SignalRestore(std::function<void()> action, QObject *parent)
    : QObject(parent), m_action(std::move(action)), m_after([](int sig) {
          std::signal(sig, SIG_DFL);
          std::raise(sig);
      })
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // one at a time
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &sa, &g_previous[i]);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalRestore::readSignal);
}

SignalRestore::~SignalRestore()
{
    // An uninstalled instance must leave the globals of the installed one alone.
    if (!m_notifier)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    // Marks the pipe as free so that a later instance can install.
    g_pipe[0] = g_pipe[1] = -1;
}

void SignalRestore::readSignal()
{
    unsigned char b = 0;
    if (::read(g_pipe[0], &b, 1) != 1)
        return;
    m_action();
    m_after(b);
}

} // namespace orv
