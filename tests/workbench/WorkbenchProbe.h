#pragma once

#include "workbench/Workbench.h"

// The one door tests have into the workbench's unchecked pipeline, for what no short run
// of user operations reaches: a shelf arranged in one step (several desks, an inventory, a
// running timer), a commit entry tested on its own, and the flags a failing disk raises.
// Views never use it; they go through the checked operations.
struct WorkbenchProbe {
    static void commit(Workbench& workbench, const std::function<void(Shelf&)>& change)
    {
        workbench.commit(change);
    }
    static void commitForegroundCredit(Workbench& workbench, double seconds)
    {
        workbench.commitForegroundCredit(seconds);
    }
    static void commitPowerOn(Workbench& workbench) { workbench.commitPowerOn(); }
    static void commitDecorRemoval(Workbench& workbench, Decor slot) { workbench.commitDecorRemoval(slot); }
    static void commitPastePattern(Workbench& workbench, const ThermalPattern& pattern)
    {
        workbench.commitPastePattern(pattern);
    }
    static void setReadError(Workbench& workbench, bool value) { workbench.setReadError(value); }
    static void setWriteError(Workbench& workbench, bool value) { workbench.setWriteError(value); }
};
