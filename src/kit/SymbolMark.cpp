/*
 * Draws one glyph, resolved from its name once at construction, centred in a fixed square. The
 * square is a tenth larger than the font size and rounded up, so a size of 16 gives 18.
 */
#include "kit/SymbolMark.h"

#include "kit/Decoration.h"
#include "kit/Symbols.h"

#include <QPainter>

#include <cmath>

SymbolMark::SymbolMark(const QString& symbol, double size, const QColor& color, QWidget* parent)
    : QWidget(parent), m_glyph(Symbols::glyph(symbol)), m_size(size), m_color(color)
{
    const int side = static_cast<int>(std::ceil(size * 1.1));
    setFixedSize(side, side);
    Decoration::hideFromAccessibility(this);
}

void SymbolMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Symbols::font(m_size));
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter, QString(m_glyph));
}
