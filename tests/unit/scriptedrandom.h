#pragma once

#include "randomsource.h"

#include <QTest>
#include <vector>

// Hands out a fixed list of numbers and counts how many were taken;
// running out is a test failure, not a wrap-around.
class ScriptedRandom final : public runtime::RandomSource
{
public:
    explicit ScriptedRandom(std::vector<float> numbers) : m_numbers(std::move(numbers)) {}

    float next() override
    {
        if (m_taken >= m_numbers.size()) {
            QTest::qFail("the scripted random numbers ran out", __FILE__, __LINE__);
            throw std::out_of_range("scripted random numbers ran out");
        }
        return m_numbers[m_taken++];
    }

    std::size_t taken() const { return m_taken; }

private:
    std::vector<float> m_numbers;
    std::size_t m_taken = 0;
};

// The number whose draw gives icon number k.
inline float numberFor(int k)
{
    return (static_cast<float>(k) + 0.5f) / 15.0f;
}

// Passes numbers through from another source and keeps them.
class RecordingRandom final : public runtime::RandomSource
{
public:
    explicit RecordingRandom(runtime::RandomSource &inner) : m_inner(inner) {}
    float next() override { return m_numbers.emplace_back(m_inner.next()); }
    const std::vector<float> &numbers() const { return m_numbers; }

private:
    runtime::RandomSource &m_inner;
    std::vector<float> m_numbers;
};
