#pragma once

#include "workbench/Scheduler.h"

#include <functional>
#include <map>
#include <utility>

class FakeClock;

// Virtual time for scheduled steps: advance() runs every step that falls due, in order of
// due time (then of scheduling), and moves an attached clock along with it.
class FakeScheduler : public Scheduler {
public:
    explicit FakeScheduler(FakeClock* clock = nullptr) : m_clock(clock) {}

    void schedule(double seconds, std::function<void()> step) override
    {
        m_steps.emplace(std::make_pair(m_now + seconds, m_sequence++), std::move(step));
    }

    // Moves virtual time forward, running due steps (including ones they schedule).
    void advance(double seconds);

    // Runs everything that is scheduled, however far ahead.
    void runAll()
    {
        while (!m_steps.empty())
            advance(m_steps.begin()->first.first - m_now);
    }

    bool isIdle() const { return m_steps.empty(); }
    std::size_t pending() const { return m_steps.size(); }
    double now() const { return m_now; }

private:
    FakeClock* m_clock;
    double m_now = 0;
    unsigned long m_sequence = 0;
    std::multimap<std::pair<double, unsigned long>, std::function<void()>> m_steps;
};

#include "FakeClock.h"

inline void FakeScheduler::advance(double seconds)
{
    const double end = m_now + seconds;
    while (!m_steps.empty() && m_steps.begin()->first.first <= end + 1e-12) {
        auto node = m_steps.extract(m_steps.begin());
        const double due = node.key().first;
        if (due > m_now) {
            if (m_clock)
                m_clock->advance(due - m_now);
            m_now = due;
        }
        node.mapped()();
    }
    if (end > m_now) {
        if (m_clock)
            m_clock->advance(end - m_now);
        m_now = end;
    }
}
