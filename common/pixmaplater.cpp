#include "pixmaplater.h"

#include <QEvent>
#include <QLabel>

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

    void apply()
    {
        auto *label = static_cast<QLabel *>(parent());
        label->removeEventFilter(this);
        label->setPixmap(m_draw());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            apply();
            deleteLater();
        }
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
    if (PixmapLater *old = pending(label)) {
        label->removeEventFilter(old);
        delete old;
    }
    if (label->isVisible())
        label->setPixmap(draw());
    else
        new PixmapLater(label, std::move(draw));
}

void ensurePixmapNow(QLabel *label)
{
    if (PixmapLater *later = pending(label)) {
        later->apply();
        delete later;
    }
}

} // namespace orv
