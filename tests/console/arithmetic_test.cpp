/*
 * Checks the integer arithmetic of the tirvalona namespace: powers by three loop forms, divisor
 * lists, factorials and wrapping 32-bit operations. Tables of named cases pin the edge values, and
 * the divisor lists are also compared with two independent calculations, one exhaustive for small
 * numbers and one fast enough for the whole 32-bit range. Expected values follow two's complement
 * wrap-around, so an overflow is a defined result here and not an error.
 */
#include "arithmetic.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using tirvalona::PowerLoop;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

struct PowerCase {
    const char *name;
    PowerLoop loop;
    std::int32_t base;
    std::int32_t exponent;
    // Empty where the loop would never end; the comparison then demands an empty result, not some
    // number.
    std::optional<std::int32_t> result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PowerCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const PowerCase &c, std::ostream *os)
{
    *os << c.name;
}

// Results are taken modulo 2^32 and read as signed: 10^10 - 2 * 2^32 = 1410065408. With a negative
// exponent the while and for loops multiply nothing and leave 1, whereas the repeat loop runs on.
const PowerCase powerCases[] = {
    {"RepeatTenth", PowerLoop::TestAfter, 2, 10, 1024},
    {"WhileTenth", PowerLoop::TestFirst, 2, 10, 1024},
    {"ForTenth", PowerLoop::Counted, 2, 10, 1024},
    {"RepeatZeroth", PowerLoop::TestAfter, 7, 0, 1},
    {"WhileZeroth", PowerLoop::TestFirst, 7, 0, 1},
    {"ForZeroth", PowerLoop::Counted, 7, 0, 1},
    {"RepeatFirst", PowerLoop::TestAfter, -7, 1, -7},
    {"WhileFirst", PowerLoop::TestFirst, -7, 1, -7},
    {"ForFirst", PowerLoop::Counted, -7, 1, -7},
    {"TwoToThe31Wraps", PowerLoop::TestAfter, 2, 31, int32Min},
    {"TwoToThe32WrapsToZero", PowerLoop::TestFirst, 2, 32, 0},
    {"TenToTheTenWraps", PowerLoop::Counted, 10, 10, 1410065408},
    {"NegativeBaseOddPower", PowerLoop::Counted, -3, 3, -27},
    {"WhileNegativeExponent", PowerLoop::TestFirst, 3, -2, 1},
    {"ForNegativeExponent", PowerLoop::Counted, 3, -2, 1},
    // The repeat loop's counter wraps round to e: 2^32 - 1 products, so 3 gives its
    // inverse modulo 2^32 and 2 gives 0.
    {"RepeatMinusOneIsInverse", PowerLoop::TestAfter, 3, -1, -1431655765},
    {"RepeatMinusOneEvenBase", PowerLoop::TestAfter, 2, -1, 0},
    {"RepeatMinusOneOfOne", PowerLoop::TestAfter, -1, -1, -1},
    {"RepeatMostNegative", PowerLoop::TestAfter, -1, int32Min, 1},
    {"WhileLargestNeverEnds", PowerLoop::TestFirst, 2, int32Max, std::nullopt},
    {"ForLargest", PowerLoop::Counted, -1, int32Max, -1},
    {"RepeatLargest", PowerLoop::TestAfter, 3, int32Max, -1431655765},
};

class LoopPower : public testing::TestWithParam<PowerCase> {};

TEST_P(LoopPower, EndsWith)
{
    const PowerCase &c = GetParam();
    EXPECT_EQ(tirvalona::loopPower(c.loop, c.base, c.exponent), c.result);
}

// The name becomes part of the test's name, so it must be unique within its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoopPower, testing::ValuesIn(powerCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct DivisorCase {
    const char *name;
    std::int32_t n;
    std::vector<std::int32_t> divisors;
};

void PrintTo(const DivisorCase &c, std::ostream *os)
{
    *os << c.name;
}

// The order matters as well as the content: positive divisors ascending, then n itself if it is
// negative. The most negative number lists 2^0 to 2^30 and then itself, since +2^31 does not fit.
const DivisorCase divisorCases[] = {
    {"One", 1, {1}},
    {"Six", 6, {1, 2, 3, 6}},
    {"Prime", 97, {1, 97}},
    {"Square", 36, {1, 2, 3, 4, 6, 9, 12, 18, 36}},
    {"LargestPrime", int32Max, {1, int32Max}},
    {"MinusOne", -1, {1, -1}},
    {"NegativeEndsWithItself", -6, {1, 2, 3, 6, -6}},
    {"MostNegative", int32Min, {1,        2,        4,        8,         16,        32,        64,         128,
                                256,      512,      1024,     2048,      4096,      8192,      16384,      32768,
                                65536,    131072,   262144,   524288,    1048576,   2097152,   4194304,    8388608,
                                16777216, 33554432, 67108864, 134217728, 268435456, 536870912, 1073741824, int32Min}},
};

