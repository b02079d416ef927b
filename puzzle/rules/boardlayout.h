#pragma once

#include "boxplace.h"

#include <array>
#include <cstddef>

// Board positions: 0 to 14 the tiles, 15 to 29 the slots; slot 15 + k is icon k's place.
inline constexpr int BoxCount = 30;
inline constexpr int TileCount = 15;
inline constexpr int FirstSlot = 15;

// Every box of the board is 55 x 55 pixels with a 2-pixel sunken border,
// leaving an inside of 51 x 51 that an icon picture fills exactly.
inline constexpr int BoxSize = 55;
inline constexpr int BoxBorder = 2;
inline constexpr int PictureSize = 51;

// Top-left corners by board position.
inline constexpr std::array<BoxPlace, BoxCount> BoxPlaces{{
    {20, 378}, {113, 378}, {207, 378}, {300, 378}, {393, 378}, {487, 378}, {580, 378}, {673, 378},
    {20, 450}, {113, 450}, {207, 450}, {300, 450}, {393, 450}, {487, 450}, {580, 450},
    {72, 24}, {210, 24}, {345, 24}, {483, 24}, {618, 24},
    {72, 141}, {210, 138}, {345, 138}, {483, 138}, {618, 138},
    {72, 264}, {210, 264}, {345, 264}, {483, 264}, {618, 264},
}};

constexpr BoxPlace boxPlace(int position)
{
    return BoxPlaces[static_cast<std::size_t>(position)];
}
