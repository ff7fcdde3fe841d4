/*
 * Defers making a label's pixmap until the label is first shown. A visible label is drawn at once;
 * otherwise a PixmapLater child filters the label's events, sets the pixmap on the first Show and
 * removes itself. A new request replaces any pending one, found by object name among the label's
 * direct children.
 */
#include "pixmaplater.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>

namespace orv {

namespace {

class PixmapLater : public QObject
{
public:
    PixmapLater(QLabel *label, std::function<QPixmap()> draw) : QObject(label), m_draw(std::move(draw))
    {
        setObjectName(QStringLiteral("pixmapLater"));
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // The parent is always the label passed to the constructor.
            auto *label = static_cast<QLabel *>(parent());
            label->removeEventFilter(this);
            label->setPixmap(m_draw());
            // deleteLater, since this object is still inside its own eventFilter call.
            deleteLater();
        }
        // Never swallows the event, so the show goes on.
        return false;
    }

private:
    std::function<QPixmap()> m_draw;
};

PixmapLater *pending(QLabel *label)
{
    return label->findChild<PixmapLater *>(QStringLiteral("pixmapLater"), Qt::FindDirectChildrenOnly);
}

} // namespace

void setPixmapWhenShown(QLabel *label, std::function<QPixmap()> draw)
{
    // The latest draw wins; the earlier one is discarded undrawn.
    if (PixmapLater *old = pending(label)) {
        label->removeEventFilter(old);
        delete old;
    }
    if (label->isVisible())
        label->setPixmap(draw());
    else
        new PixmapLater(label, std::move(draw));
}

void setStandardIconWhenShown(QLabel *label, QStyle::StandardPixmap icon, int size)
{
    setPixmapWhenShown(label, [label, icon, size] {
        // Drawn with the label's own style, so a style set on that widget chooses the icon.
        return label->style()->standardIcon(icon, nullptr, label).pixmap(size, size);
    });
}

} // namespace orv
