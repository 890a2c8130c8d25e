/*
 * Shows one line of text and leaves the fitting to FittingText. The size hint asks for the full
 * width and the minimum hint for the width at the smallest scale; in between, painting shrinks the
 * text. The scale is not stored but worked out from the current width when needed.
 */
#include "kit/FittingLabel.h"

#include "kit/FittingText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

FittingLabel::FittingLabel(const QString& text, const QFont& font, const QColor& color, double minimumScale,
                           QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_minimumScale(minimumScale)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FittingLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // Both size hints depend on the text, so the layout has to ask for them again.
    updateGeometry();
    update();
}

double FittingLabel::shownScale() const
{
    return FittingText::scale(m_font, m_text, width(), m_minimumScale);
}

void FittingLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize FittingLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))), static_cast<int>(std::ceil(metrics.height()))};
}

QSize FittingLabel::minimumSizeHint() const
{
    const QSize natural = sizeHint();
    // Only the width shrinks: 101 at a minimum scale of 0.8 gives 81, rounded up from 80.8.
    return {static_cast<int>(std::ceil(natural.width() * m_minimumScale)), natural.height()};
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    FittingText::paintLine(painter, rect(), m_text, m_font, m_color, m_minimumScale, m_alignment);
}
