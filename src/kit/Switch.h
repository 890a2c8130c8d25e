#pragma once

#include "kit/ControlButton.h"

class EasedValue;
class FrameClock;

// An on/off switch: a capsule track, tangerine when on and sand when off, with a white
// knob that slides to the side of the state. A click anywhere on it or Space toggles it.
// Screen readers read it as a check box with its checked state.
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
    // With reduce motion the knob moves at once.
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    [[nodiscard]] QRectF trackRect() const;

    EasedValue* m_knob;
    bool m_reduceMotion = false;
};
