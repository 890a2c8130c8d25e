#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// Text that shrinks to fit: when a line is wider than its room, the font is scaled down,
// but never below a minimum fraction of its size; what still does not fit is elided.
namespace FittingText {

// The font scaled down so that the text fits the width on one line, but to no less than
// minimumScale of its size.
QFont fitted(const QFont& font, const QString& text, double width, double minimumScale);

// The scale fitted() chose, from 1 down to minimumScale.
double scale(const QFont& font, const QString& text, double width, double minimumScale);

// Draws one line in the rectangle with the fitted font, eliding the rest at the end.
void paintLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
               double minimumScale, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Draws text wrapped onto at most maxLines lines in the rectangle's width, shrinking the
// font (down to minimumScale) until it fits that many lines; the last line is elided.
void paintLines(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                double minimumScale, int maxLines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// The height of maxLines lines of the font.
double linesHeight(const QFont& font, int maxLines);

} // namespace FittingText
