/*
 * Works out the audience poll for a question and draws one result bar. drawPollShares draws four
 * shares that add up to 100, sortPollShares moves the largest into the first place, and
 * handOutShares gives that place to the right answer's index; PollTheAudience chains these three.
 * DrawPollBar paints the background and a right-aligned percent label, then inverts pixels to form
 * the bar so that it shows over any picture.
 */
#include "audiencepoll.h"

#include "numbers.h"
#include "randomsource.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace orv {

// Each draw is bounded by the one before. For example, draws of 30 and 12 leave m = 18, so p3 is
// drawn below that bound, and a draw of 7 gives p4 = 100 - 30 - 12 - 7 = 51. When m is not
// positive, 5 is used as the bound.
PollDraw drawPollShares(RandomSource &rnd)
{
    rnd.reseed();
    PollDraw d;
    d.p1 = rnd.draw(40);
    d.p2 = rnd.draw(d.p1);
    const int m = d.p1 - d.p2;
    d.p3 = rnd.draw(m > 0 ? m : 5);
    d.p4 = 100 - d.p1 - d.p2 - d.p3;
    return d;
}

// Only p1 is made the largest; the other three are not put in order. For example, {30, 12, 7, 51}
// becomes {51, 12, 7, 30}.
PollDraw sortPollShares(PollDraw d)
{
    if (d.p1 < d.p4)
        std::swap(d.p1, d.p4);
    if (d.p1 < d.p3)
        std::swap(d.p1, d.p3);
    if (d.p1 < d.p2)
        std::swap(d.p1, d.p2);
    return d;
}

// Index 0 is never compared, so both a match on A and no match at all give 0.
int pollRightAnswer(const QString &correctAnswer, const std::array<QString, 4> &answers)
{
    for (int i = 1; i < 4; ++i) {
        if (correctAnswer == answers[i])
            return i;
    }
    return 0;
}

// The largest share, p1, lands at index rightAnswer by trading places with the value that would be
// there; an out-of-range index keeps the order as drawn.
std::array<int, 4> handOutShares(const PollDraw &s, int rightAnswer)
{
    switch (rightAnswer) {
    case 1: return {s.p2, s.p1, s.p3, s.p4};
    case 2: return {s.p3, s.p2, s.p1, s.p4};
    case 3: return {s.p4, s.p2, s.p3, s.p1};
    default: return {s.p1, s.p2, s.p3, s.p4};
    }
}

std::array<int, 4> PollTheAudience(const QString &correctAnswer, const std::array<QString, 4> &answers,
                                   RandomSource &rnd)
{
    return handOutShares(sortPollShares(drawPollShares(rnd)), pollRightAnswer(correctAnswer, answers));
}

// 45 gives "45%", and 0 gives "%" alone.
QString pollBarLabel(int percent)
{
    return (percent == 0 ? QString() : QString::number(percent)) + QLatin1Char('%');
}

namespace {

// Inverts the colour of pixels x0 to x1 of row y.
void invertRow(QImage &img, int y, int x0, int x1)
{
    // The image must be Format_RGB32 and x0 to x1 must lie inside the row. The XOR flips the three
    // colour bytes and leaves the top byte alone, and inverting a pixel twice restores it.
    auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = x0; x <= x1; ++x)
        line[x] ^= 0x00ffffff;
}

} // namespace

// A null box is left untouched. percent is clamped to 0 to 100, and box may be replaced by a
// converted copy.
void DrawPollBar(QImage &box, int percent, const PollBarStyle &style)
{
    if (box.isNull())
        return;
    percent = std::clamp(percent, 0, 100);
    // The bar inverts pixels in place: a plain 32-bit RGB surface.
    if (box.format() != QImage::Format_RGB32)
        box = box.convertToFormat(QImage::Format_RGB32);

    box.fill(style.backColor);
    QPainter p(&box);
    if (!style.backPicture.isNull())
        p.drawImage(0, 0, style.backPicture);

    const QString label = pollBarLabel(percent);
    const QFontMetricsF fm(style.font, &box);
    const double x = box.width() - fm.horizontalAdvance(label);
    // The label's right edge sits on the box's right edge, and the label is centred vertically
    // using the font's height.
    const double top = (box.height() - fm.height()) / 2.0;
    p.setFont(style.font);
    p.setPen(style.foreColor);
    p.drawText(QPointF(x, top + fm.ascent()), label);

    // The painter is ended before the raw scan-line writes, so the label is already in the pixels
    // that get inverted.
    p.end();

    // The scale is 100 units across, so percent units are a fraction of the
    // pixel width; a bar of 0 draws nothing.
    const int barWidth = toInt32(percent * box.width() / 100.0).value_or(0);
    if (barWidth <= 0)
        return;
    const QRect bar(0, 0, barWidth, box.height());
    // The pen takes the edge pixels, the fill what is inside them: no pixel
    // is inverted twice.
    const QRect fill = style.outlinePen ? bar.adjusted(1, 1, -1, -1) : bar;
    for (int y = fill.top(); y <= fill.bottom(); ++y)
        if (!style.lineFill || y % PollBarStyle::HatchSpacing == 0)
            invertRow(box, y, fill.left(), fill.right());
    if (style.outlinePen) {
        invertRow(box, bar.top(), bar.left(), bar.right());
        if (bar.bottom() > bar.top())
            invertRow(box, bar.bottom(), bar.left(), bar.right());
        for (int y = bar.top() + 1; y < bar.bottom(); ++y) {
            invertRow(box, y, bar.left(), bar.left());
            if (bar.right() > bar.left())
                invertRow(box, y, bar.right(), bar.right());
        }
    }
}

} // namespace orv
