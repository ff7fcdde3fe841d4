#pragma once
#include <QImage>
#include <algorithm>
#include <cstdint>

namespace orv::slider {

// Pixel layout of the picture slider, from its track (W × H) and pointer
// (Pw × Ph) pictures.
struct Geometry
{
    int trackWidth = 0, trackHeight = 0;     // W, H
    int pointerWidth = 0, pointerHeight = 0; // Pw, Ph

    int width() const { return trackWidth + pointerWidth; }
    int height() const { return std::max(trackHeight, pointerHeight); }
    // Where the track starts: half a pointer in.
    int x0() const;
    // The shorter picture is centred vertically.
    int trackTop() const;
    int pointerTop() const;

    // The pointer's left edge for a position.
    int offsetFor(int32_t position, int32_t min, int32_t max) const;
    // The position under a mouse x already held to [x0, x0 + W].
    int32_t positionAt(int x, int32_t min, int32_t max) const;
};

// The disabled look of one colour (QRgb): lighter (style 0) or darker
// (style 1) by intense; a result equal to the mask colour is moved off it.
QRgb disabledColour(QRgb colour, QRgb mask, int intense, int style);

struct Pictures
{
    QImage track, left, pointer;
};

// The slider drawn at a pointer offset: the mask colour fills what no
// picture covers and stands for "see-through" inside the pictures.
QImage compose(const Geometry &g, const Pictures &p, QRgb mask, int offset, bool leftPicture);
// Applies the disabled look to every pixel that is not the mask colour.
void applyDisabledLook(QImage &image, QRgb mask, int intense, int style);

// The control's own track, left-of-pointer and pointer pictures, drawn with
// the default mask colour (light grey) around the pointer.
Pictures builtInPictures();

} // namespace orv::slider
