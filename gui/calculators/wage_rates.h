// The fixed rates of the wage page, in x87 extended precision.
//
// 1.35 and 0.2025 are built from the significands the page has always
// stored, not from decimal literals: the tax rate is one unit in the last
// place above the nearest value to 0.2025, which shows where the tax comes
// within about a thousandth of zero.
#pragma once

#include <cstdint>

namespace calculators::wage_rates {

// significand × 2^(power − 63): the significand's leading bit stands for 2^power.
constexpr long double fromExtendedBits(std::uint64_t significand, int power)
{
    long double value = static_cast<long double>(significand); // exact: 64-bit mantissa
    for (int i = power - 63; i < 0; ++i)
        value /= 2;
    for (int i = power - 63; i > 0; --i)
        value *= 2;
    return value;
}

inline constexpr long double insurance = 0.125L;
inline constexpr long double superGross = fromExtendedBits(0xACCCCCCCCCCCCCCDull, 0);
inline constexpr long double tax = fromExtendedBits(0xCF5C28F5C28F5C2Aull, -3);
inline constexpr long double allowance = 2070.0L;

} // namespace calculators::wage_rates
