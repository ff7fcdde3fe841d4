#pragma once
#include <QPoint>
#include <array>
#include <cstdint>

namespace orv {

// The canvas's arithmetic between twips and screen pixels, without widgets.

// Rounds to the nearest integer, an exact half to the even neighbour.
int32_t roundHalfEven(double v);

// factor: twips per pixel of the axis; origin: the canvas's client origin
// on the screen along that axis.
int32_t twipsToScreen(int32_t twips, int factor, int32_t origin);
int32_t screenToTwips(int32_t screen, int factor, int32_t origin);

// The drag rectangle: edges, in twips or in screen pixels by the step.
struct DragRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const DragRect &, const DragRect &) = default;
};

// An edge dragged past the opposite one swaps with it.
DragRect normalised(DragRect r);

// The edges handle k (0 top-left, clockwise to 7 middle of the left edge)
// moves to the cursor at (x, y).
DragRect resizedByHandle(DragRect r, int handle, int32_t x, int32_t y);

// The top-left corners of the eight handles round an element (in twips) whose
// handles are handleW × handleH twips, at factorX/factorY twips a pixel.
std::array<QPoint, 8> handlePlaces(int32_t left, int32_t top, int32_t width, int32_t height, int handleW,
                                   int handleH, int factorX, int factorY);

} // namespace orv
