#include "studio/Stage.h"

#include "desk/Localized.h"
#include "desk/Part.h"
#include "kit/Chip.h"
#include "kit/RoundControl.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "scene/Blur.h"
#include "scene/DeskScene.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/PainterState.h"
#include "scene/PixelGrid.h"
#include "scene/RectClips.h"
#include "scene/Tint.h"
#include "studio/ChipButton.h"
#include "studio/FocusButton.h"
#include "studio/InteractiveDesk.h"
#include "studio/MoodButton.h"
#include "desk/Clock.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <cmath>

namespace {

// The controls row's chips.
constexpr double kBackSymbolSize = 12;
constexpr double kChipTextSize = Type::body.size;
constexpr double kPasteSymbolSize = 14;
constexpr QColor kPasteDrop = Palette::pasteDrop;
// The enlarged tower's button reaches this far past its square, so the badge's glow is
// not cut off; only the square takes the tap.
constexpr double kTowerMargin = 32;
// How fast a tower that is seating a part redraws.
constexpr double kTowerMotionRate = 60;

bool isKind(const std::optional<Reaction>& reaction, Reaction::Kind kind)
{
    return reaction && reaction->kind == kind;
}

QRectF centred(QPointF centre, QSizeF size)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

QRect rounded(const QRectF& rect)
{
    return {static_cast<int>(std::lround(rect.left())), static_cast<int>(std::lround(rect.top())),
            static_cast<int>(std::lround(rect.width())), static_cast<int>(std::lround(rect.height()))};
}

// Everything a burst centred on the point may cover while it rises and spreads.
QRectF popBounds(QPointF centre)
{
    const double across = Pop::kOuterGap + Pop::kOuterSpread + Pop::kMiddleSide;
    const double up = Pop::kMiddleRise + Pop::kMiddleSide;
    return {centre.x() - across - Pop::kSide, centre.y() - up - Pop::kSide, 2 * (across + Pop::kSide),
            up + 2 * Pop::kSide};
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

// The enlarged tower as one button: its square takes the tap, the badge painted over it
// takes none, so a tap on the badge powers on through the tower.
class Stage::CaseTower final : public ControlButton {
public:
    explicit CaseTower(Stage& stage) : ControlButton(&stage), m_stage(stage)
    {
        setObjectName(QStringLiteral("caseTower"));
        setCursor(Qt::PointingHandCursor);
    }

    // The square in this widget's coordinates.
    [[nodiscard]] QRectF square() const { return QRectF(rect()).adjusted(kTowerMargin, kTowerMargin, -kTowerMargin, -kTowerMargin); }

protected:
    bool hitButton(const QPoint& position) const override { return square().contains(QPointF(position)); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.setOpacity(m_stage.swapProgress());
        painter.translate(-QPointF(geometry().topLeft()));
        m_stage.paintTower(painter, m_stage.towerRect());
        if (m_stage.isReadyToPower())
            m_stage.paintBadge(painter);
        painter.resetTransform();
        painter.setOpacity(1);
        paintFocusRing(painter);
    }

private:
    Stage& m_stage;
};

// The drop outline and the snap burst, over the desk and the tower; it takes no input.
class Stage::Overlay final : public QWidget {
public:
    explicit Overlay(Stage& stage) : QWidget(&stage), m_stage(stage)
    {
        setObjectName(QStringLiteral("stageOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_stage.showsOverlay())
            return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_stage.paintOverlay(painter);
    }

private:
    Stage& m_stage;
};

Stage::Stage(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_game(*services.game), m_tower(*services.art)
{
    Q_ASSERT(services.game && services.clock && services.frames && services.art);
    setObjectName(QStringLiteral("stage"));
    FrameClock* frames = m_services.frames;

    // Back to front: the desk, the close-up tower, the outline and burst, the controls.
    m_desk = new InteractiveDesk(
        InteractiveDesk::Services{&m_game, m_services.clock, frames, m_services.random, m_services.anchors,
                                  m_services.art},
        this);
    m_desk->setMinimumSize(0, 0);
    m_caseTower = new CaseTower(*this);
    connect(m_caseTower, &QAbstractButton::clicked, this, &Stage::tapTower);
    m_overlay = new Overlay(*this);

    m_mood = new MoodButton(m_game, frames, this);

    m_back = new ChipButton({QStringLiteral("chevron.left"), kBackSymbolSize, Palette::ink, localized("책상"),
                             kChipTextSize, Palette::ink},
                            frames, this);
    m_back->setObjectName(QStringLiteral("backToRoom"));
    m_back->setAccessibleName(localized("책상 전체 보기"));
    connect(m_back, &QAbstractButton::clicked, this, &Stage::backToRoom);

    m_admire = new RoundControl(QStringLiteral("arrow.up.left.and.arrow.down.right"), localized("책상 감상하기"),
                                kRoundSide, frames, this);
    m_admire->setObjectName(QStringLiteral("inspect"));
    connect(m_admire, &QAbstractButton::clicked, this, &Stage::admireDesk);

    m_paste = new ChipButton({QStringLiteral("drop.fill"), kPasteSymbolSize, kPasteDrop, localized("서멀 바르기"),
                              kChipTextSize, Palette::ink},
                             frames, this);
    m_paste->setObjectName(QStringLiteral("paintChip"));
    m_paste->setAccessibleName(localized("서멀 바르기"));
    connect(m_paste, &QAbstractButton::clicked, this, [this] { openPanel(Panel::paste); });

    m_help = new RoundControl(QStringLiteral("questionmark"), localized("조립 도움말"), kRoundSide, frames, this);
    m_help->setObjectName(QStringLiteral("help"));
    connect(m_help, &QAbstractButton::clicked, this, [this] { openPanel(Panel::steps); });

    // The narrow focus button of a timer that is not idle.
    m_focusButton = new FocusButton(m_services, false, this);
    m_focusOutsets = Chip::shadowMargins();

    for (auto signal : {&Workbench::shelfChanged, &Workbench::tabChanged, &Workbench::partChanged,
                        &Workbench::selectionChanged, &Workbench::seatingChanged, &Workbench::busyChanged,
                        &Workbench::reactionChanged, &Workbench::closeUpChanged, &Workbench::viewingChanged,
                        &Workbench::liftedChanged, &Workbench::panelChanged, &Workbench::reduceMotionChanged})
        connect(&m_game, signal, this, &Stage::rebuild);
    connect(&m_game, &Workbench::triggerChanged, this, [this] {
        // Every reaction gets a burst of its own, started now.
        m_popStart = m_services.frames->now();
        followOverlay();
        schedule();
        m_overlay->update();
    });

    m_closeUpShown = isCloseUp();
    m_swap.jumpTo(m_closeUpShown ? 1 : 0);
    applySwap();
    rebuild();
}

const AnchorTable& Stage::anchors() const
{
    return m_services.anchors ? *m_services.anchors : m_services.art->anchors();
}

void Stage::setLayoutMetrics(const Layout& layout)
{
    m_layout = layout;
    m_hasLayout = true;
    layoutChildren();
    update();
    m_desk->beneathChanged();
}

void Stage::setFocusButton(QWidget* button, const QMarginsF& outsets)
{
    m_focusOutsets = outsets;
    if (m_focusButton == button) {
        layoutControls();
        return;
    }
    if (m_focusButton && m_focusButton->parent() == this) {
        // Out of the row at once, so nothing finds the old button before it is gone.
        m_focusButton->hide();
        m_focusButton->setParent(nullptr);
        m_focusButton->deleteLater();
    }
    m_focusButton = button;
    if (button) {
        button->setParent(this);
        button->raise();
    }
    rebuild();
}

QAbstractButton* Stage::tower() const
{
    return m_caseTower;
}

// ---- what it shows ---------------------------------------------------------------------

bool Stage::isCloseUp() const
{
    return m_game.isInspectingCase();
}

bool Stage::isReadyToPower() const
{
    const Desk desk = m_game.currentDesk();
    return !desk.nextPart() && !desk.powered && !m_game.part();
}

bool Stage::showsFocusButton() const
{
    const Desk desk = m_game.currentDesk();
    return m_focusButton && !isCloseUp() && desk.hasTimerObject() && !desk.focusSession().isIdle();
}

double Stage::deskWidth() const
{
    return m_layout.deskWidth(m_layout.size().width());
}

double Stage::closeUpSide() const
{
    return m_layout.sceneWidth(m_layout.size().width());
}

double Stage::bandHeight() const
{
    return m_layout.stageHeight();
}

QRectF Stage::deskRect() const
{
    const double width = deskWidth();
    const QPointF middle = QRectF(rect()).center();
    return centred(QPointF(middle.x(), middle.y() - kDeskRaise), QSizeF(width, kDeskAspect * width));
}

QRectF Stage::towerRect() const
{
    const double side = closeUpSide();
    return centred(QRectF(rect()).center(), QSizeF(side, side));
}

QRectF Stage::outlineRect() const
{
    return QRectF(rect()).adjusted(kOutlineInsetX, kOutlineInsetY, -kOutlineInsetX, -kOutlineInsetY);
}

QRectF Stage::badgeRect() const
{
    const double side = closeUpSide();
    const QPointF middle = QRectF(rect()).center();
    return centred(QPointF(middle.x() + kBadgeShiftX * side, middle.y() + kBadgeShiftY * side),
                   QSizeF(kBadgeSide, kBadgeSide));
}

std::optional<QPointF> Stage::popOffset() const
{
    const std::optional<Reaction> reaction = m_game.reaction();
    if (!isKind(reaction, Reaction::Kind::snap))
        return std::nullopt;
    if (!isCloseUp())
        return QPointF(kDeskPopX * deskWidth(), kDeskPopY * bandHeight());
    // In the close-up the burst rises from the seated part's own place in the tower.
    const Part part = reaction->part;
    const auto option = m_game.currentDesk().installedOption(part).value_or(0);
    const AnchorTable& table = anchors();
    const auto found = table.constFind(artName(part, static_cast<int>(option)));
    if (found == table.constEnd())
        return QPointF();
    return QPointF(deskWidth() * (found->x - 0.5), bandHeight() * (found->y - 0.5));
}

std::optional<Pop> Stage::pop() const
{
    if (!m_popStart || !popOffset())
        return std::nullopt;
    return Pop(Glyph::Kind::star, *m_popStart, m_game.reduceMotion());
}

FrameContext Stage::frameContext() const
{
    const QWidget* top = window();
    const bool shown = isVisible() && top && !top->isMinimized();
    const bool animated = shown && !m_game.panel().has_value();
    return FrameContext{m_services.frames->now(), animated ? Animated::Yes : Animated::No, m_game.reduceMotion(),
                        std::nullopt};
}

// ---- following the workbench -----------------------------------------------------------

void Stage::rebuild()
{
    followCloseUp(true);
    m_deskShadowChecked = false;

    const Desk desk = m_game.currentDesk();
    const std::optional<Reaction> reaction = m_game.reaction();
    TowerState state;
    state.desk = desk;
    state.slot = m_game.busy() ? std::nullopt : m_game.part();
    state.dropping = m_game.lifted().has_value();
    state.installed = m_game.seating();
    state.spinning = isKind(reaction, Reaction::Kind::fan) || isKind(reaction, Reaction::Kind::celebrate);
    state.illuminated = desk.powered;
    m_tower.update(state, frameContext(), m_services.clock->instant(), m_game.transition());
    m_caseTower->setAccessibleName(isReadyToPower() ? localized("전원 켜기") : localized("팬 돌리기"));

    const bool closeUp = isCloseUp();
    const std::optional<Part> part = m_game.part();
    const bool pasting = closeUp && part == Part::fan && m_game.selection().has_value();
    m_mood->setVisible(!closeUp);
    m_back->setVisible(closeUp);
    m_admire->setVisible(!closeUp);
    m_paste->setVisible(pasting);
    m_help->setVisible(closeUp && part && !pasting);
    m_help->setAccessibleDescription(part ? hint(*part) : QString());
    if (m_focusButton)
        m_focusButton->setVisible(showsFocusButton());

    layoutControls();
    followOverlay();
    schedule();
    updateBand();
    m_caseTower->update();
    m_overlay->update();
}

void Stage::followOverlay()
{
    // The overlay lies over the whole stage, so every frame of the desk would reach it:
    // while it has nothing to draw it is not there at all.
    m_overlay->setVisible(showsOverlay());
}

void Stage::followCloseUp(bool animate)
{
    const bool closeUp = isCloseUp();
    if (closeUp == m_closeUpShown)
        return;
    m_closeUpShown = closeUp;
    const bool moving = animate && !m_game.reduceMotion() && isVisible();
    m_swap.setTarget(closeUp ? 1 : 0, m_services.clock->instant(),
                     moving ? Transition::easeInOut(kSwapSeconds) : Transition::none());
    applySwap();
}

double Stage::swapProgress() const
{
    return std::clamp(m_swap.value(m_services.clock->instant()), 0.0, 1.0);
}

void Stage::applySwap()
{
    const double progress = swapProgress();
    const bool towardTower = m_swap.target() > 0.5;
    // The desk fades as one layer, hot spots and all, and leaves once the tower is in; the
    // one coming in shows from the start of the swap.
    const bool deskShown = progress < 1 || !towardTower;
    const bool towerShown = progress > 0 || towardTower;
    const bool fading = progress > 0 && progress < 1;
    const bool faded = m_desk->graphicsEffect() != nullptr;
    if (fading) {
        if (!m_deskFade) {
            m_deskFade = new QGraphicsOpacityEffect(m_desk);
            m_desk->setGraphicsEffect(m_deskFade);
        }
        m_deskFade->setOpacity(1 - progress);
    } else if (m_deskFade) {
        m_desk->setGraphicsEffect(nullptr);
    }
    m_desk->setVisible(deskShown);
    m_caseTower->setVisible(towerShown);
    // The desk's fade is a graphics effect, through which the desk cannot show what lies
    // beneath it itself.
    if (faded != (m_desk->graphicsEffect() != nullptr))
        m_desk->beneathChanged();
}

void Stage::updateBand()
{
    update();
    // Beneath the desk the stage draws the desk's shadow, which follows the drawing's
    // outline, and while they swap the shadows of the desk and the tower fading.
    const std::optional<Desk> outline = m_deskShadowDesk;
    checkDeskShadowDesk();
    if (m_deskShadowDesk != outline || !m_swap.isSettled(m_services.clock->instant()))
        m_desk->beneathChanged();
}

void Stage::setBackdrop(Backdrop backdrop)
{
    m_backdrop = std::move(backdrop);
    if (m_backdrop)
        m_desk->setBeneath([this](QPainter& painter) { paintBeneathDesk(painter); });
    else
        m_desk->setBeneath(nullptr);
}

void Stage::backdropChanged()
{
    m_desk->beneathChanged();
}

void Stage::schedule()
{
    std::optional<double> rate;
    if (isVisible()) {
        const auto at = m_services.clock->instant();
        const auto faster = [&rate](double wanted) { rate = std::max(rate.value_or(0.0), wanted); };
        if (!m_swap.isSettled(at))
            faster(kSwapRate);
        if (m_caseTower->isVisibleTo(this)) {
            if (m_tower.isMoving(at))
                faster(kTowerMotionRate);
            else if (m_tower.showsFans() && frameContext().motion())
                faster(DeskTimeline::kFanRate);
        }
        const std::optional<Pop> burst = pop();
        if (burst && !burst->reduce() && !burst->isFinished(m_services.frames->now()))
            faster(Pop::kFrameRate);
    }
    if (rate == m_subscribedRate)
        return;
    m_subscribedRate = rate;
    if (!rate) {
        m_subscription.stop();
        return;
    }
    m_subscription.start(DeskTimeline{*rate, std::nullopt}, [this](Date) {
        // Only what moves is redrawn: the whole stage while it swaps, else the tower and
        // the burst's own corner.
        if (!m_swap.isSettled(m_services.clock->instant())) {
            applySwap();
            updateBand();
        } else {
            applySwap();
            if (m_caseTower->isVisibleTo(this))
                m_caseTower->update();
            if (const std::optional<QPointF> offset = popOffset())
                m_overlay->update(rounded(popBounds(QRectF(rect()).center() + *offset)));
        }
        schedule();
    });
}

// ---- placing ---------------------------------------------------------------------------

void Stage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_hasLayout) {
        // Until the game screen hands its metrics over, the stage takes itself for the
        // stage band of a game screen with the tallest header and drawer.
        m_layout = Layout(QSizeF(width(), height() + 58 + 384));
    }
    layoutChildren();
}

void Stage::layoutChildren()
{
    m_desk->setGeometry(rounded(deskRect()));
    m_caseTower->setGeometry(rounded(towerRect().adjusted(-kTowerMargin, -kTowerMargin, kTowerMargin, kTowerMargin)));
    m_overlay->setGeometry(rect());
    layoutControls();
}

void Stage::layoutControls()
{
    const double screenHeight = m_layout.size().height();
    const double side = screenHeight < Layout::kMediumFrom ? kRowPaddingCompact : kRowPadding;
    const double bottom = screenHeight < Layout::kTallFrom ? kRowBottomShort : kRowBottom;

    QWidget* leading = isCloseUp() ? static_cast<QWidget*>(m_back) : m_mood;
    QWidget* trailing = nullptr;
    for (QWidget* candidate : {static_cast<QWidget*>(m_admire), static_cast<QWidget*>(m_paste),
                               static_cast<QWidget*>(m_help)}) {
        if (candidate->isVisibleTo(this))
            trailing = candidate;
    }
    QWidget* middle = m_focusButton && m_focusButton->isVisibleTo(this) ? m_focusButton.data() : nullptr;

    // A control counts by its chip or frame, not by the shadow margins its widget keeps
    // around it.
    const auto outsets = [this](QWidget* item) -> QMarginsF {
        if (qobject_cast<ChipButton*>(item))
            return Chip::shadowMargins();
        if (qobject_cast<RoundControl*>(item))
            return QMarginsF(RoundControl::outsets());
        return item == m_focusButton ? m_focusOutsets : QMarginsF();
    };
    const auto itemSize = [&outsets](QWidget* item) -> QSizeF {
        const QMarginsF around = outsets(item);
        const QSizeF whole(item->sizeHint());
        return {whole.width() - around.left() - around.right(), whole.height() - around.top() - around.bottom()};
    };
    double rowHeight = itemSize(leading).height();
    if (trailing)
        rowHeight = std::max(rowHeight, itemSize(trailing).height());
    if (middle)
        rowHeight = std::max(rowHeight, itemSize(middle).height());
    const double centreY = height() - bottom - rowHeight / 2;

    const auto place = [&](QWidget* item, double left) {
        const QMarginsF around = outsets(item);
        const QPointF topLeft(left - around.left(), centreY - itemSize(item).height() / 2 - around.top());
        item->setGeometry(rounded(QRectF(topLeft, QSizeF(item->sizeHint()))));
    };
    place(leading, side);
    const double leadingRight = side + itemSize(leading).width();
    double trailingLeft = width() - side;
    if (trailing) {
        trailingLeft -= itemSize(trailing).width();
        place(trailing, trailingLeft);
    }
    if (middle) {
        const double free = (leadingRight + kRowSpacing + trailingLeft - kRowSpacing) / 2;
        place(middle, free - itemSize(middle).width() / 2);
    }
}

bool Stage::event(QEvent* event)
{
    // A control whose size changed (a new mood's name, the timer's readout) asks its
    // parent to lay out again.
    if (event->type() == QEvent::LayoutRequest)
        layoutControls();
    return QWidget::event(event);
}

void Stage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
    // Casting the desk's shadow is the longest part of a first frame. It is begun here, on
    // another thread, while the rest of the window is shown and mapped and the rest of the
    // frame painted; the first paint then takes it, for the same desk and size, or casts it
    // anew. A window laid out again as it is shown has it begun again, on the next turn,
    // for the size it then has.
    const auto prepare = [this] {
        if (isVisible() && swapProgress() < 1)
            prepareDeskShadow();
    };
    prepare();
    QTimer::singleShot(0, this, prepare);
}

void Stage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    schedule();
    // Off screen the shadows are not kept; they are cast again with the next frame.
    m_deskShadow = QImage();
    m_preparedShadow.reset();
    m_groundShadow = QImage();
}

// ---- painting --------------------------------------------------------------------------

void Stage::paintEvent(QPaintEvent* event)
{
    // The desk's frames reach the stage as a few small areas, most of them under the
    // desk's opaque room.
    const QRegion open = openRects(event->region(), coveredRegion());
    if (open.isEmpty())
        return;
    QPainter painter(this);
    paintBand(painter, open);
}

void Stage::paintBeneathDesk(QPainter& painter)
{
    const PainterState state(painter);
    const QPoint place = m_desk->pos();
    painter.translate(-place);
    if (m_backdrop) {
        const PainterState backdrop(painter);
        m_backdrop(painter, m_desk->geometry());
    }
    // All of it, the parts under the room's opaque drawing too: what lies beneath then
    // does not depend on what the desk shows.
    paintBand(painter, QRegion(m_desk->geometry()));
}

void Stage::paintBand(QPainter& painter, const QRegion& open)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const double progress = swapProgress();
    if (progress < 1) {
        painter.setOpacity(1 - progress);
        paintDeskShadow(painter, open);
    }
    if (progress > 0) {
        painter.setOpacity(progress);
        paintGroundShadow(painter, towerRect(), open);
    }
}

