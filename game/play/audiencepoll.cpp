#include "audiencepoll.h"

#include "numbers.h"
#include "randomsource.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace orv {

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

int pollRightAnswer(const QString &correctAnswer, const std::array<QString, 4> &answers)
{
    for (int i = 1; i < 4; ++i) {
        if (correctAnswer == answers[i])
            return i;
    }
    return 0;
}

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

QString pollBarLabel(int percent)
{
    return (percent == 0 ? QString() : QString::number(percent)) + QLatin1Char('%');
}

void DrawPollBar(QImage &box, int percent, const PollBarStyle &style)
{
    if (box.isNull())
        return;
    percent = std::clamp(percent, 0, 100);
    // XOR raster operations need an RGB surface without premultiplied alpha
    // tricks; keep the caller's image in a format that supports them.
    if (box.format() != QImage::Format_RGB32 && box.format() != QImage::Format_ARGB32_Premultiplied)
        box = box.convertToFormat(QImage::Format_RGB32);

    box.fill(style.backColor);
    QPainter p(&box);
    if (!style.backPicture.isNull())
        p.drawImage(0, 0, style.backPicture);

    const QString label = pollBarLabel(percent);
    const QFontMetricsF fm(style.font, &box);
    const double x = box.width() - fm.horizontalAdvance(label);
    const double y = (box.height() - fm.height()) / 2.0;
    p.setFont(style.font);
    p.setPen(style.foreColor);
    p.drawText(QPointF(x, y + fm.ascent()), label);

    // The scale is 100 units across, so percent units are a fraction of the
    // pixel width; a bar of 0 draws nothing.
    const int barWidth = toInt32(percent * box.width() / 100.0).value_or(0);
    if (barWidth > 0) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(0, 0, barWidth, box.height()), Qt::white);
    }
}

} // namespace orv
