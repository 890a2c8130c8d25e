#pragma once

#include <QColor>
#include <QPalette>

// The colours Qt's own widgets (fields, scroll bars, menus, tooltips) take inside a window of
// this program: its surfaces and its text. The highlight, the placeholder text and the dimmed
// text of disabled widgets follow from them the same way in the light and the night look.
struct WidgetColors {
    QColor window;
    QColor base;
    // The alternate rows and the buttons' face.
    QColor raised;
    QColor text;

    // The palette with these colours in every colour group.
    [[nodiscard]] QPalette applied(QPalette palette) const;
};
