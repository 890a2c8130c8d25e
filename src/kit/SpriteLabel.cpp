/*
 * Draws a named sprite scaled into a widget of fixed size. The sprite is looked up at each paint,
 * so setName() only has to store the name and ask for a repaint.
 */
#include "kit/SpriteLabel.h"

#include "kit/Decoration.h"
#include "scene/Sprite.h"

#include <QPainter>

SpriteLabel::SpriteLabel(const QString& name, QSize frame, SpriteCache& art, QWidget* parent)
    : QWidget(parent), m_name(name), m_art(&art)
{
    setFixedSize(frame);
    Decoration::hideFromAccessibility(this);
}

void SpriteLabel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void SpriteLabel::paintEvent(QPaintEvent*)
{
    const Sprite sprite(m_name, *m_art);
    if (sprite.isEmpty())
        return;
    // A sprite of 200 by 100 in a frame of 50 by 50 becomes 50 by 25 and starts 12.5 down.
    QSizeF fitted = sprite.size();
    fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF frame(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    sprite.paint(painter, frame);
}
