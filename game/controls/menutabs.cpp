/*
 * Defines the menu bar's five tabs and draws their pictures. One static table gives, for each
 * item, its picture-name stem, caption, place, width, open-tab height and underlined letter. The
 * Alt shortcut, picture name, size and drawn picture are all derived from that table. A tab is
 * drawn in one of three looks. The current look is the lower half of the outline hanging from the
 * header line. The other two looks are a full hexagon, filled black or, for the hover look,
 * orange.
 */
#include "menutabs.h"

#include "geometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace orv {

const std::array<MenuItemInfo, MenuItemCount> &menuItems()
{
    // Items are looked up by size_t(item), so the rows must stay in MenuItem order. keyLetter
    // indexes the caption, so it must fall inside the caption and name an upper-case letter.
    static const std::array<MenuItemInfo, MenuItemCount> items = {{
        // No letter of the game screen's own keys (A-D, N, R, S, Y).
        {MenuItem::Game, "Orva", "ORVANTA", 240, 1230, 150, 0},
        {MenuItem::QSet, "QSet", "QUESTION SET", 1680, 1380, 165, 0},
        {MenuItem::Options, "Opt", "OPTIONS", 3240, 945, 150, 1},
        {MenuItem::About, "Abt", "ABOUT", 4320, 780, 150, 1},
        {MenuItem::Quit, "Quit", "QUIT", 5280, 690, 165, 1},
    }};
    return items;
}

QKeySequence menuItemKey(MenuItem item)
{
    const MenuItemInfo &info = menuItems()[size_t(item)];
    // The letter's distance from 'A' is added to Qt::Key_A. For "OPTIONS" with keyLetter 1 this
    // gives 'P', so the result is Alt+P.
    return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (info.caption[info.keyLetter] - 'A')));
}

QString menuImageName(MenuItem item, MenuLook look)
{
    // The stem "QSet" gives "topQSet" for the current look and "topQSetSel" for the selectable
    // look.
    QString name = QStringLiteral("top") + QLatin1String(menuItems()[size_t(item)].stem);
    switch (look) {
    case MenuLook::Current: break;
    case MenuLook::Selectable: name += QStringLiteral("Sel"); break;
    case MenuLook::Hover: name += QStringLiteral("On"); break;
    }
    return name;
}

QPainterPath menuTabOutline(const QSize &size, int lineY)
{
    // Half a pixel in, so a one-pixel pen stays inside the picture.
    const qreal l = 0.5, r = size.width() - 0.5, t = 0.5, b = size.height() - 0.5;
    // The side points stick out by half the height but by at least 2 pixels. A 15-pixel-high
    // picture has b - t = 14, which gives a slant of 7.
    const qreal slant = qMax<qreal>(2, (b - t) / 2);
    QPainterPath path;
    path.moveTo(l, lineY + 0.5);
    path.lineTo(l + slant, t);
    path.lineTo(r - slant, t);
    path.lineTo(r, lineY + 0.5);
    path.lineTo(r - slant, b);
    path.lineTo(l + slant, b);
    path.closeSubpath();
    return path;
}

namespace {

// The largest bold Tahoma up to maxPixels whose caption fits the width.
QFont captionFont(const QString &caption, int width, int maxPixels)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    // The search tries sizes from maxPixels down to 6. If even 6 pixels is too wide, the loop ends
    // with the font still set to 6.
    for (int pixels = maxPixels; pixels > 5; --pixels) {
        f.setPixelSize(pixels);
        if (QFontMetrics(f).horizontalAdvance(caption) <= width)
            break;
    }
    return f;
}

// The caption centred in area, its key letter underlined.
void drawCaption(QPainter &p, const QRect &area, const QString &caption, int keyLetter)
{
    p.drawText(area, Qt::AlignCenter, caption);
    const QFontMetrics fm(p.font());
    // The underline starts where the centred caption begins, plus the width of the letters before
    // the key letter. It is as wide as that letter, less 2 pixels.
    const int left = area.left() + (area.width() - fm.horizontalAdvance(caption)) / 2
                   + fm.horizontalAdvance(caption.left(keyLetter));
    const int width = fm.horizontalAdvance(caption.at(keyLetter));
    const int base = area.top() + (area.height() - fm.height()) / 2 + fm.ascent() + 1;
    p.save();
    // Antialiasing is off so the underline stays a crisp one-pixel line. save/restore returns the
    // hint for any later drawing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawLine(left, base, left + width - 2, base);
    p.restore();
}

} // namespace

QSize menuTabSize(MenuItem item, MenuLook look)
{
    const MenuItemInfo &info = menuItems()[size_t(item)];
    // Only the current look has its own height. The selectable and hover looks share
    // MenuTabHeightTwips.
    const int heightTwips = look == MenuLook::Current ? info.currentHeight : MenuTabHeightTwips;
    return QSize(px(info.width), px(heightTwips));
}

QImage menuTabImage(MenuItem item, MenuLook look)
{
    const MenuItemInfo &info = menuItems()[size_t(item)];
    const QSize size = menuTabSize(item, look);
    const int lineY = px(MenuLineTwips);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString caption = QString::fromLatin1(info.caption);
    const QColor orange = colorFromStored(33023);

    if (look == MenuLook::Current) {
        // Only the lower half of the outline, hanging from the header line
        // under the name: the tab lies open towards the line.
        const qreal l = 0.5, r = size.width() - 0.5, b = size.height() - 0.5;
        // The slant spans only the distance from the header line to the bottom, because the upper
        // half of the outline is not drawn.
        const qreal slant = qMax<qreal>(2, b - lineY);
        QPainterPath lower;
        lower.moveTo(l, lineY + 0.5);
        lower.lineTo(l + slant, b);
        lower.lineTo(r - slant, b);
        lower.lineTo(r, lineY + 0.5);
        p.setPen(QPen(Qt::white, 1));
        p.drawPath(lower);
        // The text sits between the slants, from the top of the picture down to just above the
        // bottom edge, so the caption can lie over the header line.
        const QRect textArea(int(slant) + 1, 0, size.width() - 2 * int(slant) - 2, int(b) - 1);
        p.setFont(captionFont(caption, textArea.width(), 9));
        drawCaption(p, textArea, caption, info.keyLetter);
        return image;
    }

    const QPainterPath outline = menuTabOutline(size, lineY);
    const bool hover = look == MenuLook::Hover;
    p.fillPath(outline, hover ? orange : QColor(Qt::black));
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(outline);
    const int slant = qMax(2, size.height() / 2);
    const QRect textArea(slant, 1, size.width() - 2 * slant, size.height() - 2);
    // The caption is a light tint on the orange hover fill and white otherwise.
    p.setPen(hover ? QColor(255, 244, 228) : QColor(Qt::white));
    p.setFont(captionFont(caption, textArea.width(), 9));
    drawCaption(p, textArea, caption, info.keyLetter);
    return image;
}

} // namespace orv
