#include "arithmetic.h"

#include <limits>

namespace tirvalona {

namespace {

std::int32_t fromBits(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}

std::uint32_t bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) + bits(b));
}

std::int32_t wrapSubtract(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) - bits(b));
}

std::int32_t wrapMultiply(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) * bits(b));
}

std::int32_t wrapPower(std::int32_t base, std::uint64_t times)
{
    std::uint32_t result = 1;
    std::uint32_t square = bits(base);
    for (; times != 0; times >>= 1) {
        if (times & 1)
            result *= square;
        square *= square;
    }
    return fromBits(result);
}

std::int64_t factorial(int n)
{
    std::int64_t product = 1;
    for (int i = 1; i <= n; ++i)
        product *= i;
    return product;
}

std::optional<std::int32_t> loopPower(PowerLoop loop, std::int32_t base, std::int32_t exponent)
{
    switch (loop) {
    case PowerLoop::TestAfter:
        if (exponent == 0)
            return 1;
        if (exponent == 1)
            return base;
        // The counter goes from 1 to e, wrapping when e is negative; one product per step
        // on top of the starting base.
        return wrapPower(base, std::uint64_t{1} + (bits(exponent) - 1u));
    case PowerLoop::TestFirst:
        if (exponent == std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return exponent < 1 ? 1 : wrapPower(base, static_cast<std::uint64_t>(exponent));
    case PowerLoop::Counted: return exponent < 1 ? 1 : wrapPower(base, static_cast<std::uint64_t>(exponent));
    }
    return std::nullopt;
}

std::vector<std::int32_t> loopDivisors(std::int32_t n)
{
    // Positive d meet every divisor of |n| that fits in 32 bits; for negative n the only
    // negative d the loop reaches that divides n is n itself, its last pass.
    const std::uint32_t m = n < 0 ? 0u - bits(n) : bits(n);
    // Room for the divisors of most numbers, so the lists rarely grow.
    std::vector<std::int32_t> small;
    std::vector<std::int32_t> large;
    small.reserve(256);
    large.reserve(128);
    for (std::uint32_t d = 1; d <= m / d; ++d) {
        if (m % d != 0)
            continue;
        small.push_back(fromBits(d));
        const std::uint32_t pair = m / d;
        if (pair != d && pair <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            large.push_back(fromBits(pair));
    }
    small.insert(small.end(), large.rbegin(), large.rend());
    if (n < 0)
        small.push_back(n);
    return small;
}

} // namespace tirvalona
