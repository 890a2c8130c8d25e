#pragma once

#include "workbench/HapticPerformer.h"

#include <utility>
#include <vector>

// Writes down every tap asked for.
class RecordingHaptics : public HapticPerformer {
public:
    void perform(HapticPattern pattern) override { m_taps.push_back(pattern); }

    // The taps since the last look, which clears them.
    std::vector<HapticPattern> takeTaps() { return std::exchange(m_taps, {}); }

private:
    std::vector<HapticPattern> m_taps;
};
