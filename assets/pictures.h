#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The pictures the program shows, all built into the binary.
namespace Pictures {

QImage iconPicture(int iconNumber); // 51 x 51, RGB888, the icon on a white ground
QImage backgroundPicture();         // 753 x 544, RGB888
QPixmap backgroundPixmap();         // the same picture, ready to be shown
QImage windowIconImage(int size);   // 32 or 16, 16 colours, transparent surround
QIcon windowIcon();                 // both sizes

} // namespace Pictures
