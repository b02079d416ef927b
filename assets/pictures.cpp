#include "pictures.h"
namespace Pictures {
QImage iconPicture(int) { QImage i(51, 51, QImage::Format_RGB888); i.fill(Qt::white); return i; }
QImage backgroundPicture() { QImage i(753, 544, QImage::Format_RGB888); i.fill(QColor(255, 255, 210)); return i; }
QImage windowIconImage(int size) { QImage i(size, size, QImage::Format_ARGB32); i.fill(Qt::transparent); return i; }
QIcon windowIcon() { return QIcon(); }
}
