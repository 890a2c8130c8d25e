#pragma once

#include "desk/Date.h"
#include "scene/FrameSubscription.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRectF>

#include <functional>

class QAbstractButton;

// The studio's press effect for a button: while the button is held down its label shrinks
// about its centre to kPressedScale and darkens by kPressedBrightness, both easing out over
// kDuration and back when it is let go. While the frame clock reduces motion the label
// keeps its size; the darkening still eases, since a change of shade is no motion. It
// draws no frame, background or padding of its own and has no say in when the button's
// action runs.
class Press final : public QObject {
    Q_OBJECT
public:
    static constexpr double kPressedScale = 0.95;
    // Subtracted from every colour component (0 to 1) while fully pressed.
    static constexpr double kPressedBrightness = 0.035;
    static constexpr double kDuration = 0.12;
    // The effect is short, so it asks the frame clock for smooth frames.
    static constexpr double kFrameRate = 60;

    // Follows the button's pressed state and the clock's reduce-motion switch, and repaints
    // the button on each frame of the clock; with no clock every change is immediate.
    Press(QAbstractButton& button, FrameClock* clock);

    // The clock's switch: true while the press leaves the size alone.
    [[nodiscard]] bool reducesMotion() const;

    // How far the press has gone at the date: 0 released, 1 fully pressed.
    [[nodiscard]] double progress(Date at) const;
    [[nodiscard]] double scale(Date at) const;
    [[nodiscard]] double darkening(Date at) const;
    // progress() and friends at the frame clock's current date.
    [[nodiscard]] Date now() const;
    [[nodiscard]] bool isAnimating() const { return m_frames.isRunning(); }

    // Draws the label, which paints itself into bounds, through the effect at the clock's
    // current date.
    void paint(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& label) const;

    // Lowers every colour component of a premultiplied image by amount (0 to 1) of its
    // own opacity, the way a brightness shift acts on a straight colour.
    static void darken(QImage& image, double amount);

private:
    void setPressed(bool pressed);
    void follow();

    QAbstractButton& m_button;
    FrameClock* m_clock;
    double m_from = 0;
    double m_to = 0;
    Date m_start;
    FrameSubscription m_frames;
};
