#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;

namespace runtime {

// A local wall-clock date-time, counted in milliseconds from the zero date-time
// (30 December 1899, midnight). The empty date-time is that zero: a midnight.
// Wall-clock, not UTC, so that a clock set back shows in the differences.
struct DateTime
{
    qint64 msecs = 0;

    static DateTime fromLocal(const QDateTime &local);
    friend bool operator==(DateTime, DateTime) = default;
};

// The current local date and time; tests give their own.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    DateTime now() const override;
};

// later - earlier, in milliseconds (negative when later is earlier).
qint64 dateDifference(DateTime earlier, DateTime later);

// "hh:mm:ss" of the absolute value modulo 24 hours; a fraction of a second is dropped.
QString timeText(qint64 msecs);

} // namespace runtime
