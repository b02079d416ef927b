// Build-time tool: writes the window icon, both sizes, as a 16-colour .ico file for the
// Windows executable's resources, so that the icon has one source, the program's own pictures.
//
//   tavrelin_icofile <file.ico>
#include "pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QtEndian>

#include <array>
#include <optional>

namespace {

// The 16-colour palette the window icon is drawn in, in the order of the standard 16-colour
// bitmap palette.
constexpr std::array<QRgb, 16> Palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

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

std::optional<int> paletteIndex(QRgb colour)
{
    for (int i = 0; i < int(Palette.size()); ++i)
        if (Palette[std::size_t(i)] == (colour & 0xFFFFFF))
            return i;
    return std::nullopt;
}

// One icon image as a device-independent bitmap: the header (its height counting both
// halves), the palette, 4-bit colour rows, then the 1-bit transparency mask, both bottom-up
// and each row padded to four bytes. Empty if a pixel is not of the palette.
QByteArray iconBitmap(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int colourStride = ((size * 4 + 31) / 32) * 4;
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(2 * size));
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, quint32((colourStride + maskStride) * size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (QRgb colour : Palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue; // black under a set mask bit: the screen shows through
            const std::optional<int> index = paletteIndex(pixel);
            if (!index)
                return {};
            row[x / 2] = char(row[x / 2] | (x % 2 ? *index : *index << 4));
        }
        out.append(row);
    }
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
    QCoreApplication app(argc, argv); // reading the pictures needs no display
    if (argc != 2) {
        QTextStream(stderr) << "usage: tavrelin_icofile <file.ico>\n";
        return 2;
    }
    const int sizes[] = {32, 16};
    QByteArray images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = iconBitmap(Pictures::windowIconImage(sizes[i]));
        if (images[i].isEmpty()) {
            QTextStream(stderr) << "tavrelin_icofile: the " << sizes[i]
                                << "-pixel window icon has a colour outside the 16-colour palette\n";
            return 1;
        }
    }

    // The icon directory: one entry per image, then the images.
    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, 2);
    quint32 offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        ico.append(char(sizes[i]));
        ico.append(char(sizes[i]));
        ico.append(char(Palette.size()));
        ico.append(char(0));
        put16(ico, 1);
        put16(ico, 4);
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        ico.append(image);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        QTextStream(stderr) << "tavrelin_icofile: cannot write " << file.fileName() << '\n';
        return 1;
    }
    return 0;
}
