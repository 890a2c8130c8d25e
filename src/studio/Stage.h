#pragma once

#include "desk/Date.h"
#include "desk/Desk.h"
#include "panels/ViewServices.h"
#include "scene/AnimatedValue.h"
#include "scene/DeskSceneState.h"
#include "scene/FrameSubscription.h"
#include "scene/Pop.h"
#include "scene/Tower.h"
#include "scene/TranslatedRegion.h"
#include "studio/Layout.h"
#include "workbench/Panel.h"

#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <future>
#include <optional>

class ArtCaches;
class ChipButton;
class InteractiveDesk;
class MoodButton;
class QAbstractButton;
class QGraphicsOpacityEffect;
class RoundControl;
class Workbench;

// The middle band: the interactive desk (or the case close-up), the drop outline and the controls row.
//
// The desk is drawn DW wide and 0.9 DW high, centred and 5 points up, over its own soft
// shadow; while the build tab works inside the case (close-up) the enlarged tower takes its
// place as one large button over a ground shadow, with the power badge once the PC is
// complete. While a card is lifted a dashed outline marks the drop area; a part that snaps
// in gets a star burst. Along the bottom run the mood button (or the way back from the
// close-up), the focus button of a running timer, and the admire, paste or help button.
//
// The stage makes its own narrow focus button and shows it while the desk's timer is not
// idle; setFocusButton() puts another widget in that slot.
class Stage final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDeskAspect = 0.9;
    static constexpr double kDeskRaise = 5;
    static constexpr double kDeskShadowOpacity = 0.23;
    static constexpr double kDeskShadowRadius = 12;
    static constexpr double kDeskShadowDrop = 12;
    // The close-up swap.
    static constexpr double kSwapSeconds = 0.24;
    static constexpr double kSwapRate = 60;
    // The drop outline: inset from the stage, rounded, dashed in points.
    static constexpr double kOutlineInsetX = 11;
    static constexpr double kOutlineInsetY = 4;
    static constexpr double kOutlineRadius = 30;
    static constexpr double kOutlineWidth = 3;
    static constexpr double kOutlineDash = 6;
    static constexpr double kOutlineGap = 8;
    static constexpr double kOutlineOpacity = 0.45;
    static constexpr double kOutlineOverOpacity = 0.96;
    // The ground shadow under the enlarged tower, in parts of its side T.
    static constexpr double kGroundWidth = 0.63;
    static constexpr double kGroundHeight = 0.12;
    static constexpr double kGroundDrop = 0.382;
    static constexpr double kGroundOpacity = 0.25;
    static constexpr double kGroundBlur = 12;
    // The power badge, moved from the tower's centre by these parts of T.
    static constexpr double kBadgeSide = 39;
    static constexpr double kBadgeSymbol = 19;
    static constexpr double kBadgeRing = 2;
    static constexpr double kBadgeGlow = 9;
    static constexpr double kBadgeShiftX = 0.16;
    static constexpr double kBadgeShiftY = -0.25;
    // Where the snap burst rises from when the desk is shown: parts of DW and S from the middle.
    static constexpr double kDeskPopX = 0.25;
    static constexpr double kDeskPopY = 0.07;
    // The controls row.
    static constexpr double kRowPaddingCompact = 14;
    static constexpr double kRowPadding = 20;
    static constexpr double kRowBottomShort = 4;
    static constexpr double kRowBottom = 10;
    static constexpr double kRowSpacing = 8;
    static constexpr double kRoundSide = 37;
    // A tap on the tower that does not power on spins the fans this long.
    static constexpr int kFanMilliseconds = 1800;

    explicit Stage(const ViewServices& services, QWidget* parent = nullptr);

    // The game screen's metrics; the stage's own widget is expected to be the stage band
    // (the full width, Layout::stageHeight() high).
    void setLayoutMetrics(const Layout& layout);
    [[nodiscard]] const Layout& layoutMetrics() const { return m_layout; }

    // The focus button's slot, holding the stage's own FocusButton until another widget is
    // handed over; the stage takes the widget over, places it in the controls row and
    // shows it only while the current desk has a timer or clock whose session is not
    // idle. Outsets tell how far the widget reaches past the chip it draws (its shadow
    // margins), so the chip lines up with the row. Null empties the slot.
    void setFocusButton(QWidget* button, const QMarginsF& outsets = {});
    [[nodiscard]] QWidget* focusButton() const { return m_focusButton; }

    // ---- what it shows ----
    // The build tab works inside the PC case.
    [[nodiscard]] bool isCloseUp() const;
    // Complete, not powered and no part chosen: a tap on the tower switches it on.
    [[nodiscard]] bool isReadyToPower() const;
    [[nodiscard]] bool showsFocusButton() const;
    // DW, T and S.
    [[nodiscard]] double deskWidth() const;
    [[nodiscard]] double closeUpSide() const;
    [[nodiscard]] double bandHeight() const;
    // In the stage's own coordinates.
    [[nodiscard]] QRectF deskRect() const;
    [[nodiscard]] QRectF towerRect() const;
    [[nodiscard]] QRectF outlineRect() const;
    [[nodiscard]] QRectF badgeRect() const;
    // Where the snap burst sits, from the stage's middle; none while there is no snap.
    [[nodiscard]] std::optional<QPointF> popOffset() const;
    [[nodiscard]] std::optional<Pop> pop() const;
    [[nodiscard]] InteractiveDesk* desk() const { return m_desk; }
    // Where the desk covers the stage with opaque drawing, in the stage's coordinates;
    // nothing while the desk is hidden or fading.
    [[nodiscard]] QRegion coveredRegion() const;

    // Paints, in the stage's coordinates, what the window shows beneath the stage within an
    // area of it.
    using Backdrop = std::function<void(QPainter&, const QRect&)>;
    // Hands the stage a painter of what lies beneath it, so the desk can show what lies
    // beneath itself (see InteractiveDesk::setBeneath()); the one who paints it calls
    // backdropChanged() whenever its drawing may change.
    void setBackdrop(Backdrop backdrop);
    void backdropChanged();
    [[nodiscard]] QAbstractButton* tower() const;

    // ---- actions ----
    // Powers a ready PC on; otherwise spins the fans.
    void tapTower();
    void backToRoom();
    void admireDesk();
    void openPanel(Panel panel);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class CaseTower;
    class Overlay;

    void rebuild();
    void followCloseUp(bool animate);
    // Shows the overlay only while it draws something.
    void followOverlay();
    void applySwap();
    void layoutChildren();
    void layoutControls();
    void schedule();
    [[nodiscard]] double swapProgress() const;
    [[nodiscard]] FrameContext frameContext() const;
    [[nodiscard]] const AnchorTable& anchors() const;

    // Each shadow is drawn once per rectangle of the region.
    void paintDeskShadow(QPainter& painter, const QRegion& region);
    // Casts the desk's shadow for the desk and size now shown, unless it is cast already
    // or was cast ahead for them; false when the desk has no size.
    bool castDeskShadow();
    // Begins casting the shadow for the desk and size now shown on another thread, for the
    // first paint to take.
    void prepareDeskShadow();
    // Notes the drawing's outline now shown, and lets the shadow of another outline go.
    void checkDeskShadowDesk();
    struct DeskShadow {
        QImage image;
        QPoint origin;
    };
    // The shadow of a desk drawing of this size at a pixel ratio, and where the drawing's
    // corner lies in it, in its pixels.
    static DeskShadow shadowOf(QSizeF desk, double ratio, const DeskSceneState& state, Date now, ArtCaches& art);
    // The stage's own drawing within a region: the desk's or the ground's shadow.
    void paintBand(QPainter& painter, const QRegion& region);
    // Everything the window shows beneath the desk, in the desk's coordinates.
    void paintBeneathDesk(QPainter& painter);
    // The desk and the close-up tower fade as the stage swaps them, and the desk's shadow
    // follows the desk: whatever the stage draws beneath the desk changes.
    void updateBand();
    void paintTower(QPainter& painter, const QRectF& bounds);
    void paintGroundShadow(QPainter& painter, const QRectF& bounds, const QRegion& region);
    void paintBadge(QPainter& painter);
    void paintOverlay(QPainter& painter);
    // Whether the overlay draws anything: the drop outline or a burst.
    [[nodiscard]] bool showsOverlay() const;

    ViewServices m_services;
    Workbench& m_game;
    Layout m_layout{QSizeF()};
    bool m_hasLayout = false;

    InteractiveDesk* m_desk = nullptr;
    CaseTower* m_caseTower = nullptr;
    Overlay* m_overlay = nullptr;
    MoodButton* m_mood = nullptr;
    ChipButton* m_back = nullptr;
    QPointer<QWidget> m_focusButton;
    QMarginsF m_focusOutsets;
    RoundControl* m_admire = nullptr;
    ChipButton* m_paste = nullptr;
    RoundControl* m_help = nullptr;
    QPointer<QGraphicsOpacityEffect> m_deskFade;

    Tower m_tower;
    // 0 shows the desk, 1 the close-up; between, both fade.
    AnimatedValue m_swap;
    bool m_closeUpShown = false;
    std::optional<Date> m_popStart;
    FrameSubscription m_subscription{m_services.frames};
    std::optional<double> m_subscribedRate;

    // Shadows drawn from blurred masks, kept until what they depend on changes.
    QImage m_deskShadow;
    QPoint m_deskShadowOrigin;
    std::optional<Desk> m_deskShadowDesk;
    bool m_deskShadowChecked = false;
    QSize m_deskShadowPixels;
    // The shadow being cast ahead, for the outline and size it was begun for.
    struct PreparedShadow {
        Desk desk;
        QSize pixels;
        std::shared_future<DeskShadow> shadow;
    };
    std::optional<PreparedShadow> m_preparedShadow;
    QImage m_groundShadow;
    QString m_groundShadowKey;
    QImage m_badgeGlow;
    QString m_badgeGlowKey;
    mutable TranslatedRegion m_covered;
    Backdrop m_backdrop;
};
