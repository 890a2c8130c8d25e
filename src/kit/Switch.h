#pragma once

#include "kit/ControlButton.h"

class FrameClock;

// An on/off switch: a capsule track, tangerine when on and sand when off, with a white
// knob that slides to the side of the state. Space toggles it and a click anywhere on it.
// Its accessible value says "켬" or "끔".
class Switch final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;
    static constexpr double kDuration = 0.2;

    explicit Switch(FrameClock* frames, QWidget* parent = nullptr);
    ~Switch() override;

    // Where the knob is at the frame clock's current date: 0 off, 1 on.
    [[nodiscard]] double knobPosition() const;
    void setReduceMotion(bool reduce);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void follow(bool checked);

    FrameClock* m_frames;
    bool m_reduceMotion = false;
    double m_from = 0;
    double m_to = 0;
    double m_start = 0;
    int m_subscription = 0;
};
