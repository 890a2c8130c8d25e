#pragma once

#include "desk/Clock.h"

// A clock that moves only when a test moves it; both readings advance together.
class FakeClock : public Clock {
public:
    explicit FakeClock(Date start = Date{788918400.0}) : m_date(start) {}

    Date now() const override { return m_date; }
    Instant instant() const override { return m_instant; }

    void advance(double seconds)
    {
        m_date = m_date.addingSeconds(seconds);
        m_instant += std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(seconds));
    }
    void setDate(Date date) { m_date = date; }

private:
    Date m_date;
    Instant m_instant = Instant{} + std::chrono::hours(1000);
};
