#pragma once

#include "desk/Clock.h"

// The machine's wall clock and its steady clock.
class SystemClock final : public Clock {
public:
    Date now() const override;
    Instant instant() const override;
};
