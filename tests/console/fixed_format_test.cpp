/*
 * Pins down how formatFixed writes a double with a given number of decimals and a least width.
 * Halves round away from zero, judged on the decimal digits as typed, and padding goes on the
 * left. A table drives ordinary and special values; two single tests cover the largest double and
 * a changed global locale.
 */
#include "fixed_format.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FixedCase {
    const char *name;
    double value;
    int width;
    int decimals;
    const char *text;
};

void PrintTo(const FixedCase &c, std::ostream *os)
{
    *os << c.name;
}

// 2.675 is stored slightly below that value, so rounding the binary number would give 2.67. The
// minus sign goes when all rounded digits are zero, as for -0.00004, but -0.05 to one decimal
// becomes -0.1.
const FixedCase fixedCases[] = {
    {"HalfUpOnTypedDigitsNotBinaryValue", 2.675, 1, 2, "2.68"},
    {"HalfOfLastPlace", 0.125, 1, 2, "0.13"},
    {"HalfToWholeAwayFromZero", 2.5, 1, 0, "3"},
    {"NegativeHalfAwayFromZero", -2.5, 1, 0, "-3"},
    {"OneAndAHalf", 1.5, 1, 0, "2"},
    {"HalfBelowOne", 0.5, 1, 0, "1"},
    {"JustBelowHalf", 0.4999, 1, 0, "0"},
    {"FarBelowLastPlace", 0.05, 1, 0, "0"},
    {"CarryIntoNewDigit", 9.995, 1, 2, "10.00"},
    {"CarryBelowOne", 0.95, 1, 1, "1.0"},
    {"PaddedToWidth", 6.283185307179586, 10, 4, "    6.2832"},
    {"NeverCut", 6283188.448818970, 10, 4, "6283188.4488"},
    {"WholeNumberGetsDecimals", 14, 12, 3, "      14.000"},
    {"ZeroPadsDecimals", 0, 2, 2, "0.00"},
    {"LargeValueInFull", 1e21, 1, 1, "1000000000000000000000.0"},
    {"TinyValueRoundsToZero", 1.25e-7, 1, 4, "0.0000"},
    {"TinyValueRoundsUp", 0.00005, 1, 4, "0.0001"},
    {"DenormalIsZero", 4e-320, 6, 2, "  0.00"},
    {"NegativeRoundingToZeroLosesSign", -0.00004, 6, 4, "0.0000"},
    {"NegativeZero", -0.0, 1, 1, "0.0"},
    {"NegativeJustRoundingAway", -0.05, 1, 1, "-0.1"},
    {"NegativePadded", -2.5, 6, 2, " -2.50"},
    {"Infinity", std::numeric_limits<double>::infinity(), 6, 2, "   Inf"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), 1, 2, "-Inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 4, 1, " NaN"},
};

class FixedFormat : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormat, Writes)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(tirvalona::formatFixed(c.value, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat, testing::ValuesIn(fixedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The largest double has 309 integer digits: 17 significant ones, then 292 zeros.
TEST(FixedFormatLargest, WritesEveryIntegerDigit)
{
    const std::string text = tirvalona::formatFixed(std::numeric_limits<double>::max(), 1, 2);
    EXPECT_EQ(text, "17976931348623157" + std::string(292, '0') + ".00");
}

TEST(FixedFormatLocale, PointWhateverTheGlobalLocale)
{
    // A comma-separator locale must not reach the format.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it. The previous one is restored before the check,
    // so a failure cannot affect later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const std::string text = tirvalona::formatFixed(2.5, 1, 2);
    std::locale::global(previous);
    EXPECT_EQ(text, "2.50");
}

} // namespace
