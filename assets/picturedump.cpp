// Writes every picture the program carries as a PNG file into the folder given, so
// that a person can look at them at their true size:
//
//   tavrelin_picturedump <folder>
//
// icon-00.png ... icon-14.png, background.png, window-icon-32.png, window-icon-16.png

#include "icontable.h"
#include "pictures.h"

#include <QDir>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // reading and writing images needs no display
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: tavrelin_picturedump <folder>\n";
        return 2;
    }
    const QDir folder(args[1]);
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "tavrelin_picturedump: cannot create " << folder.path() << '\n';
        return 1;
    }

    bool ok = true;
    const auto write = [&](const QImage &image, const QString &name) {
        const QString path = folder.filePath(name);
        if (image.isNull() || !image.save(path, "PNG")) {
            QTextStream(stderr) << "tavrelin_picturedump: cannot write " << path << '\n';
            ok = false;
        }
    };
    for (int k = 0; k < IconCount; ++k)
        write(Pictures::iconPicture(k), QStringLiteral("icon-%1.png").arg(k, 2, 10, QLatin1Char('0')));
    write(Pictures::backgroundPicture(), QStringLiteral("background.png"));
    for (int size : {32, 16})
        write(Pictures::windowIconImage(size), QStringLiteral("window-icon-%1.png").arg(size));
    return ok ? 0 : 1;
}
