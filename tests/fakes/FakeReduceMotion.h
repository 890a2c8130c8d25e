#pragma once

#include "workbench/ReduceMotion.h"

#include <utility>

// A reduce-motion wish that a test flips; a change is reported, a repeat is not.
class FakeReduceMotion : public ReduceMotion {
public:
    explicit FakeReduceMotion(bool reduced = false) : m_reduced(reduced) {}

    bool isReduced() const override { return m_reduced; }
    void setChangeHandler(std::function<void(bool reduced)> changed) override { m_changed = std::move(changed); }

    void setReduced(bool reduced)
    {
        if (reduced == m_reduced)
            return;
        m_reduced = reduced;
        if (m_changed)
            m_changed(reduced);
    }

private:
    bool m_reduced;
    std::function<void(bool)> m_changed;
};
