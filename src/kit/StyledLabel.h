#pragma once

class QColor;
class QFont;
class QLabel;
class QString;
class QWidget;

// A one-line label in a given font and colour, for the texts the panels set once.
QLabel* makeStyledLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);
