#pragma once

#include <cstdint>

namespace runtime {

// The number in [0, 1) made from a 32-bit draw: its top 24 bits over 2^24. Exact in a
// float, so the largest draw gives 1 - 2^-24; rounding all 32 bits to a float could give 1.
float unitFromBits(std::uint32_t bits);

// A source of single-precision numbers r with 0 <= r < 1, one sequence.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The program's generator: seeded once from a high-resolution clock.
class RandomGenerator final : public RandomSource
{
public:
    RandomGenerator();                 // seeded with a fixed value until seedFromClock()
    void seed(std::uint64_t value);
    void seedFromClock();
    float next() override;             // 24 random bits / 2^24: exact in a float, never 1

private:
    std::uint64_t m_state;
};

} // namespace runtime
