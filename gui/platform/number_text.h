// Numbers to text and back, as the pages show and read them.
//
// Floating values are kept in long double (x87 extended, 64-bit mantissa) and
// shown in the general number format: at most 15 significant digits, the
// decimal separator of QLocale(). Text that does not convert throws
// ConversionError, which the handler wrapper shows in the default error box.
#pragma once

#include <QString>
#include <optional>

namespace platform {

// Plain decimal digits, a hyphen-minus before negative numbers, no grouping.
QString wholeNumberText(long long value);

// The general number format with QLocale()'s decimal separator.
QString generalNumberText(long double value);
// The same with a given separator.
QString generalNumberText(long double value, const QString &separator);

// Leading blanks, an optional sign, decimal digits within the 32-bit range.
// Throws ConversionError "'text' is not a valid integer value".
int textToInteger(const QString &text);
std::optional<int> tryTextToInteger(const QString &text);

// An optional sign, digits with QLocale()'s decimal separator, an optional
// exponent. Throws ConversionError "'text' is not a valid floating point value".
long double textToFloat(const QString &text);
std::optional<long double> tryTextToFloat(const QString &text, const QString &separator);

} // namespace platform
