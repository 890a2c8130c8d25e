#pragma once

class QWidget;

// Widgets that only decorate (art, a symbol drawn beside its text) are left out of what
// assistive technology reads: they report themselves invisible, so screen readers skip
// them while the widget itself stays on screen.
namespace Decoration {

// Marks the widget as decoration; call it before the widget is first shown.
void hideFromAccessibility(QWidget* widget);
[[nodiscard]] bool isHiddenFromAccessibility(const QWidget* widget);

} // namespace Decoration
