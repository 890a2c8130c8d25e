/*
 * Draws one line of text as a button; the text scale shapes only the size hint, while painting
 * fits the text to the frame it really got.
 */
#include "kit/PlainTextButton.h"

#include "kit/FittingText.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

PlainTextButton::PlainTextButton(const QString& text, const Look& look, QWidget* parent)
    : ControlButton(parent), m_look(look)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void PlainTextButton::setTextScale(double scale)
{
    m_scale = scale;
    // The layout asks for the size hint again only when told that it changed.
    updateGeometry();
    update();
}

QSize PlainTextButton::sizeHint() const
{
    // Rounded up so the text is not short of a fraction: 60.2 with padding 10 asks for 81.
    const double width =
        QFontMetricsF(m_look.style.scaled(m_scale).font()).horizontalAdvance(text()) + 2 * m_look.padding;
    return {static_cast<int>(std::ceil(width)), m_look.height};
}

void PlainTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isDown())
        painter.setOpacity(kPressedOpacity);
    const QRectF room = QRectF(rect()).adjusted(m_look.padding, 0, -m_look.padding, 0);
    FittingText::paintLine(painter, room, text(), m_look.style.font(), Palette::ink, m_look.minimumScale,
                           Qt::AlignCenter);
}
