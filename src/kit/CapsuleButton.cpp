/*
 * Measures a symbol and a text to size a capsule, then draws both centred on it. The size hint and
 * the painting share one measurement, so the drawn capsule matches the space requested from the
 * layout. The base class calls for the label's painting; the look, fixed at construction, supplies
 * the font, colours and distances.
 */
#include "kit/CapsuleButton.h"

#include "kit/RoundedShape.h"
#include "kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

CapsuleButton::CapsuleButton(const QString& text, const QString& symbol, const Look& look, FrameClock* clock,
                             QWidget* parent)
    : PressButton(clock, parent), m_symbol(symbol), m_look(look)
{
    setText(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleButton::setLabel(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    // The width follows the text and the size policy is fixed, so the layout must be told to fetch
    // the new hint.
    updateGeometry();
    update();
}

QSizeF CapsuleButton::capsuleSize() const
{
    const QFontMetricsF text(m_look.font);
    // The symbol takes its size from the font's pixel size, so the look's font must be set in
    // pixels; one set in points reports -1.
    const QFontMetricsF symbol(Symbols::font(m_look.font.pixelSize()));
    const double width = 2 * m_look.horizontalPadding + symbol.horizontalAdvance(Symbols::glyph(m_symbol))
                       + m_look.spacing + text.horizontalAdvance(this->text());
    return {width, m_look.height};
}

QSize CapsuleButton::sizeHint() const
{
    const QSizeF capsule = capsuleSize();
    return {static_cast<int>(std::ceil(capsule.width())),
            static_cast<int>(std::ceil(std::max(m_look.minimumHeight, capsule.height())))};
}

void CapsuleButton::paintLabel(QPainter& painter, const QRectF& widget)
{
    QRectF bounds = widget;
    // With a least height of 44 and a capsule of 37, 3.5 points stay bare above and below.
    // Otherwise the capsule fills whatever rectangle it is given.
    if (m_look.minimumHeight > m_look.height) {
        const QSizeF size = capsuleSize();
        bounds = QRectF(widget.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    painter.fillPath(RoundedShape::capsule(bounds), m_look.fill);
    const QFont symbolFont = Symbols::font(m_look.font.pixelSize());
    const QString symbol(Symbols::glyph(m_symbol));
    const double symbolWidth = QFontMetricsF(symbolFont).horizontalAdvance(symbol);
    const double textWidth = QFontMetricsF(m_look.font).horizontalAdvance(text());
    double x = bounds.center().x() - (symbolWidth + m_look.spacing + textWidth) / 2;
    painter.setPen(m_look.foreground);
    painter.setFont(symbolFont);
    painter.drawText(QRectF(x, bounds.top(), symbolWidth, bounds.height()), Qt::AlignCenter, symbol);
    x += symbolWidth + m_look.spacing;
    painter.setFont(m_look.font);
    // The extra point is slack on the right; left alignment keeps it from shifting the text.
    painter.drawText(QRectF(x, bounds.top(), textWidth + 1, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
