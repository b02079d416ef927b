#pragma once

#include <QString>
#include <QtGlobal>

namespace runtime {

// The floor of a double as a two-byte integer. A floor outside -32768 to 32767, NaN or
// an infinity ends the program with an overflow error, in every build.
qint16 integerPart(double value);

// Decimal digits, after one blank when the number is not negative: 3 -> " 3", -3 -> "-3".
QString signedNumberText(qint64 value);

// Decimal digits with no blank and no leading zeros: 3 -> "3".
QString plainNumberText(qint64 value);

} // namespace runtime
