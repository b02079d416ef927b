#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

// Screenshots of the whole X screen, and finding the game's client area in them.
namespace Screen {

// The whole screen as the X server shows it, 32-bit RGB.
QImage grab();

// The top-left corner of the main window's client area: the first screen row that holds
// a run of the background's field colour as wide as the client area (the background
// picture's top rows are plain field). Found by pixels, so it does not depend on the
// window manager's frame or on the menu bar's height.
std::optional<QPoint> findClientOrigin(const QImage &shot);

// Saves a shot into the test's working folder, named after the running test and the step.
QString save(const QImage &shot, const QString &step);

// Takes screenshots until `rule` holds (returns an empty text) or the time is up. On time-out
// it saves the last shot under `step` and returns the rule's complaint and the file's name.
QString waitUntil(const std::function<QString(const QImage &)> &rule, int timeoutMs, const QString &step);

// Waits the settling time, then judges one shot: for actions that must change nothing.
QString afterSettling(const std::function<QString(const QImage &)> &rule, const QString &step);

} // namespace Screen
