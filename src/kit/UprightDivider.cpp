/*
 * Paints one column of faint ink down the middle of a fixed-width widget, over whatever height it
 * was given.
 */
#include "kit/UprightDivider.h"

#include "scene/Palette.h"

#include <QPainter>

UprightDivider::UprightDivider(int height, QWidget* parent) : QWidget(parent) { setFixedSize(kWidth, height); }

void UprightDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor line = Palette::ink;
    line.setAlphaF(static_cast<float>(kOpacity));
    painter.fillRect(QRectF(1, 0, 1, height()), line);
}
