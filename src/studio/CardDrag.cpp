/*
 * Turns the pointer positions of one pressed card into the workbench's lifted card. press()
 * records the card and its start point, move() decides when the press has become a drag and hands
 * positions to dragChanged(), and release() or cancel() ends the lift and resets the gesture. The
 * geometry half works out where the art belongs: currentPicture() picks a picture, pictureRect()
 * places it on the stage, artRect() places the anchor in it and snapZone() widens the result for
 * the pointer test.
 */
#include "studio/CardDrag.h"

#include "desk/Part.h"
#include "scene/ArtGeometry.h"
#include "scene/DeskScene.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QLineF>

CardDrag::CardDrag(Workbench& game, const AnchorTable& anchors, QObject* parent)
    : QObject(parent), m_game(game), m_anchors(anchors)
{
}

void CardDrag::setLayoutMetrics(const Layout& layout)
{
    m_layout = layout;
    // This replaces a frame given through setStageFrame(), so a caller that wants its own frame
    // has to set it after the metrics.
    m_stageFrame = layout.stageFrame();
}

const AnchorTable& CardDrag::anchors() const
{
    return m_anchors;
}

// ---- the gesture -----------------------------------------------------------------------

void CardDrag::press(int option, QPointF at)
{
    m_option = option;
    m_start = at;
    m_pressed = true;
    m_dragging = false;
}

bool CardDrag::move(QPointF at)
{
    if (!m_pressed)
        return false;
    // The distance only gates the start; once dragging, the pointer may return close to where it
    // went down. From (0, 0), a move to (6, 7) is about 9.2 long and stays a press, while (6, 8)
    // is exactly 10 and starts the drag.
    if (!m_dragging && QLineF(m_start, at).length() < kMinimumDistance)
        return false;
    m_dragging = true;
    dragChanged(m_option, at);
    return true;
}

bool CardDrag::release(QPointF at)
{
    const bool dragged = m_dragging;
    // The drop is judged by the release point itself, not by the last lifted position.
    if (dragged)
        m_game.endLift(containsPoint(m_stageFrame, at));
    m_option = -1;
    m_pressed = false;
    m_dragging = false;
    return dragged;
}

void CardDrag::cancel()
{
    // A drag that lost its card drops nothing, but must not leave the art hanging.
    if (m_dragging)
        m_game.endLift(false);
    m_option = -1;
    m_pressed = false;
    m_dragging = false;
}

void CardDrag::dragChanged(int option, QPointF at)
{
    // Returning early leaves the lifted card as it was, but move() still reports a drag, so the
    // release is not taken for a click.
    if (m_game.busy())
        return;
    const auto [first, last] = m_game.visibleCardRange();
    if (option < first || option >= last || m_game.isLocked(option))
        return;
    // Read before the new lift replaces it: no previous lift means the drag's first step, and its
    // snapped flag limits the tone to entering the zone, not every move inside it.
    const std::optional<Lift> previous = m_game.lifted();
    if (!previous)
        m_game.feedback().play(Cue::select, 1);

    Lift lift;
    lift.option = option;
    lift.name = m_game.cardImageName(option);
    lift.point = at;
    lift.overTarget = containsPoint(m_stageFrame, at);
    lift.snapped = false;
    lift.dimensions = lift.overTarget ? kOverSize : kFreeSize;
    if (lift.overTarget) {
        if (const std::optional<QRectF> art = targetArt(option); art && containsPoint(snapZone(*art), at)) {
            lift.point = art->center();
            lift.snapped = true;
            lift.dimensions = art->size();
            if (!previous || !previous->snapped)
                m_game.feedback().play(Cue::tone2, 1);
        }
    }
    m_game.setLifted(lift);
}

// ---- geometry --------------------------------------------------------------------------

QRectF CardDrag::pictureRect(Picture picture, const QRectF& stageFrame, double deskWidth, double closeUpSide)
{
    const QPointF deskCentre(stageFrame.center().x(), stageFrame.center().y() - kDeskRaise);
    const auto centred = [](QPointF centre, QSizeF size) {
        return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    };
    switch (picture) {
    case Picture::closeUp: return centred(stageFrame.center(), QSizeF(closeUpSide, closeUpSide));
    case Picture::desk: return centred(deskCentre, QSizeF(deskWidth, kDeskAspect * deskWidth));
    case Picture::tower: {
        // The tower's square inside the desk picture, as the desk scene draws it.
        const double side = ArtGeometry::kTowerSide * deskWidth;
        // Fractions count from the picture's top-left corner, so 0.5 is its middle. At a desk
        // width of 400 the picture is 360 high, and a vertical fraction of 0.6 puts the centre 36
        // below the desk's.
        const QPointF centre(deskCentre.x() + (ArtGeometry::kTowerCentre.x - 0.5) * deskWidth,
                             deskCentre.y() + (ArtGeometry::kTowerCentre.y - 0.5) * kDeskAspect * deskWidth);
        return centred(centre, QSizeF(side, side));
    }
    }
    return {};
}

QRectF CardDrag::artRect(const QRectF& picture, const Anchor& anchor, double lift)
{
    const QPointF centre = picture.center();
    const double width = picture.width();
    const double height = picture.height();
    // For a 400 by 360 picture at the origin, an anchor centred at (0.5, 0.5) and sized 0.2 by 0.1
    // gives left 160, top 162 and size 80 by 36. A lift of 0.05 raises the top by 20, to 142.
    return {centre.x() + (anchor.x - 0.5 - anchor.width / 2) * width,
            centre.y() + (anchor.y - 0.5 - anchor.height / 2) * height - lift * width, anchor.width * width,
            anchor.height * height};
}

QRectF CardDrag::snapZone(const QRectF& art)
{
    return art.adjusted(-kSnapSideMargin, -kSnapEndMargin, kSnapSideMargin, kSnapEndMargin);
}

bool CardDrag::containsPoint(const QRectF& rect, QPointF point)
{
    const QRectF normal = rect.normalized();
    return point.x() >= normal.left() && point.x() < normal.right() && point.y() >= normal.top()
           && point.y() < normal.bottom();
}

CardDrag::Picture CardDrag::currentPicture() const
{
    if (m_game.isInspectingCase())
        return Picture::closeUp;
    return m_game.tab() == WorkTab::build ? Picture::tower : Picture::desk;
}

std::optional<QRectF> CardDrag::targetArt(int option) const
{
    // Without the game screen's metrics there is no desk to snap onto.
    if (!m_layout)
        return std::nullopt;
    const AnchorTable& table = anchors();
    const auto found = table.constFind(m_game.cardImageName(option));
    if (found == table.constEnd())
        return std::nullopt;
    const double width = m_layout->size().width();
    const std::optional<Decor> slot = m_game.decor();
    const double lift = slot ? DeskScene::matLift(*slot, m_game.currentDesk()) : 0;
    return artRect(pictureRect(currentPicture(), m_stageFrame, m_layout->deskWidth(width), m_layout->sceneWidth(width)),
                   *found, lift);
}
