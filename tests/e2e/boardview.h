#pragma once

#include "boxtable.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>

// The board's positions: 0 to 14 the tiles, 15 + k the slot of icon k.
inline constexpr int BoxCount = BoxTable::Count;
inline constexpr int TileCount = BoxTable::Tiles;
inline constexpr int FirstSlot = BoxTable::FirstSlot;

// One screenshot read as the game's main window: the boxes of the board, the clock label,
// the buttons and the line, by their places in the client area.
class BoardView
{
public:
    BoardView(const QImage &shot, QPoint clientOrigin);

    // The 51 x 51 inside of the box at a board position, within its 2-pixel border.
    QImage inside(int position) const;
    bool insideIsAll(int position, QRgb colour) const;
    // The box's sunken border is drawn: its top and left edges are dark.
    bool showsBox(int position) const;
    // Where the box would draw its border there is only the white of the background's
    // square: a slot that is not shown.
    bool borderPlaceIsWhite(int position) const;

    // The clock label's rectangle shows the field alone (hidden), or navy digits on it.
    bool clockIsHidden() const;
    bool clockShowsDigits() const;
    QImage clock() const;

    // The darkest pixel of a button's caption band: black for an enabled button,
    // grey for a disabled one.
    int captionDarkness(int commandNumber) const;

    bool clientHolds(QRgb colour) const;
    bool lineIsNavy() const;

    QPoint screenPoint(QPoint clientPoint) const { return m_origin + clientPoint; }
    QPoint centreOf(int position) const;
    QRect boxRect(int position) const;
    QPoint centreOfCommand(int commandNumber) const;
    QRect clientRect() const;
    const QImage &shot() const { return m_shot; }

private:
    QImage m_shot;
    QPoint m_origin;
};

// The fifteen icons as the background picture shows them before a deal, cut out exactly
// where slot 15 + k shows its picture, so a tile's inside can be matched against them.
class IconCatalogue
{
public:
    IconCatalogue() = default;
    explicit IconCatalogue(const BoardView &beforeDeal);

    // The icon number whose picture the image is, or -1 for none (or more than one).
    int identify(const QImage &inside) const;
    const QImage &icon(int iconNumber) const { return m_icons.at(iconNumber); }
    // Empty when every icon is drawn (not blank white) and no two are alike.
    QString complaint() const;

private:
    std::array<QImage, 15> m_icons;
};

// What a box of the board must show: hidden (a slot, showing the background's icon
// through), or shown with an icon picture or with none.
struct BoxState
{
    bool shown = true;
    int icon = -1;
};
using BoardState = std::array<BoxState, 30>;

// Empty when the view shows the board state; otherwise what differs. Boxes that lie
// under `covered` (a screen rectangle, such as another window) are not judged.
QString boardComplaint(const BoardView &view, const IconCatalogue &icons, const BoardState &expected, const QRect &covered = {});
