#include "messagebox.h"

#include <QEvent>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orv {
namespace {
QString &titleStore()
{
    static QString t = QStringLiteral("Orvanta 2001");
    return t;
}
} // namespace

void setDefaultBoxTitle(const QString &title) { titleStore() = title; }
QString defaultBoxTitle() { return titleStore(); }

QMessageBox::StandardButton showMessage(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title.isEmpty() ? defaultBoxTitle() : title, text, buttons, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // Over the owner as it shows, scaled or not; over the screen before the
    // owner is up (a box during loading stands over the splash).
    centreOnFirstShow(&box, owner ? owner->window() : nullptr);
    return QMessageBox::StandardButton(box.exec());
}

namespace {

// A message box takes its final size in its own show event, after this
// filter has seen the event: the window is centred again on each resize
// until the show has run its course.
class CentreOnce : public QObject
{
public:
    CentreOnce(QWidget *window, const QWidget *owner) : QObject(window), m_owner(owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !m_showing) {
            m_showing = true;
            centreOn(window, m_owner);
            QMetaObject::invokeMethod(
                this, [this, window] { window->removeEventFilter(this); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && m_showing) {
            centreOn(window, m_owner);
        }
        return false;
    }

private:
    const QWidget *m_owner;
    bool m_showing = false;
};

} // namespace

void centreOnFirstShow(QWidget *window, const QWidget *owner)
{
    window->installEventFilter(new CentreOnce(window, owner));
}

namespace {

// The view that shows a window scaled, if it is shown so.
const QGraphicsView *hostViewOf(const QWidget *top)
{
    const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    if (!proxy || !proxy->scene())
        return nullptr;
    const QList<QGraphicsView *> views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : views.first();
}

// Shown on the screen: a window inside a view counts as shown once the
// view is, not when the scene alone has shown it.
bool onScreen(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    const QWidget *top = widget->window();
    if (top->graphicsProxyWidget()) {
        const QGraphicsView *view = hostViewOf(top);
        return view && view->isVisible();
    }
    return true;
}

} // namespace

QRect screenRectOf(const QWidget *widget)
{
    const QWidget *top = widget->window();
    const QRect inTop(widget->mapTo(top, QPoint(0, 0)), widget->size());
    // A window shown scaled inside a view: where the view draws it.
    if (const QGraphicsView *view = hostViewOf(top)) {
        const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
        const QRect inView = view->mapFromScene(proxy->mapToScene(QRectF(inTop))).boundingRect();
        return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    return QRect(top->mapToGlobal(inTop.topLeft()), inTop.size());
}

void centreOn(QWidget *window, const QWidget *owner)
{
    QRect area;
    // Before the owner is on the screen (a box during loading), the screen:
    // the splash stands in its middle.
    if (owner && onScreen(owner))
        area = screenRectOf(owner);
    else if (const QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
}

} // namespace orv
