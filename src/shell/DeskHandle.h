#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// The transparent layer over the mini desk's desk: dragging it moves the whole panel, a
// double click opens the studio, and the pointer over it counts as hovering. What the
// reports do is up to the mini desk.
//
// The panel is moved by the window manager where it offers a move of its own and the
// program can tell when it ends (X11), otherwise by following the pointer here.
class DeskHandle final : public QWidget {
    Q_OBJECT
public:
    // How often the end of a window manager's move is looked for, while one runs.
    static constexpr int kMoveEndPollMilliseconds = 30;

    explicit DeskHandle(QWidget* parent = nullptr);

    // A double click.
    std::function<void()> open;
    // A press ended: after a drag, or a single click without one.
    std::function<void()> dropped;
    // The pointer came in or pressed (true), or left (false).
    std::function<void(bool)> hover;

    // Where in the window the press that started the drag was; nothing while idle.
    std::optional<QPointF> grab() const { return m_grab; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void report(bool inside);
    void finishDrag();
    void checkSystemMove();

    std::optional<QPointF> m_grab;
    bool m_systemMove = false;
    QTimer m_moveEnd;
};
