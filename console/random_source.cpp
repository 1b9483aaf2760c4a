/*
 * Draws uniform integers from a Mersenne Twister seeded with a clock reading. Construction seeds
 * it once and each later reseeding reads the clock again, so a clock that returns a fixed value
 * repeats the same draws.
 */
#include "random_source.h"

#include <chrono>

namespace tirvalona {

namespace {

std::uint64_t nanosecondsNow()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace

ClockRandom::ClockRandom() : ClockRandom(nanosecondsNow) {}

ClockRandom::ClockRandom(Clock clock) : clock_(std::move(clock))
{
    seedFromClock();
}

void ClockRandom::seedFromClock()
{
    // Both halves go in, so seeds a nanosecond apart start unrelated sequences.
    const std::uint64_t ticks = clock_();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seed);
}

std::int32_t ClockRandom::draw(std::int32_t n)
{
    // Both bounds are inclusive: n = 3 gives 0, 1 or 2.
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

} // namespace tirvalona
