/*
 * Translates between a row and the larger widget around it. rowRect(), moveRowTo() and sizeHint()
 * apply the same reach, so they agree on where the row lies, and the subclass's place() runs after
 * each resize and layout request.
 */
#include "studio/ChipRow.h"

#include "kit/RoundControl.h"

#include <QEvent>

ChipRow::ChipRow(const QMarginsF& reach, Sizing sizing, QWidget* parent)
    : QWidget(parent), m_reach(reach), m_sizing(sizing)
{
}

QRectF ChipRow::rowRect() const { return {QPointF(m_reach.left(), m_reach.top()), rowSize()}; }

void ChipRow::moveRowTo(QPointF topLeft)
{
    move(QPointF(topLeft.x() - m_reach.left(), topLeft.y() - m_reach.top()).toPoint());
}

QSize ChipRow::sizeHint() const
{
    const QSizeF row = rowSize();
    return QSizeF(row.width() + m_reach.left() + m_reach.right(), row.height() + m_reach.top() + m_reach.bottom())
        .toSize();
}

void ChipRow::placeRound(RoundControl& control, double left, double middle)
{
    control.resize(control.sizeHint());
    const QRectF chip = control.chipRect();
    control.move(QPointF(left - chip.left(), middle - chip.center().y()).toPoint());
}

void ChipRow::resizeEvent(QResizeEvent*) { place(); }

bool ChipRow::event(QEvent* event)
{
    // A chip whose text changed width asks for a new geometry.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        if (m_sizing == Sizing::fitted)
            resize(sizeHint());
        // Called directly as well, because no resize event comes when the size stays the same or
        // is the owner's to set.
        place();
    }
    return QWidget::event(event);
}
