/*
 * Fills the card's rounded shape into a transparent image, blurs it and draws the result lowered
 * by the offset. The image is remade only when the card's size or the device's pixel ratio
 * changes, so moving a card reuses it. Its padding is kept with it, because later paints need it
 * to line image and card up.
 */
#include "kit/CardShadow.h"

#include "kit/RoundedShape.h"
#include "scene/Blur.h"
#include "scene/Palette.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

CardShadow::CardShadow(double radius, double blur, double offset, double opacity)
    : m_radius(radius), m_blur(blur), m_offset(offset), m_opacity(opacity)
{
}

QMarginsF CardShadow::margins() const
{
    const double reach = 2 * m_blur;
    // A blur of 10 and an offset of 4 give 20 at the sides, 16 above and 24 below; an offset
    // beyond the reach gives 0 above, not a negative margin.
    return {reach, std::max(0.0, reach - m_offset), reach, reach + m_offset};
}

void CardShadow::paint(QPainter& painter, const QRectF& card)
{
    const double ratio = painter.device() ? std::max(1.0, painter.device()->devicePixelRatioF()) : 1.0;
    if (m_image.isNull() || m_imageSize != card.size() || m_imageRatio != ratio) {
        // The blur works in pixels, so its reach is taken at the scaled radius and divided back
        // into points.
        const double pad = Blur::reach(m_blur * ratio) / ratio + 1;
        const QSizeF full(card.width() + 2 * pad, card.height() + 2 * pad);
        QImage mask((full * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter inner(&mask);
            inner.setRenderHint(QPainter::Antialiasing);
            inner.scale(ratio, ratio);
            inner.setPen(Qt::NoPen);
            QColor colour = Palette::ink;
            colour.setAlphaF(static_cast<float>(m_opacity));
            inner.setBrush(colour);
            inner.drawPath(RoundedShape::rect(QRectF(QPointF(pad, pad), card.size()), m_radius));
        }
        Blur::apply(mask, m_blur * ratio);
        m_image = mask;
        m_image.setDevicePixelRatio(ratio);
        m_imageSize = card.size();
        m_imageRatio = ratio;
        m_pad = pad;
    }
    painter.drawImage(QPointF(card.left() - m_pad, card.top() - m_pad + m_offset), m_image);
}
