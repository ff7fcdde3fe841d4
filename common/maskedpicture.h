#pragma once
#include <QImage>
#include <QRegion>

namespace orv {

// A picture shown through a mask (a widget shape): drawn scaled and smooth,
// the pixels just inside the mask's edge blend with their neighbours just
// outside it, which are the see-through colour (magenta) and would show as
// a pink fringe. This copy gives each pixel outside the shape that touches
// it the mean colour of the shape's pixels it touches, so the blend stays
// within the picture's own colours. Pixels inside the shape are unchanged.
QImage bleedBeyondShape(const QImage &picture, const QRegion &shape);

} // namespace orv
