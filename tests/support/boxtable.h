#pragma once

// The thirty boxes of the board where the player must find them, written out here rather
// than taken from the program, so that a box the program misplaces fails the tests that
// look for it: positions 0 to 14 are the tiles, 15 + k is the slot of icon k.

#include <QRect>
#include <QRgb>

#include <array>

namespace BoxTable {

inline constexpr int Count = 30;
inline constexpr int Tiles = 15;
inline constexpr int FirstSlot = 15;
inline constexpr int Size = 55;    // every box, border included
inline constexpr int Border = 2;   // the sunken edge
inline constexpr int Inside = 51;  // where a picture shows

inline constexpr QRgb White = 0xffffffff;    // a tile: 255, 255, 255
inline constexpr QRgb Lavender = 0xfff0e7ff; // a slot: 240, 231, 255

struct Box
{
    int left; // in pixels of the main window's client area
    int top;
    QRgb colour;
    int tabIndex;
};

inline constexpr std::array<Box, Count> Boxes{{
    {20, 378, White, 0},      {113, 378, White, 1},     {207, 378, White, 2},     {300, 378, White, 3},
    {393, 378, White, 4},     {487, 378, White, 5},     {580, 378, White, 6},     {673, 378, White, 7},
    {20, 450, White, 8},      {113, 450, White, 9},     {207, 450, White, 10},    {300, 450, White, 11},
    {393, 450, White, 12},    {487, 450, White, 13},    {580, 450, White, 14},
    {72, 24, Lavender, 15},   {210, 24, Lavender, 16},  {345, 24, Lavender, 17},  {483, 24, Lavender, 20},
    {618, 24, Lavender, 21},  {72, 141, Lavender, 22},  {210, 138, Lavender, 23}, {345, 138, Lavender, 24},
    {483, 138, Lavender, 25}, {618, 138, Lavender, 26}, {72, 264, Lavender, 27},  {210, 264, Lavender, 30},
    {345, 264, Lavender, 31}, {483, 264, Lavender, 32}, {618, 264, Lavender, 33},
}};

// The tab indices of the other controls that can take the focus.
inline constexpr int Command1TabIndex = 18; // "Край на подредбата"
inline constexpr int Command2TabIndex = 28; // "Нов пъзел"
inline constexpr int Command3TabIndex = 29; // "Изход от програмата"

inline const Box &box(int position)
{
    return Boxes.at(static_cast<std::size_t>(position));
}

// The whole box, and where its picture shows, in client-area pixels.
inline QRect rect(int position)
{
    return QRect(box(position).left, box(position).top, Size, Size);
}

inline QRect insideRect(int position)
{
    return rect(position).adjusted(Border, Border, -Border, -Border);
}

inline QPoint centre(int position)
{
    return QPoint(box(position).left + Size / 2, box(position).top + Size / 2);
}

} // namespace BoxTable
