#pragma once

#include "workbench/HapticPattern.h"

// Gives a haptic tap on the pointing device, where the system has one.
class HapticPerformer {
public:
    virtual ~HapticPerformer() = default;

    // Performs the tap now; a system without haptics does nothing.
    virtual void perform(HapticPattern pattern) = 0;
};
