#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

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

// Text wrapped at spaces (kit/KoreanWrap.h) in a font shrunk just enough to fit.
struct Lines {
    QFont font;
    double scale = 1;
    QStringList lines;
};

// The text wrapped in the width onto at most maxLines lines (0 = no limit), the font
// shrunk (down to minimumScale) until it fits that many; what still does not fit is
// elided at the end of the last line.
Lines fitLines(const QFont& font, const QString& text, double width, double minimumScale, int maxLines);

// Draws lines from the rectangle's top, each aligned on its own, with extra points
// between two lines beyond the font's line spacing.
void paintLines(QPainter& painter, const QRectF& rect, const Lines& lines, const QColor& color,
                Qt::Alignment alignment, double extraSpacing = 0);

// Draws text wrapped onto at most maxLines lines in the rectangle's width, shrinking the
// font (down to minimumScale) until it fits that many lines; the last line is elided.
void paintLines(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                double minimumScale, int maxLines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// The height of a number of lines of the font, with extra points between two lines.
double linesHeight(const QFont& font, int lines, double extraSpacing = 0);

} // namespace FittingText
