#include "kit/Chip.h"

#include "scene/Palette.h"

#include <QPainter>

namespace Chip {

void paint(QPainter& painter, const QRectF& bounds)
{
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::cream);
    painter.drawRoundedRect(bounds, radius, radius);
}

QMarginsF shadowMargins()
{
    return {15, 15, 15, 19};
}

} // namespace Chip
