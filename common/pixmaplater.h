#pragma once
#include <QPixmap>
#include <QStyle>
#include <functional>

class QLabel;

namespace orv {

// Gives the label the pixmap that draw makes, when the label is first shown:
// drawing text or curves into a picture costs fonts and time that panels
// most games never open should not take at start.
void setPixmapWhenShown(QLabel *label, std::function<QPixmap()> draw);
// One of the style's message icons, the same way: the first standard icon
// looks through the whole icon theme.
void setStandardIconWhenShown(QLabel *label, QStyle::StandardPixmap icon, int size);

} // namespace orv
