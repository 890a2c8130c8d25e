#pragma once

#include "studio/ClearControl.h"

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

// The desk keyboard's play area: a clear rectangle turned with the keyboard art. A press
// or drag anywhere in the turned rectangle reports the touch point in the rectangle's own
// unturned coordinates; a drag keeps reporting after it leaves the pad, until the button is
// let go. Assistive technology sees one button whose press plays a note of its own. Only its
// keyboard focus ring is ever drawn, so it takes paint events only while it shows one.
class KeyboardPad final : public ClearControl {
    Q_OBJECT
public:
    // The keyboard art's turn, clockwise on screen.
    static constexpr double kRotationDegrees = 14;

    explicit KeyboardPad(QWidget* parent = nullptr);

    // Places the unturned pad of this size with its centre at the point of the parent.
    void place(QPointF centre, QSizeF size);
    [[nodiscard]] QSizeF padSize() const { return m_size; }
    // A point of this widget in the pad's unturned coordinates (0, 0 is its top-left corner).
    [[nodiscard]] QPointF padPoint(QPointF widgetPoint) const;
    // The turned pad's outline in this widget's coordinates.
    [[nodiscard]] QPolygonF outline() const;

signals:
    // The touch moved (or began) at a point of the unturned pad.
    void touched(QPointF padPoint);
    // The touch ended.
    void lifted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSizeF m_size;
    bool m_touching = false;
};
