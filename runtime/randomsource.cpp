#include "randomsource.h"

#include <chrono>

namespace runtime {

namespace {
// SplitMix64: small, fast and well mixed even from neighbouring seeds,
// so that two starts a few nanoseconds apart still deal differently.
std::uint64_t splitMix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

float unitFromBits(std::uint32_t bits)
{
    return static_cast<float>(bits >> 8) / 16777216.0f;
}

RandomGenerator::RandomGenerator()
    : m_state(0)
{
}

void RandomGenerator::seed(std::uint64_t value)
{
    m_state = value;
}

void RandomGenerator::seedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

float RandomGenerator::next()
{
    return unitFromBits(static_cast<std::uint32_t>(splitMix64(m_state) >> 32));
}

} // namespace runtime
