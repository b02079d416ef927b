#pragma once

#include <QString>
#include <array>

// The fifteen icons by icon number: what each shows, the label printed under it
// in the background picture (one or two lines) and its description (the slot's tooltip).
struct IconEntry
{
    const char *shows;
    const char *labelLine1;
    const char *labelLine2; // empty for a one-line label
    const char16_t *description;
};

inline constexpr int IconCount = 15;

extern const std::array<IconEntry, IconCount> IconTable;

inline QString IconDescription(int iconNumber)
{
    return QString::fromUtf16(IconTable[static_cast<std::size_t>(iconNumber)].description);
}
