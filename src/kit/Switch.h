#pragma once

#include "kit/ControlButton.h"

class EasedValue;
class FrameClock;

// An on/off switch: a capsule track, tangerine when on and sand when off, with a white
// knob that slides to the side of the state. A click anywhere on it or Space toggles it.
// Screen readers read it as a check box with its checked state. While the frame clock
// reduces motion a click moves the knob at once.
class Switch final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;
    static constexpr double kKnobInset = 2;
    static constexpr double kDuration = 0.2;

    explicit Switch(FrameClock* frames, QWidget* parent = nullptr);
    ~Switch() override;

    // Where the knob is at the frame clock's current date: 0 off, 1 on.
    [[nodiscard]] double knobPosition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    [[nodiscard]] QRectF trackRect() const;

    FrameClock* m_frames;
    EasedValue* m_knob;
};
