/*
 * Measures and draws a line of text in which each digit gets a slot as wide as the widest digit
 * and other characters keep their own advance. The size hints, the shrinking and the drawing all
 * build on that one width rule, so they have to change together. The static functions take all
 * they need as arguments and can serve callers that have no label. The setters skip work when
 * nothing changed, and ask for a new layout when the measured size may differ.
 */
#include "panels/DigitLabel.h"

#include "kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

double advance(const QFontMetricsF& metrics, double digit, QChar c)
{
    return c.isDigit() ? digit : metrics.horizontalAdvance(c);
}

} // namespace

DigitLabel::DigitLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DigitLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    // Going from "10:00" to "09:59" keeps both length and width, so a ticking countdown repaints
    // without a new layout pass. This must be worked out before m_text is replaced.
    const bool resized = text.size() != m_text.size() || textWidth(m_font, text) != textWidth(m_font, m_text);
    m_text = text;
    setAccessibleName(text);
    if (resized)
        updateGeometry();
    update();
}

// Hides QWidget::setFont, which is not virtual: a call through a QWidget pointer does not reach
// m_font, the font used here for measuring and drawing.
void DigitLabel::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    updateGeometry();
    update();
}

void DigitLabel::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void DigitLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void DigitLabel::setMinimumScale(double scale)
{
    m_minimumScale = std::clamp(scale, 0.1, 1.0);
    updateGeometry();
    update();
}

double DigitLabel::shownScale() const
{
    const double natural = textWidth(m_font, m_text);
    // The second test keeps an empty text, whose width is 0, away from the division below.
    if (natural <= width() || natural <= 0)
        return 1;
    return std::max(m_minimumScale, width() / natural);
}

double DigitLabel::textWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const double digit = Fonts::widestDigit(metrics);
    double width = 0;
    for (QChar c : text)
        width += advance(metrics, digit, c);
    return width;
}

// The font must be sized in pixels, as pixelSize() is -1 for one set in points. With a natural
// width of 200, a width of 150 and a size of 50, the scale is 0.75 and 37.5 is floored to 37;
// rounding up could overrun the width. A minimum scale of 0.8 would give 40 and leave the text too
// wide.
QFont DigitLabel::fitted(const QFont& font, const QString& text, double width, double minimumScale)
{
    const double natural = textWidth(font, text);
    if (natural <= width || natural <= 0)
        return font;
    const double scale = std::max(minimumScale, width / natural);
    QFont smaller = font;
    smaller.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    return smaller;
}

void DigitLabel::paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                       const QColor& color, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font);
    const double digit = Fonts::widestDigit(metrics);
    const double width = textWidth(font, text);
    double x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    // Centres ascent and descent together: with ascent 40, descent 10 and the middle at 50, the
    // baseline is 65 and the text spans 25 to 75.
    double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (alignment & Qt::AlignTop)
        baseline = rect.top() + metrics.ascent();
    else if (alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();

    painter.save();
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(color);
    for (QChar c : text) {
        const double step = advance(metrics, digit, c);
        // A digit narrower than its slot is centred in it: 18 wide in a slot of 30 gives an inset
        // of 6. For other characters the inset is 0.
        const double inset = (step - metrics.horizontalAdvance(c)) / 2;
        painter.drawText(QPointF(x + inset, baseline), QString(c));
        x += step;
    }
    painter.restore();
}

QSize DigitLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return {static_cast<int>(std::ceil(textWidth(m_font, m_text))), static_cast<int>(std::ceil(metrics.height()))};
}

// The width at the smallest allowed scale; the height stays that of the full font.
QSize DigitLabel::minimumSizeHint() const
{
    const QSize natural = sizeHint();
    return {static_cast<int>(std::ceil(natural.width() * m_minimumScale)), natural.height()};
}

void DigitLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds(rect());
    paint(painter, bounds, m_text, fitted(m_font, m_text, bounds.width(), m_minimumScale), m_color, m_alignment);
}
