#include "kit/ActionButton.h"

#include "kit/Fonts.h"

#include <QPainter>

ActionButton::ActionButton(const QString& title, const QString& icon, double height, bool secondary,
                           FrameClock* frames, QWidget* parent)
    : ControlButton(parent), m_title(title), m_icon(icon), m_height(height), m_secondary(secondary), m_frames(frames)
{
    setAccessibleName(title);
}

ActionButton::~ActionButton() = default;

void ActionButton::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    update();
}

void ActionButton::setIcon(const QString& icon)
{
    m_icon = icon;
    update();
}

QFont ActionButton::titleFont() const
{
    return Fonts::rounded(m_height < kLargeTitleHeight ? 17 : 19, Fonts::Weight::heavy);
}

double ActionButton::titleScale() const
{
    return 1;
}

double ActionButton::sink() const
{
    return isDown() ? kSink : 0;
}

QSize ActionButton::sizeHint() const
{
    return {200, static_cast<int>(m_height)};
}

QSize ActionButton::minimumSizeHint() const
{
    return {80, static_cast<int>(m_height)};
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}
