#include "studio/ClearControl.h"

ClearControl::ClearControl(QWidget* parent) : ControlButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    setUpdatesEnabled(false);
}

void ClearControl::focusInEvent(QFocusEvent* event)
{
    ControlButton::focusInEvent(event);
    setPainting(showsFocusRing());
}

void ClearControl::focusOutEvent(QFocusEvent* event)
{
    ControlButton::focusOutEvent(event);
    setPainting(false);
}

void ClearControl::setPainting(bool painting)
{
    if (updatesEnabled() == painting)
        return;
    setUpdatesEnabled(painting);
    // The control is clear: the ring appears or goes when the desk under it is drawn again.
    if (QWidget* desk = parentWidget())
        desk->update(geometry());
}
