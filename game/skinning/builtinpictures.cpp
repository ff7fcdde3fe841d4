/*
 * Draws the game screen's stock lifelines, command buttons and money ladder in code. Each picture
 * comes from one row of a table kept in BuiltinPicture order, so an enumeration value indexes its
 * own row. Each kind has its own painter: lifelines are ellipses with an icon, commands are
 * hexagons with a caption, and the ladder is a rounded panel of fifteen rows. All three share the
 * rim-and-gloss body and are flattened onto magenta by the same final step. Pictures are cached on
 * first request, while command masks and the ladder texts are drawn afresh on every call; lookups
 * by control name and the plain/rollover pairing read the same table.
 */
#include "builtinpictures.h"

#include "fonts.h"
#include "picbox.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace orv {

namespace {

// Chooses the painter in draw() and decides the mask and twin rules further down.
enum class Kind { Lifeline, Ladder, Command };

// One row per picture; entry() indexes the table by the enumeration value, so rows must stay in
// enumeration order.
struct Entry
{
    BuiltinPicture id;
    // The control's objectName; builtinPictureForControl compares it exactly, so case matters
    // ("ppl" against "PplOn").
    const char *control;
    QSize size;
    Kind kind;
    // True selects the gold look and marks the second picture of a plain/rollover pair.
    bool rollover;
    // drawLifeline tests for "5050" and "phone" and draws the audience for any other label; the
    // ladder's empty label is never read.
    const char *label; // command caption, or the lifeline's icon name
};

// Row i describes BuiltinPicture(i); each plain picture is followed directly by its rollover twin,
// with the ladder standing alone between them.
const std::array<Entry, BuiltinPictureCount> entries = {{
    {BuiltinPicture::Five, "Five", {70, 42}, Kind::Lifeline, false, "5050"},
    {BuiltinPicture::FiveOn, "FiveOn", {70, 42}, Kind::Lifeline, true, "5050"},
    {BuiltinPicture::Phone, "Phone", {70, 42}, Kind::Lifeline, false, "phone"},
    {BuiltinPicture::PhoneOn, "PhoneOn", {70, 42}, Kind::Lifeline, true, "phone"},
    {BuiltinPicture::Ppl, "ppl", {70, 41}, Kind::Lifeline, false, "ppl"},
    {BuiltinPicture::PplOn, "PplOn", {70, 41}, Kind::Lifeline, true, "ppl"},
    {BuiltinPicture::MoneyDrop, "moneyDrop", {140, 209}, Kind::Ladder, false, ""},
    {BuiltinPicture::GotoGame, "GotoGame", {226, 31}, Kind::Command, false, "Goto Game"},
    {BuiltinPicture::GotoGameOn, "GotoGameOn", {226, 31}, Kind::Command, true, "Goto Game"},
    {BuiltinPicture::NextQOff, "NextQOff", {226, 31}, Kind::Command, false, "Next Question"},
    {BuiltinPicture::NextQ, "NextQ", {226, 31}, Kind::Command, true, "Next Question"},
    {BuiltinPicture::Restartgame, "Restartgame", {226, 31}, Kind::Command, false, "Restart Game"},
    {BuiltinPicture::Restartgameon, "Restartgameon", {226, 31}, Kind::Command, true, "Restart Game"},
    {BuiltinPicture::Yes, "Yes", {107, 25}, Kind::Command, false, "Yes"},
    {BuiltinPicture::YesOn, "YesOn", {107, 25}, Kind::Command, true, "Yes"},
    {BuiltinPicture::No, "no", {111, 25}, Kind::Command, false, "No"},
    {BuiltinPicture::Noon, "noon", {111, 25}, Kind::Command, true, "No"},
}};

// There is no range check, so id must be an enumerator below BuiltinPictureCount.
const Entry &entry(BuiltinPicture id) { return entries[size_t(id)]; }

// The two looks of every button: navy with a silver rim, and the lit twin in
// gold with a bright rim.
struct Look
{
    // fill* make the body's top-to-bottom gradient, rim* the outline's, ink colours captions and
    // icons, and glow is the translucent gloss at the top.
    QColor fillTop, fillMid, fillBottom, rimLight, rimDark, ink, glow;
};

Look lookFor(bool rollover)
{
    if (rollover)
        return {QColor(255, 236, 150), QColor(250, 176, 30), QColor(196, 100, 0),
                QColor(255, 252, 225), QColor(205, 130, 20), QColor(28, 16, 0), QColor(255, 255, 255, 110)};
    return {QColor(40, 62, 150), QColor(14, 24, 84), QColor(2, 4, 30),
            QColor(242, 244, 250), QColor(112, 118, 138), QColor(255, 255, 255), QColor(160, 190, 255, 70)};
}

// The size is set in pixels rather than points, so a caption keeps its size inside the fixed-size
// picture whatever the screen's dpi.
QFont labelFont(int pixelSize)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Flattens an antialiased drawing onto magenta without pink fringes: faint
// edge pixels become see-through, the rest is blended onto a dark backdrop
// (the game screen behind the buttons is dark).
QImage onMagenta(const QImage &argb)
{
    // RGB32 carries no alpha, so see-through can only be expressed by the magenta value itself.
    QImage out(argb.size(), QImage::Format_RGB32);
    const QColor backdrop(4, 4, 20);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb s = src[x]; // premultiplied
            const int a = qAlpha(s);
            // Below 110 of 255, a pixel counts as outside the shape, so an antialiased edge pixel
            // that mostly misses the outline is dropped rather than tinted.
            if (a < 110) {
                dst[x] = BuiltinSeeThrough;
                continue;
            }
            // This is source-over onto the backdrop, which for premultiplied input is s + backdrop
            // × (255 − a) / 255. For a = 200 it adds 20 × 55 / 255 = 4 to blue and, with integer
            // division, 0 to red.
            const int ia = 255 - a;
            dst[x] = qRgb(qRed(s) + backdrop.red() * ia / 255, qGreen(s) + backdrop.green() * ia / 255,
                          qBlue(s) + backdrop.blue() * ia / 255);
        }
    }
    return out;
}

