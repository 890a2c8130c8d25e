#include "studio/HotSpot.h"

#include <QPainter>

HotSpot::HotSpot(QWidget* parent) : ControlButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    // The desk redraws under its spots on every animated frame; a spot that draws nothing
    // is left out of those paints altogether rather than sent an empty paint event each.
    setUpdatesEnabled(false);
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
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    paintFocusRing(painter);
}

void HotSpot::focusInEvent(QFocusEvent* event)
{
    ControlButton::focusInEvent(event);
    setPainting(showsFocusRing());
}

void HotSpot::focusOutEvent(QFocusEvent* event)
{
    ControlButton::focusOutEvent(event);
    setPainting(false);
}

void HotSpot::setPainting(bool painting)
{
    if (updatesEnabled() == painting)
        return;
    setUpdatesEnabled(painting);
    // The spot is clear: the ring appears or goes when the desk under it is drawn again.
    if (QWidget* desk = parentWidget())
        desk->update(geometry());
}