void Stage::paintDeskShadow(QPainter& painter, const QRegion& region)
{
    if (!castDeskShadow())
        return;
    const QRectF desk = QRectF(m_desk->geometry());
    const double ratio = devicePixelRatioF();
    const QPointF corner(desk.left() - m_deskShadowOrigin.x() / ratio, desk.top() - m_deskShadowOrigin.y() / ratio);
    const PixelGrid grid(painter);
    drawInRects(painter, region, [&] { grid.drawAt(painter, corner, m_deskShadow); });
}

void Stage::checkDeskShadowDesk()
{
    // Only what can change the drawing's outline counts, not the timer, note or monitor;
    // the desk can have changed only if the stage followed the workbench since.
    if (m_deskShadowChecked)
        return;
    Desk current = m_game.currentDesk();
    current.focus.reset();
    current.note.reset();
    current.displayChoice.reset();
    current.paste.reset();
    current.name.clear();
    if (m_deskShadowDesk != current)
        m_deskShadow = QImage();
    m_deskShadowDesk = std::move(current);
    m_deskShadowChecked = true;
}

Stage::DeskShadow Stage::shadowOf(QSizeF desk, double ratio, const DeskSceneState& state, Date now, ArtCaches& art)
{
    // The shadow follows the desk drawing's silhouette.
    QImage silhouette((desk * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    silhouette.setDevicePixelRatio(ratio);
    silhouette.fill(Qt::transparent);
    {
        QPainter still(&silhouette);
        still.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        DeskScene::paintStill(still, QRectF(QPointF(), desk), state, now, art);
    }
    const DropShadow shadow{withOpacity(Palette::ink, kDeskShadowOpacity), kDeskShadowRadius * ratio,
                            QPointF(0, kDeskShadowDrop * ratio)};
    DeskShadow cast;
    cast.image = shadow.cast(silhouette, &cast.origin, false);
    return cast;
}

void Stage::prepareDeskShadow()
{
    const QRectF desk = QRectF(m_desk->geometry());
    const double ratio = devicePixelRatioF();
    const QSize pixels = (desk.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    checkDeskShadowDesk();
    if ((!m_deskShadow.isNull() && m_deskShadowPixels == pixels)
        || (m_preparedShadow && m_preparedShadow->pixels == pixels && m_preparedShadow->desk == m_deskShadowDesk))
        return;
    // The drawing reads the art through its caches, which guard themselves; everything
    // else it is handed is a copy.
    m_preparedShadow = PreparedShadow{*m_deskShadowDesk, pixels,
                                      std::async(std::launch::async, &Stage::shadowOf, desk.size(), ratio, m_desk->sceneState(),
                                                 m_services.frames->now(), std::ref(*m_services.art))
                                          .share()};
}

bool Stage::castDeskShadow()
{
    const QRectF desk = QRectF(m_desk->geometry());
    const double ratio = devicePixelRatioF();
    const QSize pixels = (desk.size() * ratio).toSize();
    if (pixels.isEmpty())
        return false;
    checkDeskShadowDesk();
    if (m_deskShadow.isNull() || m_deskShadowPixels != pixels) {
        // Cast once per desk and size.
        const bool ahead = m_preparedShadow && m_preparedShadow->pixels == pixels && m_preparedShadow->desk == m_deskShadowDesk;
        const DeskShadow cast = ahead ? m_preparedShadow->shadow.get()
                                      : shadowOf(desk.size(), ratio, m_desk->sceneState(), m_services.frames->now(), *m_services.art);
        m_preparedShadow.reset();
        m_deskShadow = cast.image;
        m_deskShadowOrigin = cast.origin;
        m_deskShadowPixels = pixels;
    }
    return true;
}

void Stage::paintGroundShadow(QPainter& painter, const QRectF& tower, const QRegion& region)
{
    const double side = tower.width();
    const double ratio = devicePixelRatioF();
    const QSizeF ellipse(kGroundWidth * side, kGroundHeight * side);
    const int reach = Blur::reach(kGroundBlur * ratio);
    const QString key = QStringLiteral("%1/%2").arg(side).arg(ratio);
    if (m_groundShadow.isNull() || m_groundShadowKey != key) {
        const QSize pixels = (ellipse * ratio).toSize() + QSize(2 * reach, 2 * reach);
        m_groundShadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_groundShadow.fill(Qt::transparent);
        {
            QPainter shape(&m_groundShadow);
            shape.setRenderHint(QPainter::Antialiasing);
            shape.setPen(Qt::NoPen);
            shape.setBrush(withOpacity(Palette::ink, kGroundOpacity));
            shape.drawEllipse(QRectF(reach, reach, ellipse.width() * ratio, ellipse.height() * ratio));
        }
        Blur::apply(m_groundShadow, kGroundBlur * ratio);
        m_groundShadow.setDevicePixelRatio(ratio);
        m_groundShadowKey = key;
    }
    const QPointF centre(tower.center().x(), tower.center().y() + kGroundDrop * side);
    const QPointF corner(centre.x() - ellipse.width() / 2 - reach / ratio, centre.y() - ellipse.height() / 2 - reach / ratio);
    const PixelGrid grid(painter);
    drawInRects(painter, region, [&] { grid.drawAt(painter, corner, m_groundShadow); });
}

void Stage::paintTower(QPainter& painter, const QRectF& bounds)
{
    m_tower.paint(painter, bounds, frameContext(), m_services.clock->instant(),
                  Tint::forMood(m_game.currentDesk().mood));
}

void Stage::paintBadge(QPainter& painter)
{
    const QRectF badge = badgeRect();
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = QString::number(ratio);
    const double outer = kBadgeSide + kBadgeRing;
    if (m_badgeGlow.isNull() || m_badgeGlowKey != key) {
        const int pixels = static_cast<int>(std::ceil(outer * ratio));
        QImage disc(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        {
            QPainter shape(&disc);
            shape.setRenderHint(QPainter::Antialiasing);
            shape.setPen(Qt::NoPen);
            shape.setBrush(Qt::white);
            shape.drawEllipse(QRectF(0, 0, pixels, pixels));
        }
        QPoint origin;
        m_badgeGlow = DropShadow{Palette::tangerine, kBadgeGlow * ratio, QPointF()}.cast(disc, &origin, false);
        m_badgeGlow.setDevicePixelRatio(ratio);
        m_badgeGlowKey = key;
    }
    const QSizeF glow = QSizeF(m_badgeGlow.size()) / ratio;
    painter.drawImage(centred(badge.center(), glow).topLeft(), m_badgeGlow);

    painter.setPen(QPen(Qt::white, kBadgeRing));
    painter.setBrush(Palette::tangerine);
    painter.drawEllipse(badge);
    painter.setPen(Qt::white);
    painter.setFont(Symbols::font(kBadgeSymbol));
    painter.drawText(badge, Qt::AlignCenter, QString(Symbols::glyph(u"power")));
}

QRegion Stage::coveredRegion() const
{
    if (!m_desk->isVisible() || m_desk->graphicsEffect())
        return {};
    return m_covered.of(m_desk->opaqueRegion(), m_desk->pos());
}

bool Stage::showsOverlay() const
{
    return m_game.lifted().has_value() || pop().has_value();
}

void Stage::paintOverlay(QPainter& painter)
{
    if (const std::optional<Lift>& lift = m_game.lifted()) {
        QPen pen(withOpacity(Qt::white, lift->overTarget ? kOutlineOverOpacity : kOutlineOpacity), kOutlineWidth);
        pen.setCapStyle(Qt::RoundCap);
        // A pen's dashes are counted in line widths.
        pen.setDashPattern({kOutlineDash / kOutlineWidth, kOutlineGap / kOutlineWidth});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(RoundedShape::insetBorder(outlineRect(), kOutlineRadius, kOutlineWidth));
    }
    if (const std::optional<Pop> burst = pop()) {
        const QPointF centre = QRectF(rect()).center() + *popOffset();
        burst->paint(painter, centre, m_services.frames->now());
    }
}

// ---- actions ---------------------------------------------------------------------------

void Stage::tapTower()
{
    if (isReadyToPower()) {
        m_game.performPrimaryAction();
        return;
    }
    m_game.react(Reaction::fan(), kFanMilliseconds);
}

void Stage::backToRoom()
{
    m_game.feedback().play(Cue::select, 1);
    m_game.setCloseUp(false);
}

void Stage::admireDesk()
{
    m_game.feedback().play(Cue::select, 1);
    m_game.setViewing(true);
}

void Stage::openPanel(Panel panel)
{
    m_game.feedback().play(Cue::select, 1);
    m_game.setPanel(panel);
}
