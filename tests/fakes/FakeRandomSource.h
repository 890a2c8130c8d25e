#pragma once

#include "desk/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// Hands out the given samples in order and counts what was drawn. Once they run out it
// answers the top sample, which every rejection sampler keeps, so a test whose script is
// too short ends instead of spinning.
class FakeRandomSource : public RandomSource {
public:
    explicit FakeRandomSource(std::vector<std::uint64_t> samples = {}) : m_samples(std::move(samples)) {}

    std::uint64_t next64() override
    {
        const std::size_t index = m_drawn++;
        return index < m_samples.size() ? m_samples[index] : std::numeric_limits<std::uint64_t>::max();
    }

    std::size_t drawn() const { return m_drawn; }

private:
    std::vector<std::uint64_t> m_samples;
    std::size_t m_drawn = 0;
};
