#include "pictures.h"

#include "icontable.h"

#include <QPixmap>

#include <array>

// The pictures were rendered while building and are carried as resources (see CMakeLists.txt).
static void loadPictureResources()
{
    // A static library's resources are only linked in when something asks for them.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(tavrelin_pictures);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace Pictures {
namespace {

QImage loadResource(const QString &name, QImage::Format format)
{
    loadPictureResources();
    const QImage image(QStringLiteral(":/pictures/") + name);
    Q_ASSERT_X(!image.isNull(), "Pictures", "a picture is missing from the resources");
    return image.convertToFormat(format);
}

} // namespace

QImage iconPicture(int iconNumber)
{
    if (iconNumber < 0 || iconNumber >= IconCount)
        return {};
    static const std::array<QImage, IconCount> icons = [] {
        std::array<QImage, IconCount> loaded;
        for (int k = 0; k < IconCount; ++k)
            loaded[static_cast<std::size_t>(k)] =
                loadResource(QStringLiteral("icon-%1.bmp").arg(k, 2, 10, QLatin1Char('0')), QImage::Format_RGB888);
        return loaded;
    }();
    return icons[static_cast<std::size_t>(iconNumber)];
}

QImage backgroundPicture()
{
    return loadResource(QStringLiteral("background.bmp"), QImage::Format_RGB888);
}

QPixmap backgroundPixmap()
{
    // Straight from the resource: the BMP reader already gives the 32-bit form a pixmap
    // keeps, so start-up makes no converted copies of the largest picture.
    loadPictureResources();
    return QPixmap(QStringLiteral(":/pictures/background.bmp"));
}

QImage windowIconImage(int size)
{
    if (size != 32 && size != 16)
        return {};
    // Kept as drawn: an indexed image of the 16-colour palette plus a transparent entry.
    loadPictureResources();
    return QImage(QStringLiteral(":/pictures/monitor-%1.xpm").arg(size));
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {32, 16})
        icon.addPixmap(QPixmap::fromImage(windowIconImage(size)));
    return icon;
}

} // namespace Pictures
