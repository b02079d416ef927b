#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The real pointer and keyboard of the X server, driven through xdotool (XTEST),
// and the few window look-ups the tests need. Input goes wherever the pointer and the
// focus are, exactly as a player's would; nothing is sent to a window directly.
namespace XInput {

// Runs xdotool with the arguments; false if it fails or does not end within the time.
bool xdotool(const QStringList &arguments, QString *output = nullptr, int timeoutMs = 5000);

void click(QPoint screenPoint);
// Press a button (the primary one unless told) at `from`, move in a few steps to `to`, release there.
void drag(QPoint from, QPoint to, int button = 1);
// The parts of a drag, for looking at the screen in the middle of one.
void press(QPoint screenPoint);
void moveTo(QPoint screenPoint);
void release();
// A key or chord in xdotool's names: "F2", "ctrl+x", "Escape", "Return".
void key(const QString &keys);

// Shown top-level windows whose title matches the regular expression.
QStringList findWindows(const QString &titlePattern);
// Waits up to the time for such a window; its id, or an empty string.
QString waitForWindow(const QString &titlePattern, int timeoutMs);
// Waits up to the time until no such window is shown.
bool waitForNoWindow(const QString &titlePattern, int timeoutMs);
// The window itself on the screen, without the window manager's frame. (xdotool's own
// geometry reports the frame's offset wrongly under a reparenting window manager.)
std::optional<QRect> windowRect(const QString &windowId);

// The window with the window manager's frame around it, as the frame extents it announces
// (_NET_FRAME_EXTENTS) make it.
std::optional<QRect> frameRect(const QString &windowId);

// The window that has the keyboard's focus, as the window manager reports it.
QString activeWindow();
// xprop's text for one property of a window ("" when it cannot be read).
QString windowProperty(const QString &windowId, const QString &property);

} // namespace XInput
