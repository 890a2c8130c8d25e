#pragma once

#include "desk/ThermalPattern.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

// The processor's heat spreader as a 13 x 13 grid of paste cells: it draws a pattern and
// reports the mouse's presses and drags in its own square's coordinates, with each event's
// timestamp, so the page can paint. The widget reaches kMargin past the square on each
// side for the paste's shadow; only the square takes a press. Assistive technology sees
// one element, valued by its painted cells, with the action "하트 찍기".
class ChipSurface final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 10;
    static constexpr double kShadowOpacity = 0.22;
    static constexpr double kShadowRadius = 2;
    static constexpr double kShadowDrop = 3;

    explicit ChipSurface(QWidget* parent = nullptr);

    // Places the square of this side with its top-left corner at a point of the parent.
    void place(QPointF topLeft, double side);
    [[nodiscard]] double side() const { return m_side; }
    // Where the square's top-left corner lies in the widget.
    [[nodiscard]] QPointF origin() const { return m_origin; }

    [[nodiscard]] const ThermalPattern& pattern() const { return m_pattern; }
    void setPattern(const ThermalPattern& pattern);

    // "72칸": the number of painted cells.
    [[nodiscard]] QString accessibleValue() const;
    // The name of the accessibility action that stamps a heart.
    [[nodiscard]] static QString heartAction();
    // Asks for a heart, as the accessibility action does.
    void requestHeart() { emit heartRequested(); }

    // Draws a pattern into a canvas of the size at the painter's origin: a faint dot on
    // every empty cell, a bead of three layers on every painted one.
    static void drawPaste(QPainter& painter, const ThermalPattern& pattern, double size);
    [[nodiscard]] static int paintedCells(const ThermalPattern& pattern);

signals:
    // A press or a drag at a point of the square (which may lie outside it), with the
    // event's own timestamp in seconds.
    void moved(QPointF location, double timestamp);
    // The press ended.
    void released();
    void heartRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ThermalPattern m_pattern;
    double m_side = 0;
    QPointF m_origin;
    bool m_dragging = false;
    QImage m_picture;
    QPoint m_pictureOrigin;
};
