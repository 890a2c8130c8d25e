/*
 * Fills the widget's rectangle with an antialiased rounded shape in one colour; the corners
 * outside the shape are left unpainted.
 */
#include "kit/RoundedBox.h"

#include "kit/RoundedShape.h"

#include <QPainter>

RoundedBox::RoundedBox(double radius, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(fill)
{
}

void RoundedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rect(QRectF(rect()), m_radius), m_fill);
}
