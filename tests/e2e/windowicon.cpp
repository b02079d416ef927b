/*
 * Reads a window's _NET_WM_ICON property straight from the X server and turns it into images, then
 * checks those images against the program's own 32- and 16-pixel window icon pictures.
 * windowIconImages does the reading. windowIconComplaint builds on it and returns a list of
 * problems, which is empty when everything matches.
 */
#include "windowicon.h"

#include "pictures.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

QList<QImage> windowIconImages(const QString &windowId)
{
    QList<QImage> images;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    bool ok = false;
    // The id is parsed as decimal text. Text that does not parse, or running without an X11
    // connection, gives an empty list.
    const auto window = static_cast<xcb_window_t>(windowId.toULong(&ok));
    if (!x11 || !ok)
        return images;
    xcb_connection_t *connection = x11->connection();
    const QByteArray name("_NET_WM_ICON");
    // only_if_exists is 1, so looking up the atom never creates it on the server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    if (!atom)
        return images;
    const xcb_atom_t iconAtom = atom->atom;
    // XCB replies are allocated with malloc and must be released with free, so the atom value is
    // copied out first.
    std::free(atom);
    // Asks for up to 1 << 20 32-bit units from offset 0 without deleting the property, which
    // leaves room for several large pictures.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, iconAtom, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr);
    if (!reply)
        return images;
    // Width, height, then width x height non-premultiplied ARGB pixels, for each picture in turn.
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
    // The value length is in bytes, so dividing by 4 gives 32-bit words. Any format other than 32,
    // such as a missing property, gives a count of 0 and an empty list.
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    // For one 2x2 picture, count is 6: words 0 and 1 are the size, words 2 to 5 are pixels, and at
    // ends at 6.
    for (int at = 0; at + 2 <= count;) {
        const int width = static_cast<int>(data[at]);
        const int height = static_cast<int>(data[at + 1]);
        at += 2;
        // Stops at the first malformed or truncated entry; pictures read before it are kept.
        if (width <= 0 || height <= 0 || at + width * height > count)
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, data[at + y * width + x]);
        images.append(image);
        at += width * height;
    }
    // data points into the reply, so it is freed only after every pixel has been copied.
    std::free(reply);
    return images;
}

QString windowIconComplaint(const QString &windowId)
{
    const QList<QImage> offered = windowIconImages(windowId);
    if (offered.isEmpty())
        return QStringLiteral("the window offers no icon (_NET_WM_ICON)");
    QString complaint;
    for (int size : {32, 16}) {
        // Converted to ARGB32, the same format as the images built from the property, so the
        // comparison is like for like.
        const QImage expected = Pictures::windowIconImage(size).convertToFormat(QImage::Format_ARGB32);
        // Only width is matched. If several pictures share a width, the first one decides.
        const auto found = std::find_if(offered.begin(), offered.end(), [&](const QImage &image) { return image.width() == size; });
        if (found == offered.end())
            complaint += QStringLiteral("no %1-pixel icon; ").arg(size);
        else if (*found != expected)
            complaint += QStringLiteral("the %1-pixel icon is not the window icon picture; ").arg(size);
    }
    // The count is reported even when both sizes matched, so an extra picture still yields a
    // complaint.
    if (offered.size() != 2)
        complaint += QStringLiteral("%1 icon pictures offered, not 2; ").arg(offered.size());
    return complaint;
}
