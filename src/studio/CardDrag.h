#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>

class Workbench;

// Dragging a card out of the drawer onto the desk. The drawer's cards hand it their
// pointer positions in the game screen's coordinates; it keeps the workbench's lifted
// card up to date and ends the lift on release. A press that never moves far enough is a
// click, which the card handles itself.
class CardDrag final : public QObject {
    Q_OBJECT
public:
    explicit CardDrag(Workbench& game, QObject* parent = nullptr);

    // The stage's frame as a drop target, in the game screen's coordinates.
    void setStageFrame(const QRectF& frame) { m_stageFrame = frame; }
    [[nodiscard]] QRectF stageFrame() const { return m_stageFrame; }

    // A card was pressed at a point.
    void press(int option, QPointF at);
    // The pointer moved; true once the press has become a drag.
    bool move(QPointF at);
    // The pointer was let go; true when the press had become a drag (so it was no click).
    bool release(QPointF at);
    // The press ended without a release (the card went away).
    void cancel();

private:
    Workbench& m_game;
    QRectF m_stageFrame;
    int m_option = -1;
    QPointF m_start;
    bool m_dragging = false;
};
