/*
 * Spreads colour from a mask's edge outward by one pixel. A per-pixel inside map is built from the
 * region's rectangles, then each outside pixel with inside neighbours takes their rounded mean,
 * read from an unchanged copy.
 */
#include "maskedpicture.h"

#include <vector>

namespace orv {

QImage bleedBeyondShape(const QImage &picture, const QRegion &shape)
{
    // RGB32 makes every scan line an array of QRgb, which the loops below rely on.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const int w = out.width();
    const int h = out.height();
    if (w == 0 || h == 0)
        return out;
    std::vector<unsigned char> inside(size_t(w) * size_t(h), 0);
    for (const QRect &r : shape) {
        // Clipped, so region parts beyond the image mark nothing.
        const QRect c = r.intersected(out.rect());
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::fill_n(inside.begin() + ptrdiff_t(y) * w + c.left(), c.width(), 1);
    }
    // Reading from this copy keeps a pixel filled in this pass from feeding its neighbour's mean.
    const QImage source = out.copy();
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (inside[size_t(y) * w + x])
                continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                const QRgb *near = reinterpret_cast<const QRgb *>(source.constScanLine(ny));
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    if (!inside[size_t(ny) * w + nx])
                        continue;
                    r += qRed(near[nx]);
                    g += qGreen(near[nx]);
                    b += qBlue(near[nx]);
                    ++n;
                }
            }
            // Adding n/2 rounds to nearest: reds 10, 20 and 31 give (61 + 1) / 3 = 20; with no
            // inside neighbour the pixel is left as it was.
            if (n > 0)
                line[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return out;
}

} // namespace orv
