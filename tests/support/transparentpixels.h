#pragma once

#include <QImage>

// A picture with every fully transparent pixel the same, whatever colour it carries, so that
// two encodings of one icon compare equal where they show nothing.
inline QImage withTransparencyCleared(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                image.setPixel(x, y, 0);
    return image;
}
