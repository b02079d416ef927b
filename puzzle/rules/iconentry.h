#pragma once

// One icon: what it shows, the label printed under it in the background picture
// (one or two lines) and its description (the slot's tooltip).
struct IconEntry
{
    const char *shows;
    const char *labelLine1;
    const char *labelLine2; // empty for a one-line label
    const char16_t *description;
};
