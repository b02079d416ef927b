// Build-time tool: writes the window icon, both sizes, as PNG files for a Linux desktop's
// icon theme, so that the desktop shows the same icon as the window.
//
//   tavrelin_iconpng <folder>      writes tavrelin-16.png and tavrelin-32.png
#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // reading and writing images needs no display
    if (argc != 2) {
        QTextStream(stderr) << "usage: tavrelin_iconpng <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "tavrelin_iconpng: cannot create " << folder.path() << '\n';
        return 1;
    }
    for (int size : {16, 32}) {
        const QString path = folder.filePath(QStringLiteral("tavrelin-%1.png").arg(size));
        if (!Pictures::windowIconImage(size).save(path, "PNG")) {
            QTextStream(stderr) << "tavrelin_iconpng: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
