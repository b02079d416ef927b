#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace runtime {

// Where a window's frame of the given size goes on a screen's available area: centred on
// each axis where it fits. Where it is wider or taller than the area, its left or top edge
// goes to the area's, so that the title bar and the menu bar stay where the player can reach
// them to move the window; the rest runs off the far edge.
QPoint centredFrameTopLeft(const QRect &available, const QSize &frame);

} // namespace runtime
