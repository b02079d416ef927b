#pragma once

// The deal's random numbers and the clock, both under the test's control, so that
// one seed replays the same game.

#include "datetime.h"
#include "randomsource.h"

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

class SettableClock final : public runtime::Clock
{
public:
    runtime::DateTime now() const override { return m_now; }
    qint64 msecs() const { return m_now.msecs; }
    void advance(qint64 msecs) { m_now.msecs += msecs; }

private:
    runtime::DateTime m_now{45000LL * 24 * 3600 * 1000 + 10LL * 3600 * 1000}; // a day in 2023, 10:00
};
