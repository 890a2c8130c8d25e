#pragma once

#include "kit/ControlButton.h"
#include "kit/Press.h"

class FrameClock;

// A ControlButton whose whole label, drawn by paintLabel(), takes the press effect.
class PressButton : public ControlButton {
    Q_OBJECT
public:
    explicit PressButton(FrameClock* clock, QWidget* parent = nullptr);

    [[nodiscard]] Press& press() { return *m_press; }
    [[nodiscard]] const Press& press() const { return *m_press; }

protected:
    // Paints the button's look into its own rectangle.
    virtual void paintLabel(QPainter& painter, const QRectF& bounds) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    Press* m_press;
};