class LoopDivisors : public testing::TestWithParam<DivisorCase> {};

TEST_P(LoopDivisors, FindsInLoopOrder)
{
    EXPECT_EQ(tirvalona::loopDivisors(GetParam().n), GetParam().divisors);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopDivisors, testing::ValuesIn(divisorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LoopDivisorsAgainstLoop, MatchesTrialDivisionUpToFiveThousand)
{
    for (std::int32_t n = 1; n <= 5000; ++n) {
        std::vector<std::int32_t> expected;
        for (std::int32_t d = 1; d <= n; ++d)
            if (n % d == 0)
                expected.push_back(d);
        // ASSERT stops at the first wrong n, so one defect does not print thousands of lists.
        ASSERT_EQ(tirvalona::loopDivisors(n), expected) << n;
    }
}

// A second, plain way to the same list: each d up to the square root of |n| that
// divides it, then the pairs |n| / d in the opposite order; n itself last when negative.
std::vector<std::int32_t> pairedTrialDivision(std::int32_t n)
{
    // The magnitude is formed in unsigned arithmetic because negating int32Min as a signed value
    // overflows; here it gives 2147483648.
    const std::uint32_t m = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    std::vector<std::int32_t> small, large;
    // The condition holds exactly while d * d <= m, so at most 46340 steps cover the whole range.
    // For 36, small becomes 1, 2, 3, 4, 6 and large 36, 18, 12, 9; appending large reversed gives
    // the ascending list.
    for (std::uint32_t d = 1; d <= m / d; ++d) {
        if (m % d != 0)
            continue;
        small.push_back(static_cast<std::int32_t>(d));
        // The first test keeps a square's root from appearing twice, as 6 would for 36. The second
        // drops 2^31, the partner of 1 for int32Min, which has no positive int32 form.
        if (m / d != d && m / d <= static_cast<std::uint32_t>(int32Max))
            large.push_back(static_cast<std::int32_t>(m / d));
    }
    small.insert(small.end(), large.rbegin(), large.rend());
    if (n < 0)
        small.push_back(n);
    return small;
}

TEST(LoopDivisorsAgainstLoop, MatchesPairedTrialDivisionOnLargeNumbers)
{
    // Large primes and their squares and products, prime powers, the number with the
    // most divisors below 2^31 (1344), both ends of the range, and a spread of others.
    std::vector<std::int32_t> numbers = {int32Max,   int32Max - 1, int32Min,      int32Min + 1,  2147395600,
                                         2147117569, 999999937,    1999999874,    1073741824,    1162261467,
                                         735134400,  720720,       2147483629,    4294967 * 500, 65536,
                                         46337,      46341,        -46337 * 46337};
    // A fixed seed and unsigned wrap-around give the same 300 numbers on every run, so a failure
    // can be repeated. The cast makes some of them negative.
    std::uint32_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 1103515245u + 12345u;
        numbers.push_back(static_cast<std::int32_t>(x));
    }
    for (std::int32_t n : numbers) {
        // Every d divides zero, so it has no finite list to compare.
        if (n == 0)
            continue;
        ASSERT_EQ(tirvalona::loopDivisors(n), pairedTrialDivision(n)) << n;
        // Each number is tried with both signs, except int32Min, whose negation would overflow.
        if (n != int32Min) {
            ASSERT_EQ(tirvalona::loopDivisors(-n), pairedTrialDivision(-n)) << -n;
        }
    }
}

TEST(Factorial, SixtyFourBitValues)
{
    EXPECT_EQ(tirvalona::factorial(0), 1);
    EXPECT_EQ(tirvalona::factorial(1), 1);
    EXPECT_EQ(tirvalona::factorial(12), 479001600);
    // 13! is the first factorial beyond 32 bits, so this fails if the result is narrowed to int32.
    EXPECT_EQ(tirvalona::factorial(13), 6227020800);
    EXPECT_EQ(tirvalona::factorial(16), 20922789888000);
}

TEST(WrapArithmetic, WrapsModulo2To32)
{
    EXPECT_EQ(tirvalona::wrapAdd(int32Max, 1), int32Min);
    EXPECT_EQ(tirvalona::wrapSubtract(int32Min, 1), int32Max);
    EXPECT_EQ(tirvalona::wrapMultiply(65536, 65536), 0);
    // The true product, 2^31, is one above int32Max and wraps back to int32Min.
    EXPECT_EQ(tirvalona::wrapMultiply(int32Min, -1), int32Min);
}

} // namespace
