/*
 * Eases a button between rest and held down, and paints its label shrunk and darkened to match.
 * The button's signals set a new target in setPressed(), which notes the start value and time;
 * progress() works out the current value from these on each paint, so nothing is stored per frame.
 * While the easing lasts, follow() keeps a frame subscription that repaints the button.
 */
#include "kit/Press.h"

#include "scene/CubicBezier.h"
#include "scene/FrameClock.h"
#include "scene/PainterState.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>

Press::Press(QAbstractButton& button, FrameClock* clock) : QObject(&button), m_button(button), m_clock(clock), m_frames(clock)
{
    connect(&button, &QAbstractButton::pressed, this, [this] { setPressed(true); });
    connect(&button, &QAbstractButton::released, this, [this] { setPressed(false); });
    // Only the scale depends on the switch, so a running darkening keeps easing.
    if (clock)
        connect(clock, &FrameClock::reducesMotionChanged, this, [this] { m_button.update(); });
}

bool Press::reducesMotion() const
{
    return m_clock && m_clock->reducesMotion();
}

Date Press::now() const
{
    // Without a clock no time passes: the start time is returned, and progress() gives m_from,
    // which setPressed() has then set to the target, so the change is immediate.
    return m_clock ? m_clock->now() : m_start;
}

double Press::progress(Date at) const
{
    const double elapsed = at.secondsSince(m_start) / kDuration;
    if (!(elapsed < 1))
        return m_to;
    return m_from + (m_to - m_from) * CubicBezier::kEaseOut.value(std::max(0.0, elapsed));
}

double Press::scale(Date at) const
{
    if (reducesMotion())
        return 1;
    return 1 - (1 - kPressedScale) * progress(at);
}

double Press::darkening(Date at) const
{
    return kPressedBrightness * progress(at);
}

void Press::setPressed(bool pressed)
{
    const double target = pressed ? 1 : 0;
    if (target == m_to)
        return;
    const Date at = now();
    // Starts from the value now shown, so a release halfway does not jump: let go at 0.6, it eases
    // from 0.6 to 0. This must be read before m_to and m_start change.
    m_from = m_clock ? progress(at) : target;
    m_to = target;
    m_start = at;
    follow();
    m_button.update();
}

// Keeps a frame subscription exactly while the press is still easing.
void Press::follow()
{
    const bool easing = m_from != m_to && now().secondsSince(m_start) < kDuration;
    // Each frame calls follow() again, so a running subscription is left as it is. The frame that
    // finds the time used up still asks for a repaint first, which draws the end state.
    if (easing && !m_frames.isRunning()) {
        m_frames.start(DeskTimeline{kFrameRate, std::nullopt}, [this](Date) {
            m_button.update();
            follow();
        });
    } else if (!easing) {
        m_frames.stop();
    }
}

void Press::paint(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& label) const
{
    const Date at = now();
    const double amount = darkening(at);
    const double factor = scale(at);
    if (amount <= 0 && factor == 1) {
        label(painter);
        return;
    }
    PainterState state(painter);
    const QPointF centre = bounds.center();
    painter.translate(centre);
    painter.scale(factor, factor);
    painter.translate(-centre);
    if (amount <= 0) {
        label(painter);
        return;
    }
    // The darkening needs the label's own pixels, so it is drawn into a layer first.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Grown outwards to whole units so no edge is lost; 100 by 40 at a ratio of 2 needs a 200 by
    // 80 image.
    const QRect pixels = bounds.toAlignedRect();
    QImage layer((QSizeF(pixels.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before darken() writes to the image's pixels.
        QPainter inner(&layer);
        inner.setRenderHints(painter.renderHints());
        inner.translate(-pixels.topLeft());
        label(inner);
    }
    darken(layer, amount);
    painter.drawImage(pixels.topLeft(), layer);
}

void Press::darken(QImage& image, double amount)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int shift = static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 255));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Colours are premultiplied, so the amount taken off shrinks with alpha. For 0.2 the
            // shift is 51, and at alpha 128 it becomes 26; a fully transparent pixel loses
            // nothing.
            const int lower = (shift * alpha + 127) / 255;
            line[x] = qRgba(std::max(0, qRed(pixel) - lower), std::max(0, qGreen(pixel) - lower),
                            std::max(0, qBlue(pixel) - lower), alpha);
        }
    }
}
