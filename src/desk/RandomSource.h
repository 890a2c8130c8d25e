#pragma once

#include <cstdint>

// Where the prize draw takes its chance from: the system's secure generator in the program,
// a scripted sequence in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A uniformly distributed 64-bit sample.
    virtual std::uint64_t next64() = 0;

    // A uniform index from 0 to bound - 1 (bound > 0). Samples from the short top end of
    // the 64-bit range are drawn again, so that no index is favoured.
    std::uint64_t uniform(std::uint64_t bound);
};
