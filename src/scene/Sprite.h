#pragma once

#include "scene/SpriteCache.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A named art image drawn stretched to whatever frame it is given. A name without an image
// draws nothing and takes no space.
class Sprite {
public:
    Sprite(QString name, SpriteCache& cache);

    const QString& name() const { return m_name; }
    bool isEmpty() const { return m_image.isNull(); }
    // The image's own size in points; empty when there is no image.
    QSizeF size() const;

    // Stretches the image over the frame (aspect ratio not kept), smoothly interpolated.
    void paint(QPainter& painter, const QRectF& frame) const;

private:
    QString m_name;
    QImage m_image;
};
