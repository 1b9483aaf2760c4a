#include "arithmetic.h"

#include <algorithm>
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
    std::uint32_t rest = n < 0 ? 0u - bits(n) : bits(n);
    // Built from the prime factors of |n|, kept in ascending order: each power of a new
    // prime times the divisors found before it is merged in. Trial division stops once
    // the rest has no factor up to its square root, for most numbers long before the
    // square root of n.
    std::vector<std::uint32_t> found{1};
    std::vector<std::uint32_t> multiples;
    std::vector<std::uint32_t> merged;
    auto takeFactor = [&](std::uint32_t p) {
        multiples = found;
        while (rest % p == 0) {
            rest /= p;
            for (std::uint32_t &d : multiples)
                d *= p;
            merged.resize(found.size() + multiples.size());
            std::merge(found.begin(), found.end(), multiples.begin(), multiples.end(), merged.begin());
            found.swap(merged);
        }
    };
    takeFactor(2);
    for (std::uint32_t p = 3; p <= rest / p; p += 2)
        if (rest % p == 0)
            takeFactor(p);
    if (rest > 1)
        takeFactor(rest);
    std::vector<std::int32_t> divisors;
    divisors.reserve(found.size() + 1);
    for (std::uint32_t d : found)
        if (d <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            divisors.push_back(fromBits(d));
    if (n < 0)
        divisors.push_back(n);
    return divisors;
}

} // namespace tirvalona
