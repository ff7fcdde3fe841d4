#pragma once
#include <QLabel>

#include <functional>

namespace orv {

// A label that takes its text's size when it is first shown: measuring
// loads the font, which screens not yet opened need not pay at start-up.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    // The smallest type a fitted text is set in.
    static constexpr qreal ReadablePoints = 6.75;

    using QLabel::QLabel;
    // The size to take, from the text's own; the text's size unless told.
    void setSizeRule(std::function<QSize(const QSize &text)> rule) { m_rule = std::move(rule); }

    // For a label whose box the layout fixes: a text too wide for it is set
    // in smaller type, down to ReadablePoints, once the box has its size.
    void setFittedText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitType();

    bool m_fitted = false;
    bool m_shrinks = false;
    qreal m_points = 0; // the type as designed, before any fitting
    std::function<QSize(const QSize &)> m_rule;
};

// The largest size, in quarter points from points down to ReadablePoints,
// at which text's width is at most width; ReadablePoints when none is.
qreal fittingPoints(const QFont &font, qreal points, const QString &text, int width);

} // namespace orv
