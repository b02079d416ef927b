#pragma once

// A random source whose numbers the test chooses, for the board rules and the windows alike.

#include "randomsource.h"

#include <QTest>

#include <stdexcept>
#include <vector>

// The number whose draw gives icon number k: the middle of its fifteenth of [0, 1).
inline float numberFor(int k)
{
    return (static_cast<float>(k) + 0.5f) / 15.0f;
}

inline std::vector<float> numbersFor(const std::vector<int> &icons)
{
    std::vector<float> numbers;
    for (int k : icons)
        numbers.push_back(numberFor(k));
    return numbers;
}

// Hands out a fixed list of numbers and counts how many were taken. Once the list is
// spent it either fails the test (the rules must draw exactly so many) or starts again
// (a window deals the same order at every deal).
class ScriptedRandom final : public runtime::RandomSource
{
public:
    enum class WhenSpent { Fail, Repeat };

    explicit ScriptedRandom(std::vector<float> numbers, WhenSpent whenSpent = WhenSpent::Fail)
        : m_numbers(std::move(numbers)), m_whenSpent(whenSpent)
    {
    }
    // A source that deals exactly this icon order, at every deal.
    static ScriptedRandom dealing(const std::vector<int> &order) { return ScriptedRandom(numbersFor(order), WhenSpent::Repeat); }
    // From now on, deals this order.
    void setOrder(const std::vector<int> &order)
    {
        m_numbers = numbersFor(order);
        m_taken = 0;
    }

    float next() override
    {
        if (m_taken >= m_numbers.size()) {
            if (m_whenSpent == WhenSpent::Repeat && !m_numbers.empty()) {
                m_taken = 0;
            } else {
                QTest::qFail("the scripted random numbers ran out", __FILE__, __LINE__);
                throw std::out_of_range("scripted random numbers ran out");
            }
        }
        return m_numbers[m_taken++];
    }

    std::size_t taken() const { return m_taken; }

private:
    std::vector<float> m_numbers;
    WhenSpent m_whenSpent;
    std::size_t m_taken = 0;
};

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
