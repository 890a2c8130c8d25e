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
    // Only the keyboard focus shows; the object itself is the desk's drawing. The desk
    // redraws under its spots on every frame, so an unfocused spot makes no painter.
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    paintFocusRing(painter);
}
