#pragma once

#include <QPoint>

class QWidget;

// True when the screen shows `widget`'s top-level window at the global point: no other
// window, of this program or another, lies over it there. On X the server is asked, as
// only it knows how the windows stack; elsewhere the answer is always true.
bool showsOnTopAt(const QWidget *widget, QPoint globalPos);
