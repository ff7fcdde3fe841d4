#include "quitwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace orv {
namespace {

class QuitOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            std::fprintf(stderr, "shown: %s\n", qPrintable(watched->objectName()));
            std::fflush(stderr);
            // Queued: the window finishes showing and the event loop, perhaps
            // not yet running, is the one that ends.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                      Qt::QueuedConnection);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

void quitWhenShown(QWidget *window)
{
    if (qEnvironmentVariable("ORVANTA_QUIT_WHEN_SHOWN") != QLatin1String("1"))
        return;
    window->installEventFilter(new QuitOnShow(window));
}

} // namespace orv
