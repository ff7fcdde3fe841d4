#include "messagebox.h"

#include <QEvent>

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

void centreOn(QWidget *window, const QWidget *owner)
{
    QRect area;
    if (owner && owner->isVisible())
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (const QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
}

} // namespace orv
