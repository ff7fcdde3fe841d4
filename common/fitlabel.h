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
    using QLabel::QLabel;
    // The size to take, from the text's own; the text's size unless told.
    void setSizeRule(std::function<QSize(const QSize &text)> rule) { m_rule = std::move(rule); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_fitted = false;
    std::function<QSize(const QSize &)> m_rule;
};

} // namespace orv
