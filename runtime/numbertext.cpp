#include "numbertext.h"

#include <cmath>

namespace runtime {

qint16 integerPart(double value)
{
    const double floored = std::floor(value);
    Q_ASSERT(floored >= -32768.0 && floored <= 32767.0);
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
