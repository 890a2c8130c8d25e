#pragma once

#include "scene/Anchor.h"
#include "studio/Layout.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

class Workbench;

// Dragging a card out of the drawer onto the desk. The drawer's cards hand it their
// pointer positions in the game screen's coordinates; it keeps the workbench's lifted
// card up to date and ends the lift on release. A press that never moves far enough is a
// click, which the card handles itself.
//
// While the pointer is over the stage the art snaps onto its place on the desk when the
// pointer comes near it; the drop counts anywhere in the stage, snapped or not.
class CardDrag final : public QObject {
    Q_OBJECT
public:
    // A press becomes a drag once the pointer has moved this far from where it went down.
    static constexpr double kMinimumDistance = 10;
    // The lifted art's size away from the stage and over it.
    static constexpr QSizeF kFreeSize{117, 117};
    static constexpr QSizeF kOverSize{131, 117};
    // The snap zone reaches this far past the art's rectangle on each side.
    static constexpr double kSnapSideMargin = 40;
    static constexpr double kSnapEndMargin = 52;
    // The desk picture sits this far above the stage's middle.
    static constexpr double kDeskRaise = 5;
    static constexpr double kDeskAspect = 0.9;

    // The picture a card's anchor is a fraction of.
    enum class Picture {
        // The tower inside the desk picture (build tab).
        tower,
        // The whole desk picture (desk and wall tabs).
        desk,
        // The enlarged tower square of the case close-up.
        closeUp,
    };

    // The snap places are read from the art anchors given, which outlive the gesture.
    CardDrag(Workbench& game, const AnchorTable& anchors, QObject* parent = nullptr);

    // The game screen's metrics: the stage frame (as with setStageFrame) and the game
    // screen's width, which sizes the desk picture the art snaps onto.
    void setLayoutMetrics(const Layout& layout);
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
    [[nodiscard]] bool isDragging() const { return m_dragging; }

    // ---- geometry, all in the game screen's coordinates ----

    // The rectangle of the picture an anchor refers to, for a stage frame and desk width.
    [[nodiscard]] static QRectF pictureRect(Picture picture, const QRectF& stageFrame, double deskWidth,
                                            double closeUpSide);
    // Where an art with this anchor is drawn in the picture; lift raises it by that
    // fraction of the picture's width (keys and mouse on a mat).
    [[nodiscard]] static QRectF artRect(const QRectF& picture, const Anchor& anchor, double lift = 0);
    // The zone in which the pointer snaps the art onto its rectangle.
    [[nodiscard]] static QRectF snapZone(const QRectF& art);
    // Containment with the left and top edges inside and the right and bottom edges
    // outside, so neighbouring rectangles never both claim a point.
    [[nodiscard]] static bool containsPoint(const QRectF& rect, QPointF point);

    // The picture the current card's art is placed in, from the workbench's state.
    [[nodiscard]] Picture currentPicture() const;
    // Where a card's art snaps to on the stage; none without an anchor or before the
    // layout metrics are known.
    [[nodiscard]] std::optional<QRectF> targetArt(int option) const;

private:
    // Brings the lifted card in line with a pointer position during a drag.
    void dragChanged(int option, QPointF at);
    [[nodiscard]] const AnchorTable& anchors() const;

    Workbench& m_game;
    std::optional<Layout> m_layout;
    QRectF m_stageFrame;
    const AnchorTable& m_anchors;
    int m_option = -1;
    QPointF m_start;
    bool m_pressed = false;
    bool m_dragging = false;
};
