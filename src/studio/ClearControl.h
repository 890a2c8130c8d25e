#pragma once

#include "kit/ControlButton.h"

// A clear control laid over the desk's drawing: the object under it is the desk's own
// picture, and only the control's keyboard focus ring is ever drawn. The desk redraws
// under such controls on every animated frame, so a control that draws nothing is left
// out of those paints altogether; it takes paint events only while it shows its ring.
class ClearControl : public ControlButton {
    Q_OBJECT
public:
    explicit ClearControl(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Lets the control take paint events, or not, and has the desk under it drawn again.
    void setPainting(bool painting);
};
