/*
 * Draws one symbol glyph in a button of fixed size; the glyph is looked up once, in the
 * constructor.
 */
#include "kit/PlainSymbolButton.h"

#include "kit/Symbols.h"
#include "scene/Palette.h"

#include <QPainter>

PlainSymbolButton::PlainSymbolButton(QStringView symbol, double symbolSize, QSize frame, QWidget* parent)
    : ControlButton(parent), m_glyph(Symbols::glyph(symbol)), m_symbolSize(symbolSize)
{
    setFixedSize(frame);
    setCursor(Qt::PointingHandCursor);
}

void PlainSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The opacity must be set before drawText(), as it affects only what is drawn after it.
    if (isDown())
        painter.setOpacity(kPressedOpacity);
    painter.setFont(Symbols::font(m_symbolSize));
    painter.setPen(Palette::ink);
    painter.drawText(rect(), Qt::AlignCenter, QString(m_glyph));
}
