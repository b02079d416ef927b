#include "showsontop.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Walks down from the root through the windows that hold the point (the window manager's
// frame, then what it holds) until it meets the window or runs out of windows.
bool xWindowOnTopAt(xcb_connection_t *connection, xcb_window_t window, QPoint local)
{
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return true;
    const xcb_window_t root = tree->root;
    const ReplyPtr<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, root, static_cast<int16_t>(local.x()), static_cast<int16_t>(local.y())),
        nullptr));
    if (!onRoot)
        return true;

    xcb_window_t current = root;
    // Windows nest only a few levels deep; the bound keeps a changing tree from looping.
    for (int depth = 0; depth < 32; ++depth) {
        const ReplyPtr<xcb_translate_coordinates_reply_t> step(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, root, current, onRoot->dst_x, onRoot->dst_y), nullptr));
        if (!step)
            return true;
        if (step->child == window)
            return true;
        if (step->child == XCB_WINDOW_NONE)
            return false;
        current = step->child;
    }
    return true;
}

} // namespace
#endif

bool showsOnTopAt(const QWidget *widget, QPoint globalPos)
{
#if QT_CONFIG(xcb)
    const QWindow *window = widget->window()->windowHandle();
    // Other platforms may offer an X connection of their own (offscreen does, for OpenGL):
    // only the xcb platform's windows are windows of that server.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (window && x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The server counts in device pixels from the window's own corner.
        const QPointF local = QPointF(window->mapFromGlobal(globalPos)) * window->devicePixelRatio();
        return xWindowOnTopAt(x11->connection(), static_cast<xcb_window_t>(window->winId()), local.toPoint());
    }
#else
    Q_UNUSED(widget);
    Q_UNUSED(globalPos);
#endif
    return true;
}
