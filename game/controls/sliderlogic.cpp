/*
 * Computes the picture slider's pixel layout and draws it from its track, left-of-pointer and
 * pointer pictures. Geometry turns the picture sizes into positions and maps a value to a pointer
 * offset and a mouse x back to a value. compose fills a canvas with the mask colour, then lays
 * down the track, the optional left picture and finally the pointer; applyDisabledLook then
 * recolours every pixel that is not the mask colour through disabledColour. Mask comparisons use
 * only the low 24 bits, so alpha never decides what is see-through.
 */
#include "sliderlogic.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv::slider {

namespace {

// Whole pixels and positions round half to even, as the old runtime did.
int roundEven(double v) { return int(std::nearbyint(v)); }

// Copies src onto dst at (x, y), leaving dst where src has the mask colour.
void drawMasked(QImage &dst, const QImage &src, int x, int y, int width, QRgb mask)
{
    // Converting to RGB32 lets each scan line be read directly as QRgb values.
    const QImage s = src.convertToFormat(QImage::Format_RGB32);
    for (int sy = 0; sy < s.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height())
            continue;
        const QRgb *in = reinterpret_cast<const QRgb *>(s.constScanLine(sy));
        QRgb *out = reinterpret_cast<QRgb *>(dst.scanLine(dy));
        // The width limit lets compose cut the left picture at the pointer offset, so only the
        // part left of the pointer shows.
        for (int sx = 0; sx < std::min(width, s.width()); ++sx) {
            const int dx = x + sx;
            // Each pixel is clipped on its own, so a negative x or y or an oversized source simply
            // loses its outside part.
            if (dx < 0 || dx >= dst.width() || (in[sx] & 0xFFFFFF) == (mask & 0xFFFFFF))
                continue;
            // Alpha is forced opaque so later mask comparisons and the widget shape see full
            // alpha.
            out[dx] = in[sx] | 0xFF000000;
        }
    }
}

} // namespace

// For example, a pointer 8 wide gives 4, and one 7 wide gives 3.5, which rounds to 4.
int Geometry::x0() const { return roundEven(pointerWidth / 2.0); }
// For example, a track 6 high and a pointer 10 high give height 10, trackTop 2 and pointerTop 0.
int Geometry::trackTop() const { return roundEven((height() - trackHeight) / 2.0); }
int Geometry::pointerTop() const { return roundEven((height() - pointerHeight) / 2.0); }

int Geometry::offsetFor(int32_t position, int32_t min, int32_t max) const
{
    // An empty range would divide by zero, so the pointer stays at the left.
    if (max == min)
        return 0;
    // Doubles keep max - min from overflowing int32. With W = 136 and the range 0..10, position 5
    // gives 68.
    return roundEven(double(trackWidth) * (double(position) - min) / (double(max) - min));
}

int32_t Geometry::positionAt(int x, int32_t min, int32_t max) const
{
    if (trackWidth <= 0)
        return min;
    // The inverse of offsetFor: with x0 = 4, W = 136 and the range 0..10, x = 72 gives 10 * 68 /
    // 136 = 5.
    const double p = double(min) + (double(max) - min) * double(x - x0()) / trackWidth;
    // The clamp keeps the result in [min, max] even for an x outside the track.
    return int32_t(std::clamp(std::nearbyint(p), double(min), double(max)));
}

QRgb disabledColour(QRgb colour, QRgb mask, int intense, int style)
{
    // Only style 1 darkens; every other value lightens.
    const int d = style == 1 ? -intense : intense;
    auto channel = [d](int c) {
        // Channels below 128 move 2.5 times as far: lightening by 20 turns 200 into 220 but 100
        // into 150.
        const int v = c >= 128 ? c + d : c + roundEven(2.5 * d);
        return std::clamp(v, 0, 255);
    };
    QRgb out = qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
    // A disabled pixel equal to the mask would turn see-through. The bump adds one to red and
    // carries into green when red is 255, so a mask of (192, 192, 192) turns the pixel into (193,
    // 192, 192).
    if ((out & 0xFFFFFF) == (mask & 0xFFFFFF)) {
        // One more in the stored colour value, whose lowest byte is red.
        const uint32_t stored = (uint32_t(qRed(out)) | uint32_t(qGreen(out)) << 8 | uint32_t(qBlue(out)) << 16) + 1;
        out = qRgb(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
    }
    return out;
}

QImage compose(const Geometry &g, const Pictures &p, QRgb mask, int offset, bool leftPicture)
{
    // At least 1 × 1, so a picture set with no size still gives a usable image.
    QImage out(std::max(1, g.width()), std::max(1, g.height()), QImage::Format_RGB32);
    out.fill(mask | 0xFF000000);
    {
        // The painter is scoped so that it ends before drawMasked writes pixels directly.
        QPainter painter(&out);
        painter.drawImage(g.x0(), g.trackTop(), p.track);
    }
    if (leftPicture && !p.left.isNull())
        drawMasked(out, p.left, g.x0(), g.trackTop(), offset, mask);
    drawMasked(out, p.pointer, offset, g.pointerTop(), p.pointer.width(), mask);
    return out;
}

void applyDisabledLook(QImage &image, QRgb mask, int intense, int style)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != (mask & 0xFFFFFF))
                line[x] = disabledColour(line[x], mask, intense, style) | 0xFF000000;
    }
}

Pictures builtInPictures()
{
    // The fill colour matches the default mask, so pixels left unpainted stay see-through.
    const QRgb grey = qRgb(192, 192, 192);
    Pictures p;
    // A sunken groove, lit from above.
    p.track = QImage(136, 6, QImage::Format_RGB32);
    p.left = QImage(136, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
        const QRgb groove = y == 0 ? qRgb(64, 64, 64) : y == 5 ? qRgb(224, 224, 224) : qRgb(96, 96, 104);
        const QRgb filled = y == 0 ? qRgb(120, 60, 0) : y == 5 ? qRgb(255, 214, 150) : qRgb(255, 128 + 12 * y, 0);
        for (int x = 0; x < 136; ++x) {
            p.track.setPixel(x, y, groove);
            p.left.setPixel(x, y, filled);
        }
    }
    // A rounded knob with a dark rim; its corners are see-through.
    p.pointer = QImage(8, 10, QImage::Format_RGB32);
    p.pointer.fill(grey);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The four skipped corners keep the grey fill and are cut away with the mask.
            const bool corner = (y == 0 || y == 9) && (x == 0 || x == 7);
            if (corner)
                continue;
            const bool rim = x == 0 || x == 7 || y == 0 || y == 9;
            // Inner rows fade from 238 at y = 1 down to 154 at y = 8.
            const int shade = 250 - 12 * y;
            p.pointer.setPixel(x, y, rim ? qRgb(40, 40, 40) : qRgb(shade, shade, std::min(255, shade + 5)));
        }
    }
    return p;
}

} // namespace orv::slider
