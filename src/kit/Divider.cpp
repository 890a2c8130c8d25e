/*
 * Paints a strip one point high, as wide as its layout gives it, in translucent ink.
 */
#include "kit/Divider.h"

#include "scene/Palette.h"

#include <QPainter>

Divider::Divider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor line = Palette::ink;
    line.setAlphaF(kOpacity);
    painter.fillRect(rect(), line);
}
