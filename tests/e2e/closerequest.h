#pragma once

#include <QString>

// Asks the window manager to close a window, as a pager or taskbar does
// (_NET_CLOSE_WINDOW): the window manager then treats it exactly like a click on the
// window's close box, whichever window has the focus.
bool requestWindowClose(const QString &windowId);
