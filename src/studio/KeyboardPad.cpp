/*
 * Shows a rectangle turned about its centre and reports left-button touches on it as points in the
 * rectangle's own unturned coordinates. place() keeps the unturned size, which outline() and
 * padPoint() combine with the widget's centre, so it must run before them. A left press starts a
 * touch, moves report while it lasts, and the left release ends it.
 */
#include "studio/KeyboardPad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace {

QTransform turn(QPointF centre, double degrees)
{
    QTransform transform;
    // The calls apply to a point last first: centre to the origin, turn, then back.
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

} // namespace

KeyboardPad::KeyboardPad(QWidget* parent) : ClearControl(parent) {}

void KeyboardPad::place(QPointF centre, QSizeF size)
{
    m_size = size;
    const QRectF pad(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    const QPolygonF turned = turn(centre, kRotationDegrees).map(QPolygonF(pad));
    const QRect bounds = turned.boundingRect().toAlignedRect();
    setGeometry(bounds);
    // Only the turned rectangle takes the mouse; around it, taps reach what lies below.
    setMask(QRegion(turned.translated(-bounds.topLeft()).toPolygon()));
}

QPolygonF KeyboardPad::outline() const
{
    const QPointF centre = QRectF(rect()).center();
    const QRectF pad(centre.x() - m_size.width() / 2, centre.y() - m_size.height() / 2, m_size.width(), m_size.height());
    return turn(centre, kRotationDegrees).map(QPolygonF(pad));
}

// Turns the point back about the centre, then measures from the pad's top left corner: on a 200 by
// 40 pad the centre gives (100, 20). Nothing is clamped, so a drag past the edge gives values
// below zero or beyond the size.
QPointF KeyboardPad::padPoint(QPointF widgetPoint) const
{
    const QPointF centre = QRectF(rect()).center();
    const QPointF unturned = turn(centre, -kRotationDegrees).map(widgetPoint);
    return unturned - (centre - QPointF(m_size.width() / 2, m_size.height() / 2));
}

void KeyboardPad::paintEvent(QPaintEvent*)
{
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawPolygon(outline());
}

// The mouse plays the keys itself; clicked() is left to the keyboard and to assistive
// technology, which play a note of the pad's choosing.
void KeyboardPad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_touching = true;
    setDown(true);
    emit touched(padPoint(event->position()));
}

void KeyboardPad::mouseMoveEvent(QMouseEvent* event)
{
    if (m_touching)
        emit touched(padPoint(event->position()));
}

void KeyboardPad::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button mid-touch does not end it.
    if (event->button() != Qt::LeftButton || !m_touching)
        return;
    m_touching = false;
    setDown(false);
    emit lifted();
}
