#pragma once

// A clock that stands still until the test sets it or moves it on.

#include "datetime.h"

#include <functional>

class SettableClock final : public runtime::Clock
{
public:
    runtime::DateTime now() const override
    {
        if (onRead)
            onRead();
        return m_now;
    }
    std::function<void()> onRead; // runs whenever the program reads the clock, before it is read
    qint64 msecs() const { return m_now.msecs; }
    void set(qint64 msecs) { m_now.msecs = msecs; }
    void advance(qint64 msecs) { m_now.msecs += msecs; }

private:
    runtime::DateTime m_now{45000LL * 24 * 3600 * 1000 + 10LL * 3600 * 1000}; // a day in 2023, 10:00
};
