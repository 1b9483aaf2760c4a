/*
 * Formats whole and floating numbers as text and parses typed text back. Formatting has snprintf
 * produce 18 digits, then rounds, trims and lays them out by hand in fixed or exponent notation.
 * Parsing checks each character itself and hands only well-formed text to strtold_l. The try
 * functions report bad text as nullopt, and the throwing ones are built on them.
 */
#include "platform/number_text.h"

#include "platform/failure.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

// A 64-bit mantissa carries at least 18 decimal digits, so all the digits converted below mean
// something; a 53-bit one could not hold them.
static_assert(std::numeric_limits<long double>::digits == 64, "the pages compute in x87 extended precision");

namespace platform {

namespace {

constexpr int shownDigits = 15;
// 18 correctly rounded digits first, then 15 with halves away from zero:
// 100000000000000,5 shows as ...001 where printf would round to even, and a
// sum of shown numbers ends the way the user adds it.
constexpr int convertedDigits = 18;

QString localeSeparator()
{
    return QLocale().decimalPoint();
}

// QChar::isDigit would also accept digits of other scripts, which the parsers' arithmetic and
// casts to char cannot take.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// strtold follows LC_NUMERIC, which QApplication sets from the environment.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

QString wholeNumberText(long long value)
{
    return QString::number(value);
}

QString generalNumberText(long double value)
{
    return generalNumberText(value, localeSeparator());
}

QString generalNumberText(long double value, const QString &separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero compares equal to 0 too, so it shows no sign.
    if (value == 0)
        return QStringLiteral("0");

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", convertedDigits - 1, std::fabs(value));
    // Digits and exponent only: the point between them follows LC_NUMERIC.
    char digits[convertedDigits + 1] = {};
    int count = 0;
    const char *p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < convertedDigits)
            digits[count++] = *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    count = shownDigits;
    // digits[15] decides the rounding, and a carry runs left through nines. 999999999999999,9
    // starts with sixteen nines: the fifteen kept turn to 0, the first then becomes 1 and the
    // exponent goes from 14 to 15, which gives 1E15.
    if (digits[shownDigits] >= '5') {
        int i = shownDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    QString out;
    if (std::signbit(value))
        out += u'-';
    const QString all = QString::fromLatin1(digits, count);
    // 0,00001 has exponent -5 and stays fixed; 0,000001 becomes 1E-6.
    if (exponent >= shownDigits || exponent < -5) {
        out += all.left(1);
        if (all.size() > 1)
            out += separator + all.mid(1);
        out += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        // 1500 has digits 15 and exponent 3, so whole is 4 and two zeros are appended; 12,5 has
        // digits 125 and exponent 1, so the separator follows the second digit.
        const qsizetype whole = exponent + 1;
        out += all.left(whole);
        if (all.size() < whole)
            out += QString(whole - all.size(), u'0');
        else if (all.size() > whole)
            out += separator + all.mid(whole);
    } else {
        out += u'0' + separator + QString(-exponent - 1, u'0') + all;
    }
    return out;
}

std::optional<int> tryTextToInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return std::nullopt;
    long long magnitude = 0;
    for (; i < n; ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so magnitude cannot overflow however long the text is. The
        // limit is 2147483648, which lets -2147483648 through; the same digits without a minus are
        // refused below.
        if (magnitude > -static_cast<long long>(std::numeric_limits<int>::min()))
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int textToInteger(const QString &text)
{
    if (const auto value = tryTextToInteger(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Copies the text into plain while matching it: with a comma as separator, 1,5E3 becomes 1.5e3.
// Digits may be missing on one side of the separator but not on both, and leading blanks are not
// skipped.
std::optional<long double> tryTextToFloat(const QString &text, const QString &separator)
{
    std::string plain; // the same number in the C locale's notation
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto takeSign = [&] {
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            plain += static_cast<char>(text[i++].unicode());
    };
    auto takeDigits = [&] {
        int count = 0;
        for (; i < n && isAsciiDigit(text[i]); ++i, ++count)
            plain += static_cast<char>(text[i].unicode());
        return count;
    };

    takeSign();
    int mantissaDigits = takeDigits();
    // Any text starts with an empty string, so without the first test an empty separator would add
    // a point the text lacks.
    if (!separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
        i += separator.size();
        plain += '.';
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        plain += 'e';
        takeSign();
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    const long double value = strtold_l(plain.c_str(), nullptr, cLocale());
    // Too large for extended precision; a value too small becomes zero.
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// Takes the same separator as generalNumberText(value), so a finite number it shows reads back
// under the same locale; NAN and INF are refused for lack of digits.
long double textToFloat(const QString &text)
{
    if (const auto value = tryTextToFloat(text, localeSeparator()))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace platform
