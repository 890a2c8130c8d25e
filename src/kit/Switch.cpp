#include "kit/Switch.h"

#include <QPainter>

Switch::Switch(FrameClock* frames, QWidget* parent) : ControlButton(parent), m_frames(frames)
{
    setCheckable(true);
}

Switch::~Switch() = default;

double Switch::knobPosition() const
{
    return isChecked() ? 1 : 0;
}

void Switch::setReduceMotion(bool reduce)
{
    m_reduceMotion = reduce;
}

QSize Switch::sizeHint() const
{
    return {static_cast<int>(kWidth), static_cast<int>(kHeight)};
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), isChecked() ? Qt::darkYellow : Qt::lightGray);
}

bool Switch::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}
