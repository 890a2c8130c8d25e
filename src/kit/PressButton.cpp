/*
 * Paints a button's label through the press effect and then the focus ring directly on the widget,
 * so the ring neither shrinks nor darkens with the label.
 */
#include "kit/PressButton.h"

#include <QPainter>

PressButton::PressButton(FrameClock* clock, QWidget* parent)
    : ControlButton(parent), m_press(new Press(*this, clock))
{
    setCursor(Qt::PointingHandCursor);
}

void PressButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    m_press->paint(painter, bounds, [this, &bounds](QPainter& inner) { paintLabel(inner, bounds); });
    paintFocusRing(painter);
}
