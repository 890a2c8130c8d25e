#pragma once

#include "desk/Date.h"
#include "scene/Animated.h"
#include "scene/FrameSubscription.h"

#include <QObject>

class QWidget;

// A number that eases out to each new target over a fixed duration on the frame clock,
// repainting its widget on every frame while it moves. A retarget starts from the value
// at that moment. Without a clock, or asked to change without motion, it jumps.
class EasedValue final : public QObject {
    Q_OBJECT
public:
    static constexpr double kFrameRate = 60;

    EasedValue(QWidget& widget, FrameClock* clock, double duration, double value = 0);

    void setTarget(double target, Animated animated = Animated::Yes);
    [[nodiscard]] double target() const { return m_to; }
    [[nodiscard]] double value() const { return valueAt(now()); }
    [[nodiscard]] double valueAt(Date at) const;
    [[nodiscard]] bool isAnimating() const { return m_frames.isRunning(); }
    [[nodiscard]] Date now() const;

private:
    void follow();

    QWidget& m_widget;
    FrameClock* m_clock;
    double m_duration;
    double m_from;
    double m_to;
    Date m_start;
    FrameSubscription m_frames;
};
