/*
 * Shrinks a font in small steps until its text fits a width, or wraps into few enough lines, and
 * draws the result. Text that is too long even at the smallest scale is elided. Measuring and
 * drawing use the same scaled font, so what was found to fit is what appears.
 */
#include "kit/FittingText.h"

#include "kit/KoreanWrap.h"
#include "scene/PainterState.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Sizes are tried in steps of this fraction between 1 and the minimum scale.
constexpr double kScaleStep = 0.01;

// Keeps the unit the font was set in; pixelSize() is -1 for a font set in points. Pixel sizes are
// whole, so neighbouring steps can give the same font: 13 pixels become 12 at 0.99 and stay so
// down to 0.93. The floor of 1 keeps the size valid.
QFont scaledFont(const QFont& font, double scale)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    else
        scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    return scaled;
}

} // namespace

namespace FittingText {

double scale(const QFont& font, const QString& text, double width, double minimumScale)
{
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0)
        return 1;
    for (double factor = 1 - kScaleStep; factor > minimumScale; factor -= kScaleStep) {
        if (QFontMetricsF(scaledFont(font, factor)).horizontalAdvance(text) <= width)
            return factor;
    }
    // Returned without measuring, so the text may still be too wide here; paintLine() elides it.
    return minimumScale;
}

QFont fitted(const QFont& font, const QString& text, double width, double minimumScale)
{
    const double factor = scale(font, text, width, minimumScale);
    // The exact comparison works because scale() returns a literal 1 when nothing has to shrink.
    return factor == 1 ? font : scaledFont(font, factor);
}

void paintLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
               double minimumScale, Qt::Alignment alignment)
{
    PainterState state(painter);
    const QFont line = fitted(font, text, rect.width(), minimumScale);
    painter.setFont(line);
    painter.setPen(color);
    const QString shown = QFontMetricsF(line).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, static_cast<int>(alignment) | Qt::TextSingleLine, shown);
}

Lines fitLines(const QFont& font, const QString& text, double width, double minimumScale, int maxLines)
{
    Lines fitted{font, 1, KoreanWrap::lines(text, QFontMetricsF(font), width)};
    // A limit of zero or less means no limit, and the text stays at full size.
    if (maxLines <= 0 || fitted.lines.size() <= maxLines)
        return fitted;
    // Repeated subtraction gathers rounding errors, so the small tolerance keeps the step at the
    // minimum scale itself from being missed.
    for (double factor = 1 - kScaleStep; factor >= minimumScale - 1e-9; factor -= kScaleStep) {
        fitted.font = scaledFont(font, factor);
        fitted.scale = factor;
        fitted.lines = KoreanWrap::lines(text, QFontMetricsF(fitted.font), width);
        if (fitted.lines.size() <= maxLines)
            return fitted;
    }
    // Still too long at the smallest size: the last line takes the rest, elided.
    const QStringList rest = fitted.lines.mid(maxLines - 1);
    // With a limit of 2 and four wrapped lines, the first is kept and the other three are joined
    // by spaces and elided into the second.
    fitted.lines = fitted.lines.mid(0, maxLines - 1);
    fitted.lines.append(QFontMetricsF(fitted.font).elidedText(rest.join(QLatin1Char(' ')), Qt::ElideRight, width));
    return fitted;
}

void paintLines(QPainter& painter, const QRectF& rect, const Lines& lines, const QColor& color,
                Qt::Alignment alignment, double extraSpacing)
{
    PainterState state(painter);
    painter.setFont(lines.font);
    painter.setPen(color);
    const QFontMetricsF metrics(lines.font);
    double y = rect.top();
    for (const QString& line : lines.lines) {
        const double advance = metrics.horizontalAdvance(line);
        double x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - advance) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - advance;
        // drawText() takes the baseline at a point, while y is the top of the line, hence the
        // ascent.
        painter.drawText(QPointF(x, y + metrics.ascent()), line);
        y += metrics.lineSpacing() + extraSpacing;
    }
}

void paintLines(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                double minimumScale, int maxLines, Qt::Alignment alignment)
{
    paintLines(painter, rect, fitLines(font, text, rect.width(), minimumScale, maxLines), color, alignment);
}

double linesHeight(const QFont& font, int lines, double extraSpacing)
{
    if (lines <= 0)
        return 0;
    const QFontMetricsF metrics(font);
    // Matches the steps of paintLines(): three lines of height 20, spacing 22 and 2 extra take 20
    // + 24 * 2 = 68, with no spacing after the last.
    return metrics.height() + (metrics.lineSpacing() + extraSpacing) * (lines - 1);
}

} // namespace FittingText