QImage canvas(QSize size)
{
    // The canvas is premultiplied, as the blend in onMagenta assumes.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A shape with a two-tone metal rim, a glossy vertical gradient body and a
// soft highlight across its upper half.
void paintBody(QPainter &p, const QPainterPath &outer, const QPainterPath &inner, const QRectF &box, const Look &look)
{
    // The rim runs light, dark at mid-height, then light again, which gives the two-tone metal
    // edge.
    QLinearGradient rim(box.topLeft(), box.bottomLeft());
    rim.setColorAt(0, look.rimLight);
    rim.setColorAt(0.5, look.rimDark);
    rim.setColorAt(1, look.rimLight);
    p.fillPath(outer, rim);

    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0, look.fillTop);
    body.setColorAt(0.55, look.fillMid);
    body.setColorAt(1, look.fillBottom);
    // The inner path is filled over the outer one, so only the band between the two paths shows
    // the rim gradient.
    p.fillPath(inner, body);

    p.save();
    // The clip stops the gloss rectangle from spilling over the rim.
    p.setClipPath(inner);
    const QRectF ib = inner.boundingRect();
    QLinearGradient gloss(ib.topLeft(), QPointF(ib.left(), ib.center().y()));
    gloss.setColorAt(0, look.glow);
    gloss.setColorAt(1, Qt::transparent);
    // The gloss covers only the top half of the inner box, fading from glow to clear at its centre
    // line.
    p.fillRect(QRectF(ib.left(), ib.top(), ib.width(), ib.height() / 2), gloss);
    p.restore();
}

void drawShadowedText(QPainter &p, const QRectF &r, const QString &text, const Look &look, bool rollover)
{
    // A one-pixel drop shadow is drawn first: dark under the navy look, pale gold under the lit
    // one.
    p.setPen(rollover ? QColor(255, 240, 190, 160) : QColor(0, 0, 0, 200));
    p.drawText(r.translated(0, 1), Qt::AlignCenter, text);
    p.setPen(look.ink);
    p.drawText(r, Qt::AlignCenter, text);
}

QPainterPath hexagon(const QRectF &r)
{
    // The tips are half the height deep, so the two slopes at each end meet at a right angle.
    const qreal tip = r.height() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    path.lineTo(r.left() + tip, r.top());
    path.lineTo(r.right() - tip, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.right() - tip, r.bottom());
    path.lineTo(r.left() + tip, r.bottom());
    path.closeSubpath();
    return path;
}

