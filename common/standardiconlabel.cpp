/*
 * Defers fetching the style's standard icon until the label is first shown or ensureIcon is
 * called; a pixmap that is already set is kept.
 */
#include "standardiconlabel.h"

namespace orv {

StandardIconLabel::StandardIconLabel(QStyle::StandardPixmap icon, int size, QWidget *parent)
    : QLabel(parent), m_icon(icon), m_size(size)
{
}

void StandardIconLabel::ensureIcon()
{
    if (pixmap().isNull())
        setPixmap(style()->standardIcon(m_icon, nullptr, this).pixmap(m_size, m_size));
}

void StandardIconLabel::showEvent(QShowEvent *event)
{
    ensureIcon();
    QLabel::showEvent(event);
}

} // namespace orv
