/*
 * Turns local date-times into milliseconds counted from the zero date, subtracts two of them and
 * writes a difference as a clock time.
 */
#include "datetime.h"

#include <QDateTime>

namespace runtime {

namespace {
constexpr qint64 MsecsPerDay = 24LL * 60 * 60 * 1000;
const QDate ZeroDate(1899, 12, 30);
} // namespace

DateTime DateTime::fromLocal(const QDateTime &local)
{
    // Whole days since the zero date plus the milliseconds into the day: 31 December 1899 at 06:00
    // gives 86,400,000 + 21,600,000 = 108,000,000.
    return DateTime{ZeroDate.daysTo(local.date()) * MsecsPerDay + local.time().msecsSinceStartOfDay()};
}

DateTime SystemClock::now() const
{
    return DateTime::fromLocal(QDateTime::currentDateTime());
}

qint64 dateDifference(DateTime earlier, DateTime later)
{
    return later.msecs - earlier.msecs;
}

QString timeText(qint64 msecs)
{
    // Unsigned, so that the absolute value of the most negative difference stays defined.
    const quint64 magnitude = msecs < 0 ? 0 - static_cast<quint64>(msecs) : static_cast<quint64>(msecs);
    // Whole seconds wrap at a day: 90,061,000 ms is 90,061 s, less 86,400 leaves 3,661 s, shown as
    // 01:01:01.
    const quint64 seconds = (magnitude / 1000) % (24 * 60 * 60);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace runtime
