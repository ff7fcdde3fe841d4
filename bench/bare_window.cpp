// The floor of the stack for the start-up benchmark: a bare Qt Widgets
// window of the game's size that shows, prints the monotonic clock once it
// is on the screen and quits, the way Orvgame does under
// ORVANTA_QUIT_WHEN_SHOWN=1.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long clockNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class ShownReport : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && w->isExposed()) {
            w->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::printf("shown %lld\n", clockNs(CLOCK_MONOTONIC));
                std::printf("cpu %lld\n", clockNs(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

void traceMain()
{
    if (const char *v = std::getenv("ORVANTA_TRACE"); v && v[0] == '1') {
        std::printf("trace main %lld\n", clockNs(CLOCK_MONOTONIC));
        std::fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    traceMain();
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.resize(800, 600);
    ShownReport report;
    w.winId();
    w.windowHandle()->installEventFilter(&report);
    w.showFullScreen();
    return app.exec();
}
