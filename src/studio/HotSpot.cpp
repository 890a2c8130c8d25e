#include "studio/HotSpot.h"

#include <QPainter>

HotSpot::HotSpot(QWidget* parent) : ClearControl(parent) {}

void HotSpot::setText(const QString& text, bool tooltip)
{
    QAbstractButton::setText(text);
    setAccessibleName(text);
    setToolTip(tooltip ? text : QString());
}

void HotSpot::paintEvent(QPaintEvent*)
{
    // Only the keyboard focus shows; the object itself is the desk's drawing.
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    paintFocusRing(painter);
}
