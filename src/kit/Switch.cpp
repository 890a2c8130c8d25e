/*
 * Draws a switch around one eased number, the knob position from 0 to 1. The two check-state hooks
 * only set that number's target, at once or with a slide, and paintEvent() derives both the knob's
 * place and the track's colour from its current value.
 */
#include "kit/Switch.h"

#include "kit/EasedValue.h"
#include "kit/RoundedShape.h"
#include "scene/FrameClock.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QPainter>

#include <cmath>

namespace {

// The off track: the sand of the secondary buttons' base, which stands out on cream.
constexpr QColor kOffTrack = Palette::sandEdge;
constexpr QColor kKnobShadow = Palette::knobShadow;
constexpr double kDisabledOpacity = 0.45;

} // namespace

Switch::Switch(FrameClock* frames, QWidget* parent)
    : ControlButton(parent), m_frames(frames), m_knob(new EasedValue(*this, frames, kDuration))
{
    setCheckable(true);
    setAccessibleRole(QAccessible::CheckBox);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Switch::~Switch() = default;

double Switch::knobPosition() const
{
    return m_knob->value();
}

QSize Switch::sizeHint() const
{
    return {static_cast<int>(kWidth), static_cast<int>(kHeight)};
}

// setChecked() moves the knob at once...
void Switch::checkStateSet()
{
    m_knob->setTarget(isChecked() ? 1 : 0, Animated::No);
}

// ...while a click (which Qt applies without calling checkStateSet()) slides it.
void Switch::nextCheckState()
{
    // The base class flips the checked state, so it has to run before isChecked() is read for the
    // new target.
    ControlButton::nextCheckState();
    // Without a clock there is no reduce-motion switch to ask, and the animated change is
    // requested.
    m_knob->setTarget(isChecked() ? 1 : 0, m_frames && m_frames->reducesMotion() ? Animated::No : Animated::Yes);
}

QRectF Switch::trackRect() const
{
    const QRectF bounds = rect();
    // The track keeps its own size and is centred, even if the widget is given more room than its
    // hint.
    return QRectF(0, 0, kWidth, kHeight).translated(bounds.center() - QPointF(kWidth / 2, kHeight / 2));
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    const QRectF track = trackRect();
    const double position = knobPosition();
    // The track's colour follows the knob, so the two never disagree mid-slide.
    const auto mix = [position](const QColor& from, const QColor& to) {
        // Each component is mixed in a straight line: position 0.25 gives three quarters of the
        // first colour and one quarter of the second.
        return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * position),
                                static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * position),
                                static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * position));
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(kOffTrack, Palette::tangerine));
    painter.drawPath(RoundedShape::capsule(track));
    // The shade goes over the track before the knob is drawn, so the knob stays white while held
    // down.
    if (isDown()) {
        painter.setBrush(Palette::pressShade);
        painter.drawPath(RoundedShape::capsule(track));
    }
    // The knob is 31 - 4 = 27 across, which leaves 51 - 4 - 27 = 20 of travel, so its left edge
    // runs from 2 to 22 within the track.
    const double knob = kHeight - 2 * kKnobInset;
    const double left = track.left() + kKnobInset + (kWidth - 2 * kKnobInset - knob) * position;
    const QRectF knobRect(left, track.top() + kKnobInset, knob, knob);
    painter.setBrush(kKnobShadow);
    painter.drawEllipse(knobRect.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    paintFocusRing(painter);
}
