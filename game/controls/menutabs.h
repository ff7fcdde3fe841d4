#pragma once
#include <QImage>
#include <QKeySequence>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include <array>

namespace orv {

// The five items of the menu bar, left to right.
enum class MenuItem { Game, QSet, Options, About, Quit };
inline constexpr int MenuItemCount = 5;

// The three pictures of an item: current (the open screen), selectable, and
// the hover picture that carries the click.
enum class MenuLook { Current, Selectable, Hover };

struct MenuItemInfo
{
    MenuItem item;
    const char *stem;    // "Orva": topOrva, topOrvaSel, topOrvaOn
    const char *caption; // the name on the tab
    int left;            // twips in the bar
    int width;
    int currentHeight;   // the other two pictures are 225 twips high
    int keyLetter;       // the caption's underlined letter: Alt with it opens the item
};
const std::array<MenuItemInfo, MenuItemCount> &menuItems();
inline constexpr int MenuTabHeightTwips = 225;
// The header line, from the top of the bar.
inline constexpr int MenuLineTwips = 105;

// Alt with the item's underlined letter.
QKeySequence menuItemKey(MenuItem item);

// "topOrva", "topOrvaSel", "topOrvaOn".
QString menuImageName(MenuItem item, MenuLook look);

// The tab's outline in a picture of the given size: an elongated hexagon
// whose side points lie on the header line.
QPainterPath menuTabOutline(const QSize &size, int lineY);

// The size of a tab's picture, without drawing it.
QSize menuTabSize(MenuItem item, MenuLook look);
// The picture of an item in one of its looks, at the item's size in pixels.
// Outside the tab the picture is black, so it covers the header line.
QImage menuTabImage(MenuItem item, MenuLook look);

} // namespace orv
