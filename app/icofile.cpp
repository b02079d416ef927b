// Build-time tool for Windows builds: writes the window icon, both sizes, as an .ico file
// for the executable's resources, so that the icon has one source, the program's own pictures.
#include "pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

namespace {

void put16(QByteArray &out, quint16 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&value), 2);
}

void put32(QByteArray &out, quint32 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&value), 4);
}

// One icon image as a device-independent bitmap: 32-bit colour rows, then the 1-bit
// transparency mask, both bottom-up, the height counting both halves.
QByteArray iconBitmap(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(2 * size));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, quint32(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            put32(out, image.pixel(x, y));
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QByteArray images[] = {iconBitmap(Pictures::windowIconImage(32)), iconBitmap(Pictures::windowIconImage(16))};
    const int sizes[] = {32, 16};

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, 2);
    quint32 offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        ico.append(char(sizes[i]));
        ico.append(char(sizes[i]));
        ico.append(char(0));
        ico.append(char(0));
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        ico.append(image);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
        return 1;
    return 0;
}
