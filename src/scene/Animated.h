#pragma once

// Whether a drawing may move. Passed instead of a bare bool, so that a call site reads as
// what it asks for.
enum class Animated { No, Yes };
