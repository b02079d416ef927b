#pragma once

// Runs a test's steps inside an event loop, one step per turn of the loop, so that a
// request to end the program (QCoreApplication::exit or quit, or the last window closing)
// stops the loop before the next step and shows in the status: outside a running loop
// such a request does nothing at all, and a test would never see it.

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <vector>

namespace EventLoopSteps {

inline constexpr int NothingEnded = 4242; // every step ran and nobody ended the loop
inline constexpr int TimedOut = -99;      // the steps did not finish within the watchdog's time

// The application's own loop, as the program runs in it: a request to end the program
// reaches every loop, and only the application's starts afresh after one.
inline int run(const std::vector<std::function<void()>> &steps, int watchdogMs = 10000)
{
    std::size_t next = 0;
    QTimer stepper;
    stepper.setSingleShot(true);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        if (next == steps.size()) {
            QCoreApplication::exit(NothingEnded);
            return;
        }
        steps[next++]();
        // The next step waits for a later turn: an exit asked for just now ends the loop first.
        stepper.start(20);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(TimedOut); });
    watchdog.start(watchdogMs);
    stepper.start(0);
    return QCoreApplication::exec();
}

} // namespace EventLoopSteps
