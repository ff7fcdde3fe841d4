#pragma once
#include <QPixmap>
#include <functional>

class QLabel;

namespace orv {

// Gives the label the pixmap that draw makes, when the label is first shown
// (or at once by ensurePixmapNow): drawing text or curves into a picture
// costs fonts and time that panels most games never open should not take at
// start.
void setPixmapWhenShown(QLabel *label, std::function<QPixmap()> draw);
// The pixmap now, for a label not yet shown; nothing if it has one.
void ensurePixmapNow(QLabel *label);

} // namespace orv
