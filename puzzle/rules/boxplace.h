#pragma once

// A box's top-left corner in pixels of the main window's client area.
struct BoxPlace
{
    int left;
    int top;
};
