#include "fixed_format.h"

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
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const auto expText = text.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    // `scaled` holds value * 10^decimals, rounded, as whole decimal digits.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string scaled;
    bool roundUp = false;
    if (keep < 0) {
        scaled = "0";
    } else if (static_cast<std::size_t>(keep) >= digits.size()) {
        scaled = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        scaled = keep == 0 ? std::string("0") : digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp)
        increment(scaled);
    const auto first = scaled.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    scaled = zero ? std::string("0") : scaled.substr(first);

    if (scaled.size() <= static_cast<std::size_t>(decimals))
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    std::string out;
    if (value < 0 && !zero)
        out += '-';
    out.append(scaled, 0, scaled.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out += '.';
        out.append(scaled, scaled.size() - static_cast<std::size_t>(decimals));
    }
    return padLeft(std::move(out), width);
}

} // namespace tirvalona
