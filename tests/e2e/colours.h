#pragma once

#include <QColor>

// The colours the game's window must show, exactly.
namespace Colours {
inline constexpr QRgb Field = 0xffffffd2;    // the background picture's field: 255, 255, 210
inline constexpr QRgb Lavender = 0xfff0e7ff; // an empty slot: 240, 231, 255
inline constexpr QRgb White = 0xffffffff;    // an empty tile, and the inside of the background's squares
inline constexpr QRgb Navy = 0xff000080;     // the separator line and the clock's digits
} // namespace Colours
