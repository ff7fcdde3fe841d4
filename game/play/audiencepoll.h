#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>

namespace orv {

class RandomSource;

// The four shares as drawn, before the largest is brought to the front.
struct PollDraw
{
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

// Reseeds and draws p1 = u(40), p2 = u(p1), p3 = u(p1 - p2 or 5 when that is
// 0), p4 = the rest of 100.
PollDraw drawPollShares(RandomSource &rnd);

// Three exchanges (p1 with p4, then p3, then p2) leave the largest in p1.
PollDraw sortPollShares(PollDraw d);

// The right answer's position 0 to 3: correctAnswer compared exactly with b,
// then c, then d; a when none matches.
int pollRightAnswer(const QString &correctAnswer, const std::array<QString, 4> &answers);

// Shares for A to D: the largest to the right answer, the others in order.
std::array<int, 4> handOutShares(const PollDraw &sorted, int rightAnswer);

// UseLifeline("Ppl") without the panels: the shares for A to D. Answers
// hidden by fifty-fifty still get theirs.
std::array<int, 4> PollTheAudience(const QString &correctAnswer, const std::array<QString, 4> &answers,
                                   RandomSource &rnd);

// How a bar box looks.
struct PollBarStyle
{
    QFont font;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    QImage backPicture; // drawn over the back colour at (0, 0) when set
    // The bar's outline pen (solid, one pixel) and its fill: solid, or a
    // horizontal line every HatchSpacing rows. Both invert what is below.
    bool outlinePen = false;
    bool lineFill = false;
    static constexpr int HatchSpacing = 8;
};

// The label of a bar: the percent without leading zeros, nothing for 0, and
// "%".
QString pollBarLabel(int percent);

// Clears box to its background, prints the label right-aligned and centred
// vertically, then inverts a bar percent hundredths of the width wide and
// the full height, label included, with the style's pen and fill. percent
// is clamped to 0 to 100.
void DrawPollBar(QImage &box, int percent, const PollBarStyle &style);

} // namespace orv
