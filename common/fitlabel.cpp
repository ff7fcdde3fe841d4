/*
 * Shrinks a label's type to fit its box: the first fitted text records the size the font was
 * designed at, and the fitting waits until the first show has sized the label.
 */
#include "fitlabel.h"

#include <QFontMetrics>

namespace orv {

qreal fittingPoints(const QFont &font, qreal points, const QString &text, int width)
{
    QFont f = font;
    // Steps down a quarter point at a time from the designed size; ReadablePoints itself is never
    // measured, only returned when no larger size fits.
    for (qreal p = points; p > FitLabel::ReadablePoints; p -= 0.25) {
        f.setPointSizeF(p);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return p;
    }
    return FitLabel::ReadablePoints;
}

void FitLabel::setFittedText(const QString &text)
{
    if (!m_shrinks) {
        m_shrinks = true;
        m_points = font().pointSizeF();
    }
    setText(text);
    if (m_fitted)
        fitType();
}

void FitLabel::fitType()
{
    if (!m_shrinks || m_points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(fittingPoints(f, m_points, text(), contentsRect().width()));
    setFont(f);
}

void FitLabel::showEvent(QShowEvent *event)
{
    if (!m_fitted) {
        m_fitted = true;
        adjustSize();
        if (m_rule)
            resize(m_rule(size()));
        fitType();
    }
    QLabel::showEvent(event);
}

} // namespace orv
