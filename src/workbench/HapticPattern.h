#pragma once

// The two taps the trackpad can give: a plain one, and the firmer one of things
// snapping into place.
enum class HapticPattern { generic, alignment };
