#pragma once

#include "desk/RandomSource.h"

// The operating system's secure random generator.
class SystemRandomSource final : public RandomSource {
public:
    std::uint64_t next64() override;
};
