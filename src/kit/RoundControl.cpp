#include "kit/RoundControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

RoundControl::RoundControl(const QString& symbol, const QString& label, double side, FrameClock* frames,
                           QWidget* parent)
    : PressButton(frames, parent), m_symbol(symbol), m_side(side)
{
    setLabel(label);
}

void RoundControl::setSymbol(const QString& symbol)
{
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

QRectF RoundControl::chipRect() const
{
    const QPointF centre = QRectF(rect()).center();
    return {centre.x() - m_side / 2, centre.y() - m_side / 2, m_side, m_side};
}

QSize RoundControl::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(frameSide()));
    return {side, side};
}

bool RoundControl::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void RoundControl::paintLabel(QPainter&, const QRectF&) {}
