#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The pictures a window hands the window manager for its title bar and task list
// (_NET_WM_ICON), read from the X server as the window manager reads them.
QList<QImage> windowIconImages(const QString &windowId);

// Empty when the window offers exactly the program's 32- and 16-pixel window icon
// pictures, pixel for pixel; otherwise what is wrong.
QString windowIconComplaint(const QString &windowId);
