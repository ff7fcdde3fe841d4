// Draws the menu icons of the three programs into a hicolor icon theme
// folder: <out>/hicolor/<N>x<N>/apps/org.orvanta.<Program>.png. Everything is
// drawn from paths (no fonts), so the pictures are the same on every machine.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// All drawing is in a 256 × 256 design space, scaled to the icon's size.
using Drawing = std::function<void(QPainter &)>;

const QColor Navy(0x10, 0x1c, 0x4a);
const QColor DeepBlue(0x1d, 0x3a, 0x8f);
const QColor Gold(0xff, 0xd0, 0x40);
const QColor Orange(0xf0, 0x80, 0x10);
const QColor Cream(0xff, 0xf6, 0xdc);

// Six corners 60 degrees apart. For centre (128, 128) and radius 122 the first corner is (128, 6),
// because Qt's y axis points down.
QPolygonF hexagon(QPointF centre, qreal radius)
{
    QPolygonF p;
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(60.0 * i - 90.0); // a point at the top
        p << centre + QPointF(radius * qCos(a), radius * qSin(a));
    }
    return p;
}

// Gold at from, fading to orange at to. The gradient is returned as a QBrush.
QBrush goldGradient(QPointF from, QPointF to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, Gold);
    g.setColorAt(1, Orange);
    return g;
}

// The question mark of the game: a hook, a stem and a dot.
void questionMark(QPainter &p, const QColor &colour, qreal width)
{
    // The hook's coordinates are in the 256 design space and centred on x 128.
    QPainterPath hook;
    hook.moveTo(92, 104);
    hook.cubicTo(92, 70, 164, 62, 164, 102);
    hook.cubicTo(164, 128, 128, 130, 128, 156);
    hook.lineTo(128, 164);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The dot's radius is 0.62 times the stroke width, so it keeps its weight. With width 26 it is
    // about 16 units.
    p.drawEllipse(QPointF(128, 196), width * 0.62, width * 0.62);
}

