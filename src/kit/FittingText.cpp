#include "kit/FittingText.h"

#include "scene/PainterState.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sizes are tried in steps of this fraction between 1 and the minimum scale.
constexpr double kScaleStep = 0.01;

QFont scaledFont(const QFont& font, double scale)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    else
        scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    return scaled;
}

// The lines the text breaks into at the width with this font.
int lineCount(const QFont& font, const QString& text, double width)
{
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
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
    return minimumScale;
}

QFont fitted(const QFont& font, const QString& text, double width, double minimumScale)
{
    const double factor = scale(font, text, width, minimumScale);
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

void paintLines(QPainter& painter, const QRectF& rect, const QString& given, const QFont& font, const QColor& color,
                double minimumScale, int maxLines, Qt::Alignment alignment)
{
    PainterState state(painter);
    // A text layout breaks only at the Unicode line separator, not at a newline.
    QString text = given;
    text.replace(u'\n', QChar::LineSeparator);
    QFont chosen = font;
    for (double factor = 1; factor >= minimumScale - 1e-9; factor -= kScaleStep) {
        chosen = factor == 1 ? font : scaledFont(font, factor);
        if (lineCount(chosen, text, rect.width()) <= maxLines)
            break;
    }
    painter.setFont(chosen);
    painter.setPen(color);
    const QFontMetricsF metrics(chosen);
    QTextLayout layout(text, chosen);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = rect.top();
    int index = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && index < maxLines; line = layout.createLine(), ++index) {
        line.setLineWidth(rect.width());
        const bool last = index == maxLines - 1 && line.textStart() + line.textLength() < text.size();
        QString piece = last ? metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width())
                             : text.mid(line.textStart(), line.textLength()).trimmed();
        const double advance = metrics.horizontalAdvance(piece);
        double x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - advance) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - advance;
        painter.drawText(QPointF(x, y + metrics.ascent()), piece);
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

double linesHeight(const QFont& font, int maxLines)
{
    const QFontMetricsF metrics(font);
    return metrics.height() + metrics.lineSpacing() * std::max(0, maxLines - 1);
}

} // namespace FittingText
