#pragma once

// The deal's random numbers and the clock, both under the test's control, so that
// one seed replays the same game.

#include "randomsource.h"
#include "settableclock.h"

#include <QRandomGenerator>

class SeededRandom final : public runtime::RandomSource
{
public:
    explicit SeededRandom(quint32 seed) : m_generator(seed) {}
    float next() override
    {
        ++m_draws;
        return runtime::unitFromBits(m_generator.generate());
    }
    qint64 draws() const { return m_draws; } // tells whether a deal took place

private:
    QRandomGenerator m_generator;
    qint64 m_draws = 0;
};
