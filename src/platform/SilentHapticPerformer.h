#pragma once

#include "workbench/HapticPerformer.h"

// Linux offers programs no haptic trackpad, so taps are simply not performed; the user's
// haptics switch is still kept for a system that has one.
class SilentHapticPerformer final : public HapticPerformer {
public:
    void perform(HapticPattern) override {}
};