// Layers are painted back to front, so this order decides what covers what.
void drawGame(QPainter &p)
{
    // A shadow, the gold frame, the dark blue face of the answer panels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the frame hexagon moved down and right by a few units, showing only at those
    // edges.
    p.drawPolygon(hexagon({131, 133}, 122));
    p.setBrush(goldGradient({40, 10}, {216, 246}));
    p.drawPolygon(hexagon({128, 128}, 122));
    QRadialGradient face(QPointF(110, 96), 150);
    face.setColorAt(0, DeepBlue);
    face.setColorAt(1, Navy);
    p.setBrush(face);
    p.drawPolygon(hexagon({128, 128}, 100));
    p.setPen(QPen(QColor(255, 255, 255, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(hexagon({128, 128}, 92));
    questionMark(p, Gold, 26);
}

void drawSkinEditor(QPainter &p)
{
    // A painter's palette with its thumb hole and blobs of paint.
    QPainterPath board;
    board.addEllipse(QRectF(16, 40, 214, 176));
    QPainterPath notch;
    notch.addEllipse(QRectF(150, 150, 80, 60));
    QPainterPath hole;
    hole.addEllipse(QRectF(150, 118, 30, 26));
    // The thumb notch and the hole are cut out of the board, so the shadow, fill and outline below
    // all share the cut-outs.
    const QPainterPath palette = board.subtracted(notch).subtracted(hole);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(palette.translated(3, 4));
    p.setBrush(goldGradient({20, 40}, {230, 216}));
    p.drawPath(palette);
    // The outline is stroked after the fill so that it lies on top of it.
    p.setPen(QPen(QColor(0x8a, 0x4a, 0x08), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(palette);
    const struct { QPointF at; QColor colour; } blobs[] = {
        {{62, 96}, QColor(0xe0, 0x20, 0x30)},
        {{104, 70}, DeepBlue},
        {{152, 76}, QColor(0x20, 0xa0, 0x40)},
        {{56, 150}, QColor(0xff, 0xff, 0xff)},
        {{100, 176}, QColor(0x80, 0x30, 0xb0)},
    };
    for (const auto &b : blobs) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.setBrush(b.colour);
        p.drawEllipse(b.at, 18, 16);
    }
    // A brush laid across, its tip wet with blue.
    p.save();
    // In the brush's own frame the handle runs from y -20 to 85, the ferrule from -52 to -18, and
    // the tip reaches -112.
    p.translate(164, 140);
    p.rotate(-50);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2));
    p.setBrush(QColor(0x6b, 0x3a, 0x1a));
    p.drawRoundedRect(QRectF(-10, -20, 20, 105), 8, 8); // handle
    p.setBrush(QColor(0xc0, 0xc4, 0xcc));
    p.drawRect(QRectF(-12, -52, 24, 34)); // ferrule
    QPainterPath tip;
    tip.moveTo(-12, -52);
    tip.cubicTo(-14, -80, -4, -100, 0, -112);
    tip.cubicTo(4, -100, 14, -80, 12, -52);
    tip.closeSubpath();
    p.setBrush(DeepBlue);
    p.drawPath(tip);
    p.restore();
}

void drawFeedback(QPainter &p)
{
    // An envelope with a gold seal that carries the game's question mark.
    const QRectF body(18, 58, 220, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(body.translated(3, 4), 10, 10);
    p.setBrush(Cream);
    p.setPen(QPen(Navy, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(body, 10, 10);
    QPainterPath folds;
    // The two folds run from the bottom corners in towards the middle.
    folds.moveTo(body.bottomLeft() + QPointF(8, -6));
    folds.lineTo(108, 136);
    folds.moveTo(body.bottomRight() + QPointF(-8, -6));
    folds.lineTo(148, 136);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xb0, 0xa4, 0x80), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(folds);
    QPolygonF flap;
    // The flap's point is (128, 146), which is also the centre of the seal drawn over it.
    flap << body.topLeft() + QPointF(4, 3) << QPointF(128, 146) << body.topRight() + QPointF(-4, 3);
    p.setPen(QPen(Navy, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf4, 0xe8, 0xc4));
    p.drawPolygon(flap);
    p.setPen(QPen(QColor(0x8a, 0x4a, 0x08), 3));
    p.setBrush(goldGradient({100, 118}, {156, 174}));
    p.drawEllipse(QPointF(128, 146), 34, 34);
    // Shrinks the mark to 0.28 and moves its design point (128, 142) onto the seal centre. Its
    // stroke of 30 becomes about 8 units.
    p.save();
    p.translate(128, 146);
    p.scale(0.28, 0.28);
    p.translate(-128, -142);
    questionMark(p, Navy, 30);
    p.restore();
}

bool writeIcon(const QString &out, const QString &name, int size, const Drawing &draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds no defined pixels, so it is cleared to transparent before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 256 design space onto the icon. For 16 pixels the factor is 0.0625.
    p.scale(size / 256.0, size / 256.0);
    draw(p);
    p.end();
    // Both %2 take the size. For 48 the folder is <out>/hicolor/48x48/apps.
    const QDir folder(QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size));
    // The folder is made for each icon; it is false only when it cannot be created.
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    return image.save(folder.filePath(name + QStringLiteral(".png")), "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_icongen <icon folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Each name becomes the PNG's file name in every size folder.
    const struct { const char *name; Drawing draw; } icons[] = {
        {"org.orvanta.Orvgame", drawGame},
        {"org.orvanta.Orvskin", drawSkinEditor},
        {"org.orvanta.Orvfeed", drawFeedback},
    };
    // Three icons in seven sizes make 21 files. The first one that fails ends the program with 1.
    for (const auto &icon : icons)
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            if (!writeIcon(out, QString::fromLatin1(icon.name), size, icon.draw)) {
                std::fprintf(stderr, "%s: cannot write the %d pixel icon of %s\n", argv[1], size, icon.name);
                return 1;
            }
    return 0;
}
