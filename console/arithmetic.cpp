#include "arithmetic.h"

#include <algorithm>
#include <limits>
#include <memory>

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

struct PrimePower {
    std::uint32_t prime;
    int exponent;
};

// By trial division, which stops once the rest has no factor up to its square root:
// for most numbers long before the square root of m.
std::vector<PrimePower> primeFactors(std::uint32_t m)
{
    std::vector<PrimePower> factors;
    auto take = [&](std::uint32_t p) {
        int exponent = 0;
        for (; m % p == 0; m /= p)
            ++exponent;
        if (exponent > 0)
            factors.push_back({p, exponent});
    };
    take(2);
    for (std::uint32_t p = 3; p <= m / p; p += 2)
        take(p);
    if (m > 1)
        factors.push_back({m, 1});
    return factors;
}

// Merges the ascending list `a` with the ascending `b` times `factor` into `out`
// (room for both); returns the merged size. The last multiple is the largest of
// all (b's last times factor exceeds a's last), so `a` always runs out first.
std::size_t mergeMultiples(const std::uint32_t *a, std::size_t aSize, const std::uint32_t *b, std::size_t bSize,
                           std::uint32_t factor, std::uint32_t *out)
{
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t k = 0;
    // Without a branch on the comparison, which goes either way unpredictably.
    while (i < aSize) {
        const std::uint32_t multiple = b[j] * factor;
        const bool fromA = a[i] < multiple;
        out[k++] = fromA ? a[i] : multiple;
        i += fromA ? 1 : 0;
        j += fromA ? 0 : 1;
    }
    for (; j < bSize; ++j)
        out[k++] = b[j] * factor;
    return k;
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
    const std::uint32_t magnitude = n < 0 ? 0u - bits(n) : bits(n);
    const std::vector<PrimePower> factors = primeFactors(magnitude);
    std::size_t count = 1;
    for (const PrimePower &factor : factors)
        count *= factor.exponent + 1;
    // The divisors of the factors taken so far, ascending; each further prime power
    // p^e joins as the merge of that list times 1, p, ..., p^e.
    // Three lists in one allocation, left uninitialised: each is written before it is read.
    const std::unique_ptr<std::uint32_t[]> lists(new std::uint32_t[3 * count]);
    std::uint32_t *found = lists.get();
    std::uint32_t *merged = found + count;
    std::uint32_t *const before = merged + count;
    found[0] = 1;
    std::size_t size = 1;
    for (const PrimePower &factor : factors) {
        std::copy_n(found, size, before);
        const std::size_t beforeSize = size;
        std::uint32_t power = 1;
        for (int j = 0; j < factor.exponent; ++j) {
            power *= factor.prime;
            size = mergeMultiples(found, size, before, beforeSize, power, merged);
            std::swap(found, merged);
        }
    }
    // Only 2^31, a divisor of -2^31, does not fit; it is the last.
    if (found[size - 1] > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        --size;
    std::vector<std::int32_t> divisors;
    divisors.reserve(size + 1);
    divisors.assign(found, found + size);
    if (n < 0)
        divisors.push_back(n);
    return divisors;
}

} // namespace tirvalona
