#pragma once

#include <cstdint>
#include <optional>

class QScreen;

// A number that names a screen across runs and reconnections, stored in the mini desk's
// layout; nothing without a screen.
//
// The desktop gives screens no such number, so it is derived from what stays the same:
// the monitor's maker, model and serial number when the monitor reports a serial (the
// number then follows the monitor to another port), otherwise the output's name (its
// connector, such as "DP-1") and the model.
std::optional<std::uint32_t> displayID(const QScreen* screen);
