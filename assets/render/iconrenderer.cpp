#include "iconrenderer.h"

#include "boardlayout.h"

#include <QPainter>
#include <QSvgRenderer>

namespace IconRenderer {

QImage renderIconPicture(const QByteArray &svg, QString *error)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        *error = QStringLiteral("not a valid SVG drawing");
        return {};
    }
    // A 48-unit view box drawn at 48 pixels keeps every half-unit stroke on the pixel grid.
    if (renderer.viewBoxF() != QRectF(0, 0, DrawingSize, DrawingSize)) {
        *error = QStringLiteral("the view box must be 0 0 %1 %1").arg(DrawingSize);
        return {};
    }

    QImage canvas(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // 51 - 48 leaves 3 pixels: one before the drawing and two after it.
        const int offset = (PictureSize - DrawingSize) / 2;
        renderer.render(&painter, QRectF(offset, offset, DrawingSize, DrawingSize));
    }
    return canvas.convertToFormat(QImage::Format_RGB888);
}

} // namespace IconRenderer
