#include "numbertext.h"

#include <cmath>

namespace runtime {

qint16 integerPart(double value)
{
    const double floored = std::floor(value);
    // Written so that NaN fails too: a cast of a value out of range is undefined behaviour.
    if (!(floored >= -32768.0 && floored <= 32767.0))
        qFatal("Overflow: the integer part of %g does not fit in two bytes", value);
    return static_cast<qint16>(floored);
}

QString signedNumberText(qint64 value)
{
    const QString digits = QString::number(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString plainNumberText(qint64 value)
{
    return QString::number(value);
}

} // namespace runtime
