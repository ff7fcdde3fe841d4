/*
 * Fills the window black, then draws six antialiased two-pixel orange rings centred just below its
 * bottom edge, each larger and fainter than the last.
 */
#include "backdrop.h"

#include <QPainter>
#include <QWidget>

namespace orv {

void paintBackdrop(QWidget *window)
{
    QPainter p(window);
    p.fillRect(window->rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        const QColor c(255, 128, 0, 90 - i * 14);
        p.setPen(QPen(c, 2));
        const int r = 30 + i * 22;
        p.drawEllipse(QPoint(window->width() - 40, window->height() + 10), r, r);
    }
}

} // namespace orv
