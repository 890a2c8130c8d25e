#pragma once

#include <QPainter>

// Saves the painter's state for the lifetime of the guard, so an early return cannot
// leak a transform, clip or opacity into the next layer.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterState() { m_painter.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& m_painter;
};
