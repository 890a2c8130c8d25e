#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>

class QPainter;

// The soft shadow under a floating card (the sheet, an alert), blurred once per card size
// and kept, so that repaints only copy it.
class CardShadow {
public:
    CardShadow(double radius, double blur, double offset, double opacity);

    // Draws the shadow of a rounded card of this rectangle.
    void paint(QPainter& painter, const QRectF& card);
    // How far the visible shadow reaches outside the card; a widget that paints it leaves
    // at least this much room around the card.
    [[nodiscard]] QMarginsF margins() const;

private:
    double m_radius;
    double m_blur;
    double m_offset;
    double m_opacity;
    QImage m_image;
    QSizeF m_imageSize;
    double m_imageRatio = 0;
    double m_pad = 0;
};
