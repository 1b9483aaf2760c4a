#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tirvalona {

// 32-bit two's-complement arithmetic that wraps modulo 2^32 instead of overflowing.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b);
std::int32_t wrapSubtract(std::int32_t a, std::int32_t b);
std::int32_t wrapMultiply(std::int32_t a, std::int32_t b);

// base to the power `times` with wrapping products, in O(log times) steps.
std::int32_t wrapPower(std::int32_t base, std::uint64_t times);

std::int64_t factorial(int n);

enum class PowerLoop {
    TestAfter, // repeat ... until counter = e
    TestFirst, // while counter <= e
    Counted,   // for e times
};

// What each loop of the powers exercise ends with, computed without running the loop;
// no value when the loop never ends (the test-first loop with e = 2147483647).
std::optional<std::int32_t> loopPower(PowerLoop loop, std::int32_t base, std::int32_t exponent);

// The divisors the divisor loop finds, in its order: d runs from 1 up to n and, for n
// below 1, through the wrap-around to n. n must not be 0, where the loop divides by zero.
std::vector<std::int32_t> loopDivisors(std::int32_t n);

} // namespace tirvalona
