#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace tirvalona {

// The draws of the guessing game and of the random-numbers exercise.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called before each game and each draw of three.
    virtual void seedFromClock() = 0;
    // A uniform draw from 0 to n - 1; n is at least 1.
    virtual std::int32_t draw(std::int32_t n) = 0;
};

// Seeded from a nanosecond clock, so two games started in the same second differ.
class ClockRandom : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    ClockRandom();
    explicit ClockRandom(Clock clock);

    void seedFromClock() override;
    std::int32_t draw(std::int32_t n) override;

private:
    Clock clock_;
    std::mt19937 engine_;
};

} // namespace tirvalona
