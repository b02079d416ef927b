#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Turns one hand-drawn icon (SVG, a 48 x 48 view box) into its icon picture:
// 51 x 51, 24-bit, the drawing centred on a white ground.
namespace IconRenderer {

inline constexpr int DrawingSize = 48;

// A null image, with the reason in *error, when the SVG cannot be used.
QImage renderIconPicture(const QByteArray &svg, QString *error);

} // namespace IconRenderer
