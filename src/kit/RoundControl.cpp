/*
 * Draws a symbol on a round chip inside a larger widget. The geometry starts from m_side:
 * frameSide() raises it to the minimum target, frameRect() offsets that frame by the shadow
 * outsets, and chipRect() centres the chip in it. Painting and hit testing use these same
 * rectangles, so the drawn circle and the clickable one share a centre.
 */
#include "kit/RoundControl.h"

#include "kit/Chip.h"
#include "kit/OutsetItem.h"
#include "kit/Symbols.h"
#include "scene/Palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

RoundControl::RoundControl(const QString& symbol, const QString& label, double side, FrameClock* frames,
                           QWidget* parent)
    : PressButton(frames, parent), m_symbol(symbol), m_side(side)
{
    setLabel(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RoundControl::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

QString RoundControl::label() const
{
    return accessibleName();
}

void RoundControl::setLabel(const QString& label)
{
    setAccessibleName(label);
    setToolTip(label);
}

double RoundControl::frameSide() const
{
    return std::max(m_side, kMinimumTarget);
}

double RoundControl::symbolSize() const
{
    return m_side * kSymbolScale;
}

// Rounds each shadow margin up to a whole pixel, because widget geometry is integral and a margin
// rounded down would cut the shadow: 7.2 becomes 8.
QMargins RoundControl::outsets()
{
    const QMarginsF shadows = Chip::shadowMargins();
    const auto whole = [](double value) { return static_cast<int>(std::ceil(value)); };
    return {whole(shadows.left()), whole(shadows.top()), whole(shadows.right()), whole(shadows.bottom())};
}

QRectF RoundControl::frameRect() const
{
    const QMargins margins = outsets();
    return {static_cast<double>(margins.left()), static_cast<double>(margins.top()), frameSide(), frameSide()};
}

QRectF RoundControl::chipRect() const
{
    // A side of 30 sits in a frame of 44, so the chip starts 7 in from the frame's edge.
    const QPointF centre = frameRect().center();
    return {centre.x() - m_side / 2, centre.y() - m_side / 2, m_side, m_side};
}

void RoundControl::setFrameGeometry(const QRect& frame)
{
    setGeometry(frame.marginsAdded(outsets()));
}

QLayoutItem* RoundControl::frameItem()
{
    return new OutsetItem(this, outsets());
}

void RoundControl::setSide(double side)
{
    if (side == m_side)
        return;
    m_side = side;
    // The size hint depends on the side, so layouts must be told as well as the painting.
    updateGeometry();
    update();
}

QSize RoundControl::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(frameSide()));
    return QSize(side, side).grownBy(outsets());
}

bool RoundControl::hitButton(const QPoint& position) const
{
    // A QPoint names a pixel's top left corner, so half a pixel is added to measure from the
    // pixel's centre.
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - frameRect().center();
    const double radius = frameSide() / 2;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

void RoundControl::showEvent(QShowEvent* event)
{
    PressButton::showEvent(event);
    // The chip's shadows are cast on another thread while the window is mapped.
    Chip::prepare(chipRect().size(), devicePixelRatioF());
}

void RoundControl::paintLabel(QPainter& painter, const QRectF&)
{
    const QRectF chip = chipRect();
    Chip::paint(painter, chip);
    // A name without a glyph leaves the chip bare.
    const QChar glyph = Symbols::glyph(m_symbol);
    if (glyph.isNull())
        return;
    QColor ink = Palette::ink;
    if (!isEnabled())
        ink.setAlphaF(0.4f);
    painter.setFont(Symbols::font(symbolSize()));
    painter.setPen(ink);
    painter.drawText(chip, Qt::AlignCenter, QString(glyph));
}
