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

class CentreOnce : public QObject
{
public:
    CentreOnce(QWidget *window, const QWidget *owner) : QObject(window), m_owner(owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            centreOn(static_cast<QWidget *>(watched), m_owner);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    const QWidget *m_owner;
};

} // namespace

void centreOnFirstShow(QWidget *window, const QWidget *owner)
{
    window->installEventFilter(new CentreOnce(window, owner));
}

QRect screenRectOf(const QWidget *widget)
{
    const QWidget *top = widget->window();
    const QRect inTop(widget->mapTo(top, QPoint(0, 0)), widget->size());
    // A window shown scaled inside a view: where the view draws it.
    if (const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget()) {
        const QList<QGraphicsView *> views = proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView *>();
        if (!views.isEmpty()) {
            const QGraphicsView *view = views.first();
            const QRect inView = view->mapFromScene(proxy->mapToScene(QRectF(inTop))).boundingRect();
            return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
        }
    }
    return QRect(top->mapToGlobal(inTop.topLeft()), inTop.size());
}

void centreOn(QWidget *window, const QWidget *owner)
{
    QRect area;
    if (owner && owner->isVisible())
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
