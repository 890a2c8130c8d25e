#pragma once

#include "scene/Anchor.h"
#include "scene/SpriteCache.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// A named art image placed by its anchor inside a drawing area of a given size. The layer
// spans the whole area; without an anchor or an image it draws nothing.
class LayerImage {
public:
    LayerImage(QString name, QSizeF size, const AnchorTable& anchors, SpriteCache& cache);

    const QString& name() const { return m_name; }
    const QSizeF& size() const { return m_size; }

    // The image's rectangle in the area, or none when the name has no anchor.
    std::optional<QRectF> frame() const;

    // Draws into the area whose top-left corner is at origin.
    void paint(QPainter& painter, QPointF origin = {}) const;

private:
    QString m_name;
    QSizeF m_size;
    const AnchorTable* m_anchors;
    SpriteCache* m_cache;
};
