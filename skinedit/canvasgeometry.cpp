/*
 * Converts between twips and screen pixels for the canvas and computes its drag rectangle and
 * resize handles, with every rounding done by roundHalfEven.
 */
#include "canvasgeometry.h"

#include <cmath>

namespace orv {

// nearbyint uses the current rounding mode, which by default sends an exact half to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t roundHalfEven(double v) { return int32_t(std::nearbyint(v)); }

int32_t twipsToScreen(int32_t twips, int factor, int32_t origin)
{
    // At factor 15 and origin 100, 1575 twips give 105 + 100 = 205; screenToTwips(205, 15, 100)
    // gives back 1575. The round trip is exact only for whole pixels.
    return roundHalfEven(double(twips) / factor) + origin;
}

int32_t screenToTwips(int32_t screen, int factor, int32_t origin)
{
    return roundHalfEven(double(screen - origin) * factor);
}

DragRect normalised(DragRect r)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

DragRect resizedByHandle(DragRect r, int handle, int32_t x, int32_t y)
{
    switch (handle) {
    case 0: r.left = x; r.top = y; break;
    case 1: r.top = y; break;
    case 2: r.right = x; r.top = y; break;
    case 3: r.right = x; break;
    case 4: r.right = x; r.bottom = y; break;
    case 5: r.bottom = y; break;
    case 6: r.left = x; r.bottom = y; break;
    case 7: r.left = x; break;
    default: break;
    }
    return r;
}

std::array<QPoint, 8> handlePlaces(int32_t left, int32_t top, int32_t width, int32_t height, int handleW,
                                   int handleH, int factorX, int factorY)
{
    const int hw = handleW / 2, hh = handleH / 2;
    // Half a pixel in twips, rounded: a factor of 15 gives 7.5 and then 8. The corner and edge
    // handles are inset by this amount, while the middle ones are centred on W/2 and H/2.
    const int pxh = roundHalfEven(factorX / 2.0), pyh = roundHalfEven(factorY / 2.0);
    // Half the width and height keep their half twip until the sum rounds.
    const double L = left, T = top, W = width, H = height;
    auto at = [](double x, double y) { return QPoint(roundHalfEven(x), roundHalfEven(y)); };
    const double x0 = L + pxh - hw, x1 = L + W / 2 - hw, x2 = L + W - pxh - hw;
    const double y0 = T + pyh - hh, y1 = T + H / 2 - hh, y2 = T + H - pyh - hh;
    return {at(x0, y0), at(x1, y0), at(x2, y0), at(x2, y1), at(x2, y2), at(x1, y2), at(x0, y2), at(x0, y1)};
}

} // namespace orv
