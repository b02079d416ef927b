/*
 * Finds where a frame goes inside an available area: centred on each axis, or against the area's
 * left or top edge where it is too large.
 */
#include "centredframe.h"

namespace runtime {

namespace {

int centredStart(int areaStart, int areaLength, int length)
{
    if (length > areaLength)
        return areaStart;
    // Area starting at 100 and 800 long, frame 300: 100 + 500 / 2 = 350; an odd leftover pixel
    // goes to the far side.
    return areaStart + (areaLength - length) / 2;
}

} // namespace

QPoint centredFrameTopLeft(const QRect &available, const QSize &frame)
{
    return QPoint(centredStart(available.left(), available.width(), frame.width()),
                  centredStart(available.top(), available.height(), frame.height()));
}

} // namespace runtime
