/*
 * Centres a window on its screen when it is first shown, counting the window manager's frame
 * around it. The helper's parent is the window, so it is deleted along with it. On Show it places
 * the window using a guessed frame, then watches the native window's Expose events. Once a real
 * frame is known, it centres again only if that frame differs from the guess, and then stops
 * watching the native window.
 */
#include "windowcentring.h"

#include "centredframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

void WindowCentring::centreWhenShown(QWidget *window)
{
    new WindowCentring(window);
}

WindowCentring::WindowCentring(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool WindowCentring::eventFilter(QObject *watched, QEvent *event)
{
    // Once settled, every event passes straight through; the filter on the widget stays installed
    // but does nothing more.
    if (m_settled)
        return false;
    if (watched == m_window && event->type() == QEvent::Show) {
        // Placed before the window is mapped, so that it appears where it belongs.
        centre(expectedFrame());
        if (QWindow *handle = m_window->windowHandle())
            handle->installEventFilter(this);
    } else if (event->type() == QEvent::Expose && watched == m_window->windowHandle()) {
        // Mapped: the window manager's frame is known now.
        const QMargins frame = m_window->windowHandle()->frameMargins();
        // An expose that comes before the frame is known is let through, and a later one is
        // awaited.
        if (frame.isNull())
            return false;
        m_settled = true;
        m_window->windowHandle()->removeEventFilter(this);
        if (frame != m_placedWith)
            centre(frame);
    }
    return false;
}

QMargins WindowCentring::expectedFrame() const
{
    const QWindow *own = m_window->windowHandle();
    for (const QWindow *other : QGuiApplication::topLevelWindows()) {
        if (other != own && other->isVisible() && !other->frameMargins().isNull())
            return other->frameMargins();
    }
    // When no other visible window has a frame to copy, the guess is a title bar of the style's
    // height across the top only.
    return QMargins(0, m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_window), 0, 0);
}

void WindowCentring::centre(const QMargins &frame)
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    m_placedWith = frame;
    const QRect area = screen->availableGeometry();
    const QSize outer = m_window->size().grownBy(frame);
    const QPoint frameTopLeft = runtime::centredFrameTopLeft(area, outer);
    // In the window's own coordinates, which mean the same before and after the frame exists.
    m_window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), m_window->size()));
}
