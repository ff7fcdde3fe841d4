/*
 * Holds a two-colour linear gradient and paints it onto a QImage. The colour setters turn theme
 * colours into fixed RGB when they are set, and setAngle keeps the angle in [0, 360). Draw places
 * a one-pixel line across the gradient's direction just outside one side of the image and moves it
 * a pixel at a time until both ends pass the opposite edge. It then takes one colour per position
 * from BlendColors and draws each line in turn.
 */
#include "gradient.h"

#include "geometry.h"

#include <QPainter>
#include <cmath>

namespace orv {

namespace {

// A theme colour becomes the palette's RGB as it is now, so later theme changes do not alter the
// gradient; any other value passes through unchanged.
quint32 resolved(quint32 value)
{
    // A system colour index below 25 names a colour of the desktop theme.
    if ((value & 0x80000000u) && (value & 0x7FFFFFFFu) < 25)
        return storedFromColor(colorFromStored(value));
    return value;
}

int channel(quint32 colour, int shift) { return int((colour >> shift) & 0xFF); }

} // namespace

void clsGradient::setColor1(quint32 value) { m_color1 = resolved(value); }
void clsGradient::setColor2(quint32 value) { m_color2 = resolved(value); }

void clsGradient::setAngle(float degrees)
{
    // NaN or infinity is ignored and the previous angle is kept.
    if (!std::isfinite(degrees))
        return;
    // -90 gives -90 - 360 × floor(-0.25) = 270; the check below catches a tiny negative angle
    // whose sum rounds up to exactly 360 in float.
    m_angle = degrees - 360.0f * std::floor(degrees / 360.0f);
    if (m_angle >= 360.0f)
        m_angle = 0;
}

int clsGradient::BlendColors(quint32 lColor1, quint32 lColor2, int lSteps, std::vector<quint32> &laRetColors)
{
    // Fewer than two steps are raised to two, so the result always holds both end colours.
    const int steps = lSteps < 2 ? 2 : lSteps;
    laRetColors.assign(size_t(steps), 0);
    laRetColors.front() = lColor1;
    laRetColors.back() = lColor2;
    float inc[3];
    // Dividing by steps rather than steps - 1 makes the inner colours stop one increment short:
    // red 0 to 100 in 4 steps gives increment 25 and colours 0, 25, 50, then 100 set last.
    for (int c = 0; c < 3; ++c)
        inc[c] = float(channel(lColor2, 8 * c) - channel(lColor1, 8 * c)) / float(steps);
    for (int i = 1; i < steps - 1; ++i) {
        quint32 colour = 0;
        for (int c = 0; c < 3; ++c) {
            const float v = float(channel(lColor1, 8 * c)) + inc[c] * float(i);
            const int ch = qBound(0, int(std::nearbyint(v)), 255); // half to even
            colour |= quint32(ch) << (8 * c);
        }
        laRetColors[size_t(i)] = colour;
    }
    return steps;
}

bool clsGradient::Draw(QImage &picObj) const
{
    const int W = picObj.width(), H = picObj.height();
    if (W <= 1 || H <= 1)
        return false;

    // The centre is in whole pixels, since the division is done on integers. W = 100, H = 50 gives
    // R = (√20000 + 2) / 2 ≈ 71.7, so a segment of 2R covers the image at any rotation.
    const double cx = W / 2, cy = H / 2;
    const double L = std::max(W, H);
    const double R = (std::sqrt(L * L + L * L) + 2) / 2;

    // The segment across the gradient's direction, longer than the diagonal.
    double theta = std::fmod(double(m_angle) + 90.0, 360.0);
    theta = theta * M_PI / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    // Image y grows downward, so the y offset is subtracted to keep angles counter-clockwise on
    // screen.
    auto rotated = [&](double dx) { return QPointF(cx + dx * c, cy - dx * s); };
    QPointF a = rotated(-R), b = rotated(R);

    // A segment nearer vertical is swept sideways, any other up or down; the angle's quadrant
    // picks the side it starts from.
    const bool steep = std::abs(b.x() - a.x()) <= std::abs(b.y() - a.y());
    const float angle = m_angle;
    const int row = angle <= 90 ? 0 : angle <= 180 ? 1 : angle <= 270 ? 2 : 3;
    QPointF shift;
    QPoint step;
    enum Edge { RightOfW, LeftOf0, Below, Above } far;
    // Each shift puts the whole segment just outside Color1's side. At angle 0 the vertical
    // segment's right end moves to x = 0 and steps right; at 90 the horizontal one moves to y = H
    // and steps up.
    if (steep) {
        if (row == 0 || row == 3) {
            shift = QPointF(0 - std::max(a.x(), b.x()), 0);
            step = QPoint(1, 0);
            far = RightOfW;
        } else {
            shift = QPointF(W - std::min(a.x(), b.x()), 0);
            step = QPoint(-1, 0);
            far = LeftOf0;
        }
    } else if (row <= 1) {
        shift = QPointF(0, H - std::min(a.y(), b.y()));
        step = QPoint(0, -1);
        far = Above;
    } else {
        shift = QPointF(0, 0 - std::max(a.y(), b.y()));
        step = QPoint(0, 1);
        far = Below;
    }
    auto whole = [](QPointF p) { return QPoint(int(std::nearbyint(p.x())), int(std::nearbyint(p.y()))); };

    std::vector<QPoint> ends;
    ends.reserve(1000);
    ends.push_back(whole(a + shift));
    ends.push_back(whole(b + shift));
    auto beyond = [&](const QPoint &p) {
        switch (far) {
        case RightOfW: return p.x() > W;
        case LeftOf0: return p.x() < 0;
        case Below: return p.y() > H;
        case Above: return p.y() < 0;
        }
        return true;
    };
    // Pairs are added until both ends of the newest line lie past the far edge; each pair is one
    // line with one colour.
    while (!(beyond(ends[ends.size() - 1]) && beyond(ends[ends.size() - 2]))) {
        const QPoint p = ends[ends.size() - 2] + step, q = ends[ends.size() - 1] + step;
        ends.push_back(p);
        ends.push_back(q);
    }

    const int n = int(ends.size() / 2);
    std::vector<quint32> colours;
    // n counts the lines, so the first is Color1 and the last Color2 whatever the image size.
    BlendColors(m_color1, m_color2, n, colours);
    QPainter p(&picObj);
    p.setRenderHint(QPainter::Antialiasing, false);
    int drawn = 0;
    for (int k = 0; k < n && 2 * k + 1 < int(ends.size()); ++k) {
        p.setPen(QPen(colorFromStored(colours[size_t(k)]), 1, Qt::SolidLine));
        p.drawLine(ends[size_t(2 * k)], ends[size_t(2 * k + 1)]);
        ++drawn;
    }
    return drawn > 0;
}

} // namespace orv
