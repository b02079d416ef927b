// Build-time tool: renders the icon drawings and composes the background, writing each as
// the bare pixel rows of a 24-bit image (".rgb"), which the program carries as resources and
// shows without decoding anything at start-up.
//
//   tavrelin_picturegen <output folder> <icon 0 .svg> ... <icon 14 .svg>

#include "backgroundcomposer.h"
#include "iconrenderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <array>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "tavrelin_picturegen: " << message << '\n';
    return 1;
}

// The rows exactly as QImage keeps them in RGB888 (each padded to four bytes):
// byte-ordered, so the same on every machine.
bool saveRows(const QImage &image, const QString &path)
{
    const QImage rows = image.convertToFormat(QImage::Format_RGB888);
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(reinterpret_cast<const char *>(rows.constBits()), rows.sizeInBytes()) == rows.sizeInBytes();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts need the GUI side
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2 + IconCount)
        return fail(QStringLiteral("usage: tavrelin_picturegen <output folder> <%1 icon SVG files>").arg(IconCount));

    const QDir output(args[1]);
    if (!output.exists() && !QDir().mkpath(output.path()))
        return fail(QStringLiteral("cannot create %1").arg(output.path()));

    std::array<QImage, IconCount> icons;
    for (int k = 0; k < IconCount; ++k) {
        const QString source = args[2 + k];
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(source));
        QString error;
        QImage icon = IconRenderer::renderIconPicture(file.readAll(), &error);
        if (icon.isNull())
            return fail(QStringLiteral("%1: %2").arg(source, error));
        const QString target = output.filePath(QStringLiteral("icon-%1.rgb").arg(k, 2, 10, QLatin1Char('0')));
        if (!saveRows(icon, target))
            return fail(QStringLiteral("cannot write %1").arg(target));
        icons[static_cast<std::size_t>(k)] = std::move(icon);
    }

    QString error;
    const QFont font = BackgroundComposer::labelFont(&error);
    if (!error.isEmpty())
        return fail(error);
    const QImage background = BackgroundComposer::composeBackground(icons, font);
    const QString target = output.filePath(QStringLiteral("background.rgb"));
    if (!saveRows(background, target))
        return fail(QStringLiteral("cannot write %1").arg(target));
    return 0;
}
