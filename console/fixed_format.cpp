/*
 * Writes a double with a fixed number of decimals by working on its decimal digits as text. The
 * number is first split into its shortest digits and an exponent, then cut and rounded as a digit
 * string, and last laid out with padding, sign and point. No arithmetic is done on the binary
 * value after the split, so it adds no rounding error of its own.
 */
#include "fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tirvalona {

namespace {

std::string padLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Adds one to a string of decimal digits.
void increment(std::string &digits)
{
    // The carry runs from the last digit to the left: 199 becomes 200, and 999 runs out of digits
    // and becomes 1000.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string formatFixed(double value, int width, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (std::isnan(value))
        return padLeft("NaN", width);
    if (std::isinf(value))
        return padLeft(value < 0 ? "-Inf" : "Inf", width);

    // Shortest round-trip digits as d.ddddde±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto ePos = text.find('e');
    char digits[32];
    std::size_t count = 0;
    for (char c : text.substr(0, ePos))
        if (c != '.')
            digits[count++] = c;
    int exponent = 0;
    const auto expText = text.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    // `scaled` holds value * 10^decimals, rounded, as whole decimal digits.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string scaled;
    bool roundUp = false;
    // `keep` counts the leading digits that survive. 2.675 with two decimals keeps 3 of 2675, and
    // the 5 after them turns 267 into 268. 0.05 with one decimal keeps none, but its 5 still
    // rounds the zero up to 1, printed as 0.1.
    if (keep <= 0) {
        scaled = "0";
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        const auto kept = static_cast<std::size_t>(keep);
        scaled.assign(digits, std::min(kept, count));
        if (kept > count)
            scaled.append(kept - count, '0');
        else if (kept < count)
            roundUp = digits[kept] >= '5';
    }
    if (roundUp)
        increment(scaled);
    const auto first = scaled.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    const std::string_view rounded = zero ? std::string_view("0") : std::string_view(scaled).substr(first);

    const auto places = static_cast<std::size_t>(decimals);
    const std::size_t wholeDigits = rounded.size() > places ? rounded.size() - places : 0;
    const bool negative = value < 0 && !zero;
    const std::size_t length =
        (negative ? 1 : 0) + std::max<std::size_t>(wholeDigits, 1) + (places > 0 ? places + 1 : 0);
    std::string out;
    if (width > 0 && static_cast<std::size_t>(width) > length)
        out.append(static_cast<std::size_t>(width) - length, ' ');
    if (negative)
        out += '-';
    if (wholeDigits > 0)
        out.append(rounded, 0, wholeDigits);
    else
        out += '0';
    if (places > 0) {
        out += '.';
        // Zeros lost at the front come back here: 0.05 with two decimals has only the digit 5 and
        // needs one zero before it.
        if (rounded.size() < places)
            out.append(places - rounded.size(), '0');
        out.append(rounded, wholeDigits);
    }
    return out;
}

} // namespace tirvalona
