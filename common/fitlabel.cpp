#include "fitlabel.h"

namespace orv {

void FitLabel::showEvent(QShowEvent *event)
{
    if (!m_fitted) {
        m_fitted = true;
        adjustSize();
        if (m_rule)
            resize(m_rule(size()));
    }
    QLabel::showEvent(event);
}

} // namespace orv
