#pragma once

#include "kit/TextStyle.h"

// The shared type scale, smallest first, each size named by the part it plays on screen and
// carrying the weight it is most often set in. Sizes are pixel sizes (the design's points).
namespace Type {

// Spec lines inside small cards, and the smallest chevrons.
inline constexpr TextStyle fine{11, Fonts::Weight::semibold};
// Captions above a value, counts under a title, the version line.
inline constexpr TextStyle caption{12, Fonts::Weight::medium};
// Status lines and footnotes under a title; small labels in bold.
inline constexpr TextStyle footnote{13, Fonts::Weight::medium};
// Running text and messages; buttons and counts in bold.
inline constexpr TextStyle body{14, Fonts::Weight::medium};
// Paragraphs of prose and text fields; status messages and capsule buttons in bold.
inline constexpr TextStyle callout{15, Fonts::Weight::medium};
// Row labels and emphasised one-liners; names in heavy.
inline constexpr TextStyle label{16, Fonts::Weight::bold};
// Section headings and the titles of rows and alerts.
inline constexpr TextStyle heading{17, Fonts::Weight::heavy};
// The heading of a page's list or grid.
inline constexpr TextStyle title{18, Fonts::Weight::heavy};
// The title of a card that leads a page.
inline constexpr TextStyle largeTitle{19, Fonts::Weight::heavy};
// A prominent figure or title that a page is about.
inline constexpr TextStyle prominent{21, Fonts::Weight::heavy};
// The name a screen is about: the desk in the header, the part just drawn.
inline constexpr TextStyle display{25, Fonts::Weight::heavy};
// A large figure read at a glance.
inline constexpr TextStyle figure{37, Fonts::Weight::heavy};

} // namespace Type
