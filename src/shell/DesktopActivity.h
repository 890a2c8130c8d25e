#pragma once

// What the desktop session says: the system asleep, the screen locked or blanked, the
// user switched to another session.
struct DesktopActivity {
    bool systemAsleep = false;
    bool displaysAsleep = false;
    bool switchedUser = false;

    bool operator==(const DesktopActivity&) const = default;
};
