#include "backdrop.h"

#include <QPainter>

namespace orv {

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        const QColor c(255, 128, 0, 90 - i * 14);
        p.setPen(QPen(c, 2));
        const int r = 30 + i * 22;
        p.drawEllipse(QPoint(width() - 40, height() + 10), r, r);
    }
}

} // namespace orv