// Only the outline decides which pixels are see-through: the mask of a
// command is its body without the caption, which needs no font.
QImage drawCommand(const Entry &e, bool withCaption = true)
{
    QImage img = canvas(e.size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const Look look = lookFor(e.rollover);
    // The half-pixel inset puts the antialiased outline on pixel centres and keeps it inside the
    // canvas.
    const QRectF outerBox(0.5, 0.5, e.size.width() - 1.0, e.size.height() - 1.0);
    const QRectF innerBox = outerBox.adjusted(2.5, 2, -2.5, -2);
    paintBody(p, hexagon(outerBox), hexagon(innerBox), outerBox, look);
    if (withCaption) {
        // The 31-pixel command buttons get 14 px captions; the 25-pixel Yes and No get 12 px.
        p.setFont(labelFont(e.size.height() >= 30 ? 14 : 12));
        drawShadowedText(p, innerBox, QString::fromLatin1(e.label), look, e.rollover);
    }
    p.end();
    return onMagenta(img);
}

void drawPhoneIcon(QPainter &p, const QPointF &c, const QColor &ink, const QColor &cut)
{
    // A desk telephone: the handset resting on a base with a round dial.
    p.save();
    // All coordinates below are offsets from the centre c.
    p.translate(c);
    QPainterPath handset;
    handset.moveTo(-10.5, -3);
    handset.cubicTo(-8, -12, 8, -12, 10.5, -3);
    p.setPen(QPen(ink, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(handset);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(-14, -5.5, 8, 4.5), 2, 2);
    p.drawRoundedRect(QRectF(6, -5.5, 8, 4.5), 2, 2);
    QPainterPath base;
    base.moveTo(-6.5, -1.5);
    base.lineTo(6.5, -1.5);
    base.lineTo(11, 9);
    base.lineTo(-11, 9);
    base.closeSubpath();
    QPainterPathStroker round;
    round.setWidth(2.5);
    round.setJoinStyle(Qt::RoundJoin);
    // The trapezoid is united with its own 2.5-wide round-joined stroke, giving a base with
    // rounded corners that is 1.25 px larger all round.
    p.drawPath(base.united(round.createStroke(base)));
    p.setBrush(Qt::NoBrush);
    // The dial is outlined in the body colour, so it reads as cut into the base.
    p.setPen(QPen(cut, 1.6));
    p.drawEllipse(QPointF(0, 4), 3.2, 3.2);
    p.restore();
}

void drawAudienceIcon(QPainter &p, const QPointF &c, const QColor &ink, const QColor &shade)
{
    // Three people, the middle one in front.
    auto person = [&](QPointF at, qreal s, const QColor &col) {
        p.setBrush(col);
        // The head is a circle of radius 3.6 × s, centred 6.5 × s above the anchor point.
        p.drawEllipse(QPointF(at.x(), at.y() - 6.5 * s), 3.6 * s, 3.6 * s);
        QPainterPath body;
        body.moveTo(at.x() - 7 * s, at.y() + 7 * s);
        // The body is a half-dome: the curve rises from the lower left, comes down at the lower
        // right, and is closed along the bottom.
        body.cubicTo(at.x() - 7 * s, at.y() - 3 * s, at.x() + 7 * s, at.y() - 3 * s, at.x() + 7 * s, at.y() + 7 * s);
        body.closeSubpath();
        p.drawPath(body);
    };
    p.save();
    p.setPen(Qt::NoPen);
    // The side figures are drawn first, smaller and in shade, so the front figure, drawn last with
    // a faint outline, overlaps them.
    person(c + QPointF(-9, 1), 0.85, shade);
    person(c + QPointF(9, 1), 0.85, shade);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    person(c + QPointF(0, 0), 1.0, ink);
    p.restore();
}

QImage drawLifeline(const Entry &e)
{
    QImage img = canvas(e.size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const Look look = lookFor(e.rollover);
    const QRectF outerBox(0.5, 0.5, e.size.width() - 1.0, e.size.height() - 1.0);
    const QRectF innerBox = outerBox.adjusted(2.5, 2.5, -2.5, -2.5);
    QPainterPath outer, inner;
    outer.addEllipse(outerBox);
    inner.addEllipse(innerBox);
    paintBody(p, outer, inner, outerBox, look);

    const QString icon = QString::fromLatin1(e.label);
    const QPointF centre = innerBox.center();
    if (icon == QLatin1String("5050")) {
        p.setFont(labelFont(15));
        drawShadowedText(p, innerBox, QStringLiteral("50:50"), look, e.rollover);
    } else if (icon == QLatin1String("phone")) {
        // The phone's dial takes fillMid, the body's middle colour.
        drawPhoneIcon(p, centre + QPointF(0, 0.5), look.ink, look.fillMid);
    } else {
        const QColor shade = e.rollover ? QColor(110, 60, 0) : QColor(175, 185, 215);
        drawAudienceIcon(p, centre + QPointF(0, 1), look.ink, shade);
    }
    p.end();
    return onMagenta(img);
}

// The ladder: fifteen rows of 13 pixels, the top prize at the top, each with
// its level and its amount. Without its texts it is what lies behind them.
QImage drawLadder(const Entry &e, bool withTexts = true, QList<LadderText> *texts = nullptr)
{
    // Indexed by level − 1: level 1 is $100 and level 15 is $1,000,000.
    static const char *const amounts[15] = {"$100", "$200", "$300", "$500", "$1,000",
                                            "$2,000", "$4,000", "$8,000", "$16,000", "$32,000",
                                            "$64,000", "$125,000", "$250,000", "$500,000", "$1,000,000"};
    QImage img = canvas(e.size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The buttons' navy with a fainter gloss: the small texts of the upper
    // rows, which lie in it, stand out by at least 4.5 : 1.
    Look look = lookFor(false);
    // The glow's alpha drops from 70 to 30.
    look.glow.setAlpha(30);
    const QRectF outerBox(0.5, 0.5, e.size.width() - 1.0, e.size.height() - 1.0);
    const QRectF innerBox = outerBox.adjusted(2, 2, -2, -2);
    QPainterPath outer, inner;
    outer.addRoundedRect(outerBox, 9, 9);
    inner.addRoundedRect(innerBox, 7.5, 7.5);
    paintBody(p, outer, inner, outerBox, look);

    const qreal rowH = 13.0;
    // Centres the 195-pixel column of rows in the inner box. In the 209-pixel picture the inner
    // box runs from 2.5 to 206.5, so level 15 starts at 2.5 + (204 − 195) / 2 = 7 and level 1 ends
    // at 202.
    const qreal top = innerBox.top() + (innerBox.height() - 15 * rowH) / 2;
    const QFont font = labelFont(11);
    p.setFont(font);
    for (int level = 15; level >= 1; --level) {
        // Level 15 sits on the first row and level 1 on the last; each row is inset 4 px from the
        // inner box.
        const QRectF row(innerBox.left() + 4, top + (15 - level) * rowH, innerBox.width() - 8, rowH);
        // Every even level gets a faint white band, which stripes the ladder.
        if (level % 2 == 0)
            p.fillRect(row.adjusted(-1, 0.5, 1, -0.5), QColor(255, 255, 255, 14));
        const QColor gold(255, 196, 40);
        // Only the top prize's amount is white; every other amount is gold.
        const QColor amountInk = level == 15 ? QColor(255, 255, 255) : gold;
        // A small diamond between the level and its amount.
        const QPointF d(row.left() + 26, row.center().y());
        QPainterPath diamond;
        diamond.moveTo(d + QPointF(0, -2.5));
        diamond.lineTo(d + QPointF(2.5, 0));
        diamond.lineTo(d + QPointF(0, 2.5));
        diamond.lineTo(d + QPointF(-2.5, 0));
        diamond.closeSubpath();
        p.fillPath(diamond, gold);
        struct Cell
        {
            QRectF place;
            Qt::Alignment align;
            QString text;
            QColor ink;
        };
        // The level number is right-aligned in the first 18 px and the amount runs from 34 px to
        // the row's end, leaving the diamond at 26 px between them.
        const Cell cells[] = {
            {QRectF(row.left(), row.top(), 18, rowH), Qt::AlignRight, QString::number(level), QColor(200, 206, 224)},
            {QRectF(row.left() + 34, row.top(), row.width() - 34, rowH), Qt::AlignLeft,
             QString::fromLatin1(amounts[level - 1]), amountInk},
        };
        for (const Cell &c : cells) {
            // Texts are recorded whether or not they are drawn, so builtinLadderTexts can collect
            // them from a drawing without text. Each box is rounded out to whole pixels.
            if (texts)
                texts->append({level, c.text, c.place.toAlignedRect(), c.ink});
            if (withTexts) {
                p.setPen(c.ink);
                p.drawText(c.place, c.align | Qt::AlignVCenter, c.text);
            }
        }
    }
    p.end();
    return onMagenta(img);
}

QImage draw(const Entry &e)
{
    switch (e.kind) {
    case Kind::Lifeline: return drawLifeline(e);
    case Kind::Ladder: return drawLadder(e);
    case Kind::Command: return drawCommand(e);
    }
    // Reached only for a value outside Kind; an empty image is returned.
    return {};
}

} // namespace

QImage builtinPicture(BuiltinPicture id)
{
    // Each drawn on its first use only: most are never seen under a skin.
    static std::array<QImage, BuiltinPictureCount> pictures;
    QImage &picture = pictures[size_t(id)];
    if (picture.isNull())
        picture = draw(entry(id));
    return picture;
}

QList<LadderText> builtinLadderTexts()
{
    QList<LadderText> texts;
    // The drawing itself is discarded; only the collected texts are kept.
    drawLadder(entry(BuiltinPicture::MoneyDrop), false, &texts);
    return texts;
}

QImage builtinLadderWithoutTexts()
{
    return drawLadder(entry(BuiltinPicture::MoneyDrop), false);
}

QImage builtinMask(BuiltinPicture id)
{
    const Entry &e = entry(id);
    // Commands are redrawn without their caption and are not cached. Lifelines and the ladder
    // serve as their own masks, icons and texts included.
    return e.kind == Kind::Command ? drawCommand(e, false) : builtinPicture(id);
}

QSize builtinPictureSize(BuiltinPicture id)
{
    return entry(id).size;
}

QString builtinPictureControlName(BuiltinPicture id)
{
    return QString::fromLatin1(entry(id).control);
}

std::optional<BuiltinPicture> builtinPictureForControl(const QString &objectName)
{
    for (const Entry &e : entries)
        if (objectName == QLatin1String(e.control))
            return e.id;
    return std::nullopt;
}

std::optional<BuiltinPicture> builtinPictureTwin(BuiltinPicture id)
{
    if (entry(id).kind == Kind::Ladder)
        return std::nullopt;
    // Plain and rollover pictures sit side by side in the enumeration.
    const int i = int(id);
    // NextQOff (9) gives NextQ (10) and NextQ gives back NextQOff; in the same way Five (0) pairs
    // with FiveOn (1).
    return BuiltinPicture(entry(id).rollover ? i - 1 : i + 1);
}

bool isRolloverPicture(BuiltinPicture id)
{
    return entry(id).rollover;
}

void paintStage(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in coordinates local to the area.
    p.translate(area.topLeft());
    const int width = area.width(), height = area.height();
    // A dark studio with a spotlight behind the messages.
    QRadialGradient sky(QPointF(width * 0.4, height * 0.32), width * 0.75);
    sky.setColorAt(0, QColor(38, 44, 120));
    sky.setColorAt(0.45, QColor(14, 16, 58));
    sky.setColorAt(1, QColor(2, 3, 14));
    p.fillRect(QRect(0, 0, width, height), sky);
    // Light beams from the top.
    for (int i = 0; i < 5; ++i) {
        QPainterPath beam;
        // Five beams start at x = 60, 230, 400, 570 and 740, each 16 px wide at y = 30. At the
        // bottom the first spans 30 to 150 and the last 590 to 710, so the beams fan from leaning
        // right to leaning left.
        const qreal x = 60 + i * 170;
        beam.moveTo(x - 8, 30);
        beam.lineTo(x + 8, 30);
        beam.lineTo(x + 90 - i * 30, height);
        beam.lineTo(x - 30 - i * 30, height);
        beam.closeSubpath();
        // At alpha 10 the beams only faintly lighten the sky.
        p.fillPath(beam, QColor(120, 140, 255, 10));
    }
    p.restore();
}

void applyBuiltinPicture(UsrPicBox &box, BuiltinPicture id)
{
    box.setBackStyle(0);
    box.setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    // Drawn only if the control is seen without its skin's pictures.
    box.setPictureLater(builtinPictureSize(id), [id] { return builtinPicture(id); }, [id] { return builtinMask(id); });
}

} // namespace orv
