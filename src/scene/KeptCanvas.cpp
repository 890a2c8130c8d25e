#include "scene/KeptCanvas.h"

void redrawKept(QImage& canvas, const QRegion& region, const std::function<void(QPainter&)>& paint)
{
    QPainter painter(&canvas);
    painter.setClipRegion(region);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(region.boundingRect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paint(painter);
}
