#include "pictures.h"

#include "boardlayout.h"
#include "icontable.h"

#include <QPixmap>
#include <QResource>

// The pictures were rendered while building and are carried as resources; qt_add_resources
// links them into every program that uses this library (see CMakeLists.txt).

namespace Pictures {
namespace {

constexpr QSize BackgroundSize(753, 544);
constexpr QSize IconSize(PictureSize, PictureSize);

// A picture carried as its bare RGB888 rows. The image reads the resource's memory in
// place: nothing is decoded or copied until a pixmap is made of it.
QImage rowsResource(const QString &name, QSize size)
{
    const QString path = QStringLiteral(":/pictures/") + name;
    const QResource resource(path);
    if (!resource.isValid())
        qFatal("The picture %s is missing from the resources", qPrintable(path));
    const qsizetype bytesPerLine = (size.width() * 3 + 3) / 4 * 4;
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() != bytesPerLine * size.height())
        qFatal("The picture %s is not %dx%d uncompressed RGB rows", qPrintable(path), size.width(), size.height());
    return QImage(resource.data(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB888);
}

} // namespace

QImage iconPicture(int iconNumber)
{
    if (iconNumber < 0 || iconNumber >= IconCount)
        return {};
    return rowsResource(QStringLiteral("icon-%1.rgb").arg(iconNumber, 2, 10, QLatin1Char('0')), IconSize);
}

QImage backgroundPicture()
{
    return rowsResource(QStringLiteral("background.rgb"), BackgroundSize);
}

QPixmap backgroundPixmap()
{
    return QPixmap::fromImage(backgroundPicture());
}

QImage windowIconImage(int size)
{
    if (size != 32 && size != 16)
        return {};
    // Kept as drawn: an indexed image of the 16-colour palette plus a transparent entry.
    const QString path = QStringLiteral(":/pictures/monitor-%1.xpm").arg(size);
    const QImage image(path);
    if (image.isNull())
        qFatal("The picture %s is missing from the resources", qPrintable(path));
    return image;
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {32, 16})
        icon.addPixmap(QPixmap::fromImage(windowIconImage(size)));
    return icon;
}

} // namespace Pictures
