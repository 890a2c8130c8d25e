#include "studio/HotSpot.h"

#include <QPainter>

HotSpot::HotSpot(QWidget* parent) : ControlButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void HotSpot::setText(const QString& text, bool tooltip)
{
    QAbstractButton::setText(text);
    setAccessibleName(text);
    setToolTip(tooltip ? text : QString());
}

void HotSpot::paintEvent(QPaintEvent*)
{
    // Only the keyboard focus shows; the object itself is the desk's drawing.
    QPainter painter(this);
    paintFocusRing(painter);
}
