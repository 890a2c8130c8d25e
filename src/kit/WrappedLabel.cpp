#include "kit/WrappedLabel.h"

#include "kit/KoreanWrap.h"

#include <QPainter>

WrappedLabel::WrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color)
{
    setAccessibleName(text);
}

void WrappedLabel::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    changed();
}

void WrappedLabel::setFont(const QFont& font)
{
    m_font = font;
    changed();
}

void WrappedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void WrappedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void WrappedLabel::setLineSpacing(double extra)
{
    m_lineSpacing = extra;
    changed();
}

void WrappedLabel::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    changed();
}

void WrappedLabel::setMinimumScale(double scale)
{
    m_minimumScale = scale;
    changed();
}

QStringList WrappedLabel::linesFor(double width) const
{
    return fit(width).lines;
}

double WrappedLabel::scaleFor(double width) const
{
    return fit(width).scale;
}

int WrappedLabel::heightForWidth(int width) const
{
    const Fit result = fit(width);
    return static_cast<int>(heightOf(static_cast<int>(result.lines.size()), result.scale));
}

QSize WrappedLabel::sizeHint() const
{
    return {200, heightForWidth(200)};
}

QSize WrappedLabel::minimumSizeHint() const
{
    return {0, 0};
}

void WrappedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(rect(), static_cast<int>(m_alignment), shownLines().join(QLatin1Char('\n')));
}

WrappedLabel::Fit WrappedLabel::fit(double width) const
{
    return {1, KoreanWrap::lines(m_text, QFontMetricsF(m_font), width)};
}

double WrappedLabel::heightOf(int lines, double) const
{
    return QFontMetricsF(m_font).height() * lines;
}

void WrappedLabel::changed()
{
    updateGeometry();
    update();
}
