/*
 * Declares the icon table and reads its entries by icon number, which must lie in 0 to 14, since
 * nothing checks it.
 */
#pragma once

#include "iconentry.h"

#include <QString>
#include <array>
#include <cstddef>

// The fifteen icons by icon number.
inline constexpr int IconCount = 15;

extern const std::array<IconEntry, IconCount> IconTable;

inline const IconEntry &iconEntry(int iconNumber)
{
    return IconTable[static_cast<std::size_t>(iconNumber)];
}

inline QString IconDescription(int iconNumber)
{
    return QString::fromUtf16(iconEntry(iconNumber).description);
}
