/*
 * Shows the current desk close up, to be zoomed, panned and seen without controls. m_zoom and
 * m_pan say where the desk should be, m_base and m_origin where the next gesture starts from, and
 * three springs what is on screen now. Pinches, Ctrl with the wheel, drags and the zoom button
 * change the targets and pass them to setShown, which moves the springs and runs frames until they
 * settle. refresh matches the controls to the state and ends in arrange, which only places things.
 * Input over the desk arrives through an event filter.
 */
#include "studio/Inspection.h"

#include "desk/Clock.h"
#include "desk/Decor.h"
#include "desk/Localized.h"
#include "kit/Chip.h"
#include "kit/Fonts.h"
#include "kit/RoundControl.h"
#include "scene/DeskScene.h"
#include "scene/DeskTimeline.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "studio/DeskToolbar.h"
#include "studio/InteractiveDesk.h"
#include "studio/MoodButton.h"
#include "studio/RestingClock.h"
#include "studio/StarCandyChip.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr DeskTimeline kSmoothFrames{60, std::nullopt};

QRect frameAt(double x, double y, double side)
{
    return QRectF(x, y, side, side).toRect();
}

// Takes a click while the controls are hidden: a tap beside the desk brings them back.
class TapCatcher final : public QWidget {
public:
    TapCatcher(std::function<void()> tapped, QWidget* parent) : QWidget(parent), m_tapped(std::move(tapped)) {}

protected:
    // An ignored press would travel on to the parent, so it is accepted here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // As with a button, letting go outside the area doesn't count as a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

Inspection::Geometry Inspection::geometryFor(QSizeF area)
{
    Geometry geometry;
    const double w = area.width();
    const double h = area.height();
    // The tighter of height and width decides, each after its reserve; an area smaller than the
    // reserves gives a width of 0, not a negative one.
    geometry.deskWidth = std::max(0.0, std::min((h - kHeightReserve) / kDeskAspect, w - kWidthReserve));
    const double deskHeight = geometry.deskWidth * kDeskAspect;
    // The free height between the desk's lower edge and the bottom strip. It is negative when the
    // desk reaches into the strip, and showsClock uses it to decide whether the clock fits.
    geometry.room = (h - deskHeight) / 2 - kBottomStrip;
    geometry.deskRect = QRectF((w - geometry.deskWidth) / 2, (h - deskHeight) / 2, geometry.deskWidth, deskHeight);
    // The middle of that free space, measured up from the strip's top edge, then lowered by
    // kClockDrop.
    geometry.clockCentre = QPointF(w / 2, h - kBottomStrip - geometry.room / 2 + kClockDrop);
    return geometry;
}

QSizeF Inspection::panLimits(double zoom, double deskWidth)
{
    // A desk zoomed about its centre grows by half the gain on each side: 300 wide at zoom 2 gains
    // 300, so it may move 150 either way. At zoom 1 the limit is 0.
    const double across = (zoom - 1) * deskWidth * 0.5;
    return {across, across * kVerticalPanShare};
}

QPointF Inspection::clampedPan(QPointF pan, QSizeF limits)
{
    // Raised to the lower limit first, then lowered to the upper one.
    const auto clamp = [](double value, double limit) { return std::min(std::max(value, -limit), limit); };
    // With a limit of 150, a pan of 200 becomes 150 and one of -200 becomes -150. For a zoom below
    // 1 the limit is negative and the bounds cross, which std::clamp doesn't allow; this order
    // then yields the limit itself.
    return {clamp(pan.x(), limits.width()), clamp(pan.y(), limits.height())};
}

Inspection::Inspection(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_zoomSpring(kSpringResponse, kSpringDamping, 1),
      m_panX(kSpringResponse, kSpringDamping, 0), m_panY(kSpringResponse, kSpringDamping, 0)
{
    setObjectName(QStringLiteral("inspection"));
    // Touch pinches are recognised from touch events, which a widget has to ask for.
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    Workbench& game = *services.game;
    FrameClock* frames = services.frames;

    // Back to front: the tap catcher, the desk, the clock, the controls.
    m_catcher = new TapCatcher([this] { showControls(); }, this);
    m_catcher->setObjectName(QStringLiteral("tapCatcher"));
    m_catcher->hide();

    m_desk = new InteractiveDesk(
        InteractiveDesk::Services{&game, services.clock, frames, services.random, services.anchors, services.art},
        this);
    m_desk->setObjectName(QStringLiteral("inspectedDesk"));
    // The desk and its hot spots receive the mouse themselves, so drags and zooming over them have
    // to be picked up by a filter.
    watch(m_desk);

    m_clock = new RestingClock(services, this);
    m_clock->hide();

    m_back = new RoundControl(QStringLiteral("chevron.left"), localized("작업실로 돌아가기"), kBackSide, frames, this);
    m_back->setObjectName(QStringLiteral("leaveInspect"));
    connect(m_back, &QAbstractButton::clicked, this, &Inspection::leaveInspection);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("deskName"));
    m_name->setFont(Fonts::rounded(kNameSize, Fonts::Weight::heavy));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_share = new RoundControl(QStringLiteral("square.and.arrow.up"), localized("책상 이미지 공유"), kShareSide, frames,
                               this);
    m_share->setObjectName(QStringLiteral("share"));
    connect(m_share, &QAbstractButton::clicked, this, &Inspection::openShare);

    m_toolbar = new DeskToolbar(services, false, this);

    m_mood = new MoodButton(game, frames, this);
    m_chip = new StarCandyChip(services, this);
    m_hide = new RoundControl(QStringLiteral("eye.slash"), localized("버튼 숨기기"), kHideSide, frames, this);
    m_hide->setObjectName(QStringLiteral("hideControls"));
    connect(m_hide, &QAbstractButton::clicked, this, &Inspection::hideControls);
    m_zoomButton = new RoundControl(QStringLiteral("plus.magnifyingglass"), localized("확대"), kZoomSide, frames, this);
    m_zoomButton->setObjectName(QStringLiteral("zoom"));
    connect(m_zoomButton, &QAbstractButton::clicked, this, &Inspection::toggleZoom);

    m_show = new RoundControl(QStringLiteral("eye"), localized("버튼 보이기"), kShowSide, frames, this);
    m_show->setObjectName(QStringLiteral("showControls"));
    connect(m_show, &QAbstractButton::clicked, this, &Inspection::showControls);
    m_show->hide();

    // A change of the desk's decor, mood or name shows at once.
    connect(&game, &Workbench::shelfChanged, this, [this] {
        refresh();
        update();
    });
    // Sets symbols, labels and visibility before the first resize, which then places everything at
    // its real size.
    refresh();
}

bool Inspection::showsClock() const
{
    const Desk desk = m_services.game->currentDesk();
    const bool hasClock = desk.hasTimerObject();
    // Tests the target zoom, not the shown one, so the clock goes as soon as zooming in starts and
    // returns as soon as zooming out does. Comparing with exactly 1 works because toggleZoom
    // assigns that very value.
    return hasClock && m_zoom == 1 && geometry().room >= kClockRoom;
}

double Inspection::shownZoom() const { return m_zoomSpring.value(m_services.clock->instant()); }

QPointF Inspection::shownPan() const
{
    const Clock::Instant now = m_services.clock->instant();
    return {m_panX.value(now), m_panY.value(now)};
}

// ---- actions ---------------------------------------------------------------------------

void Inspection::leaveInspection()
{
    m_services.game->feedback().play(Cue::select, 1);
    // The view doesn't hide or delete itself; it only ends the viewing state in the workbench.
    m_services.game->setViewing(false);
}

void Inspection::openShare()
{
    if (m_services.game->panel() != Panel::share)
        m_services.game->setPanel(Panel::share);
}

void Inspection::hideControls()
{
    m_hidden = true;
    refresh();
}

void Inspection::showControls()
{
    m_hidden = false;
    refresh();
}

void Inspection::toggleZoom()
{
    // Whatever zoom a pinch has left, say 1.3, the button first leads back to 1; only from there
    // does it zoom in.
    m_zoom = m_zoom == 1 ? kButtonZoom : 1;
    // The gesture starting points move along, or the next pinch or drag would jump back to the old
    // zoom or place.
    m_base = m_zoom;
    m_pan = QPointF();
    m_origin = QPointF();
    setShown(m_services.game->reduceMotion() ? Animated::No : Animated::Yes);
    refresh();
}

void Inspection::pinchChanged(double magnification)
{
    if (!m_pinching) {
        // Small tremors are ignored until the pinch first passes the threshold. After that values
        // near 1 count as well, so the fingers can return to the size they started from.
        if (std::abs(magnification - 1) < kPinchThreshold)
            return;
        m_pinching = true;
    }
    // The magnification is the total since the gesture began, so it multiplies the zoom from
    // before it: 1.5 times 1.2 gives 1.8, within the limits. Using m_zoom here would apply the
    // earlier steps again.
    m_zoom = std::min(std::max(m_base * magnification, kMinimumZoom), kMaximumZoom);
    // Zooming out narrows the limits, so the pan is pulled in on the way: for a desk 300 wide,
    // from 150 at zoom 2 to 75 at zoom 1.5.
    m_pan = clampedPan(m_pan, panLimits(m_zoom, geometry().deskWidth));
    // The desk stays under the fingers; a spring would trail behind them.
    setShown(Animated::No);
    refresh();
}

void Inspection::pinchEnded()
{
    // A pinch that stayed under the threshold changed nothing, so there is nothing to keep.
    if (!m_pinching)
        return;
    m_pinching = false;
    m_base = m_zoom;
    m_origin = m_pan;
}

void Inspection::dragChanged(QPointF translation)
{
    // At its natural size or smaller the desk has nowhere to pan.
    if (m_zoom <= 1)
        return;
    // The translation is the total since the press. With a limit of 150, dragging 200 shows 150,
    // and the desk moves back only once the pointer is within 150 again.
    m_pan = clampedPan(m_origin + translation, panLimits(m_zoom, geometry().deskWidth));
    setShown(Animated::No);
}

// Keeps the clamped pan, so the next drag starts from where the desk is seen and not from where
// the pointer went.
void Inspection::dragEnded() { m_origin = m_pan; }

// ---- motion ----------------------------------------------------------------------------

void Inspection::setShown(Animated animated)
{
    // One instant for all three springs, so that zoom and pan move in step.
    const Clock::Instant now = m_services.clock->instant();
    m_zoomSpring.setTarget(m_zoom, now, animated);
    m_panX.setTarget(m_pan.x(), now, animated);
    m_panY.setTarget(m_pan.y(), now, animated);
    // Unanimated changes show here at once; they don't need a frame from the clock.
    placeDesk();
    followSprings();
}

void Inspection::followSprings()
{
    const Clock::Instant now = m_services.clock->instant();
    const bool settled = m_zoomSpring.isSettled(now) && m_panX.isSettled(now) && m_panY.isSettled(now);
    // Frames run only while something moves. Each frame comes back through this method, and the
    // isRunning test keeps it from starting the subscription again.
    if (settled) {
        m_subscription.stop();
    } else if (!m_subscription.isRunning()) {
        m_subscription.start(kSmoothFrames, [this](Date) {
            // Placed before the check, so the frame that finds the springs settled has also drawn
            // their final values.
            placeDesk();
            followSprings();
        });
    }
}

QRectF Inspection::shownDeskRect() const
{
    const Geometry area = geometry();
    const double zoom = shownZoom();
    const QSizeF size(area.deskRect.width() * zoom, area.deskRect.height() * zoom);
    // The zoom works about the desk's centre and the pan then shifts that centre. A desk 300 wide
    // at zoom 1.5 with a pan of 40 is 450 wide, its left edge 225 left of the shifted centre.
    const QPointF centre = area.deskRect.center() + shownPan();
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

void Inspection::placeDesk()
{
    // The desk is as large as it is shown, so it draws crisply and its hot spots take
    // clicks where they are seen.
    m_desk->setGeometry(shownDeskRect().toRect());
    // The shadow is painted by this widget and not by the desk, so it must be redrawn whenever the
    // desk moves.
    update();
}

// ---- layout ----------------------------------------------------------------------------

void Inspection::refresh()
{
    const Desk desk = m_services.game->currentDesk();
    const bool clock = showsClock();
    m_clock->setVisible(clock);
    m_toolbar->setHasReadout(clock);

    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, desk.mood == Mood::night ? Palette::cream : Palette::ink);
    m_name->setPalette(palette);
    // The full name is kept for screen readers, since arrange may elide the visible text.
    m_name->setAccessibleName(desk.name);

    const bool zoomed = m_zoom != 1;
    // Symbol and label offer the next step: zooming out at any zoom other than 1, zooming in at 1.
    m_zoomButton->setSymbol(zoomed ? QStringLiteral("minus.magnifyingglass") : QStringLiteral("plus.magnifyingglass"));
    m_zoomButton->setLabel(zoomed ? localized("원래 크기") : localized("확대"));

    for (QWidget* control : std::initializer_list<QWidget*>{m_back, m_name, m_share, m_toolbar, m_mood, m_chip, m_hide,
                                                             m_zoomButton})
        control->setVisible(!m_hidden);
    // The show button and the catcher are the counterpart of the controls above: one group is
    // visible when the other isn't.
    m_show->setVisible(m_hidden);
    m_catcher->setVisible(m_hidden);
    // Comes last, since the clock is placed only if it was made visible above.
    arrange();
}

void Inspection::arrange()
{
    const double w = width();
    const double h = height();
    const Geometry area = geometry();
    m_catcher->setGeometry(rect());
    placeDesk();

    // isVisibleTo looks past the inspection's own state, so the clock is placed even before the
    // inspection is on screen; isVisible would be false then.
    if (m_clock->isVisibleTo(this)) {
        m_clock->resize(m_clock->sizeHint());
        const QSizeF row = m_clock->rowRect().size();
        m_clock->moveRowTo(area.clockCentre - QPointF(row.width() / 2, row.height() / 2));
    }

    m_show->setFrameGeometry(frameAt(kHiddenPadding, kHiddenPadding, m_show->frameSide()));

    // The top bar: back, the name between two flexible spaces, share.
    const double topHeight = std::max(m_back->frameSide(), m_share->frameSide());
    // Half the difference in height centres the smaller button in the bar: 40 in a bar of 44 sits
    // 2 lower.
    m_back->setFrameGeometry(frameAt(kBarSide, kBarEnd + (topHeight - m_back->frameSide()) / 2, m_back->frameSide()));
    const double shareLeft = w - kBarSide - m_share->frameSide();
    m_share->setFrameGeometry(frameAt(shareLeft, kBarEnd + (topHeight - m_share->frameSide()) / 2, m_share->frameSide()));
    const double nameLeft = kBarSide + m_back->frameSide() + kRowSpacing;
    // A width too small for both buttons leaves the name nothing instead of a negative width.
    const double nameWidth = std::max(0.0, shareLeft - kRowSpacing - nameLeft);
    const QString name = m_services.game->currentDesk().name;
    // Elided from the desk's full name each time and not from the label's text, so letters come
    // back when the width grows.
    m_name->setText(QFontMetricsF(m_name->font()).elidedText(name, Qt::ElideRight, nameWidth));
    m_name->setGeometry(QRectF(nameLeft, kBarEnd, nameWidth, topHeight).toRect());

    // The toolbar under it, across the width; its chips keep to the leading edge.
    const QMarginsF margins = Chip::shadowMargins();
    // The widget is wider than its row by the chips' shadow margins. The row itself spans the bar,
    // and the shadows may reach past it without being cut.
    m_toolbar->resize(QSizeF(w - 2 * kBarSide + margins.left() + margins.right(), m_toolbar->sizeHint().height())
                          .toSize());
    m_toolbar->moveRowTo(QPointF(kBarSide, kBarEnd + topHeight + kBarSpacing));

    // The bottom bar: the mood, a flexible space, the star candy, hide and zoom.
    m_mood->resize(m_mood->sizeHint());
    const QSizeF mood = m_mood->chipSize();
    const QSizeF chip(m_chip->sizeHint());
    const double rowHeight = std::max({mood.height(), chip.height(), m_hide->frameSide(), m_zoomButton->frameSide()});
    const double middle = h - kBarEnd - rowHeight / 2;
    m_mood->moveChipTo(QPointF(kBarSide, middle - mood.height() / 2));
    // Runs from the right edge to the left: each step takes off a gap and the control's width, and
    // the result is that control's left edge.
    double right = w - kBarSide;
    right -= m_zoomButton->frameSide();
    m_zoomButton->setFrameGeometry(frameAt(right, middle - m_zoomButton->frameSide() / 2, m_zoomButton->frameSide()));
    right -= kRowSpacing + m_hide->frameSide();
    m_hide->setFrameGeometry(frameAt(right, middle - m_hide->frameSide() / 2, m_hide->frameSide()));
    right -= kRowSpacing + chip.width();
    m_chip->setGeometry(QRectF(right, middle - chip.height() / 2, chip.width(), chip.height()).toRect());
}

void Inspection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The limits follow the desk's width.
    m_pan = clampedPan(m_pan, panLimits(m_zoom, geometry().deskWidth));
    m_origin = m_pan;
    const Clock::Instant now = m_services.clock->instant();
    // The desk takes its new size at once, so the pan must not glide after it. The zoom is a ratio
    // and needs no new target.
    m_panX.setTarget(m_pan.x(), now, Animated::No);
    m_panY.setTarget(m_pan.y(), now, Animated::No);
    // Another size can make or take the room for the clock, so placing alone is not enough.
    refresh();
}

// ---- input -----------------------------------------------------------------------------

void Inspection::watch(QObject* object)
{
    // Qt doesn't install the same filter twice on one object, so watching it again delivers no
    // event twice.
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool Inspection::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // Hot spots made later (a decor object placed) are watched too.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // A child just added may still be under construction, so it is asked only whether it is a
        // widget, not for its class.
        if (child->isWidgetType())
            watch(child);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Global positions are used because the desk moves under the pointer while dragged, which
        // would distort local ones. The press goes on to the hot spot, so a plain tap still works.
        if (mouse->button() == Qt::LeftButton)
            m_press = Press{mouse->globalPosition(), qobject_cast<QWidget*>(watched), false};
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_press || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPointF translation = mouse->globalPosition() - m_press->start;
        // Once the distance is reached, the drag lasts until the release, even if the pointer
        // returns to its start.
        if (!m_press->dragging && std::hypot(translation.x(), translation.y()) >= kDragThreshold) {
            m_press->dragging = true;
            // A drag that moves the desk is not a tap of what it started on.
            if (m_zoom > 1) {
                if (auto* button = qobject_cast<QAbstractButton*>(m_press->target.data()))
                    cancelPress(button, *mouse);
            }
        }
        if (m_press->dragging)
            dragChanged(translation);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release made by cancelPress passes through this filter too; without the flag it
        // would end the very drag it was sent for.
        if (mouse->button() == Qt::LeftButton && m_press && !m_cancelling) {
            if (m_press->dragging)
                dragEnded();
            m_press.reset();
        }
        break;
    }
    case QEvent::NativeGesture:
        nativeGesture(static_cast<QNativeGestureEvent*>(event));
        // Gestures that nativeGesture ignored go on to the desk.
        return event->isAccepted();
    case QEvent::Wheel:
        return ctrlWheel(static_cast<QWheelEvent*>(event));
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Inspection::cancelPress(QAbstractButton* button, const QMouseEvent& move)
{
    // A button forgets its press only on a release; one far outside it ends the press
    // without a click, and the real release later finds nothing pressed.
    const QPointF outside(-1e6, -1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, button->mapToGlobal(outside), Qt::LeftButton,
                        move.buttons() & ~Qt::LeftButton, move.modifiers());
    // sendEvent returns only after delivery, so the flag covers just this one event.
    m_cancelling = true;
    QCoreApplication::sendEvent(button, &release);
    m_cancelling = false;
}

bool Inspection::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A child's size changed: a new readout, a chip's count, a toolbar button.
        arrange();
        return true;
    case QEvent::NativeGesture:
        nativeGesture(static_cast<QNativeGestureEvent*>(event));
        return true;
    case QEvent::Gesture: {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // This factor is already the total since the pinch began, as pinchChanged expects.
            pinchChanged(pinch->totalScaleFactor());
            // A cancelled pinch keeps the zoom it reached, just as a finished one does.
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                pinchEnded();
            gestures->accept(pinch);
        }
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void Inspection::nativeGesture(QNativeGestureEvent* event)
{
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        m_nativeMagnification = 1;
        event->accept();
        break;
    case Qt::ZoomNativeGesture:
        // Each event carries the change since the last one.
        m_nativeMagnification *= 1 + event->value();
        // Two events of 0.1 multiply to 1.1 times 1.1, or 1.21, the total that pinchChanged needs.
        pinchChanged(m_nativeMagnification);
        event->accept();
        break;
    case Qt::EndNativeGesture:
        pinchEnded();
        m_nativeMagnification = 1;
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

bool Inspection::ctrlWheel(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    // A usual wheel notch reports 120, so finer wheels give fractions of a notch.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        // Each wheel event is a whole pinch of its own: ending it makes the new zoom the base, so
        // successive notches multiply. Two notches in one event give kWheelStep squared.
        pinchChanged(std::pow(kWheelStep, notches));
        pinchEnded();
    }
    // Accepted even without vertical movement, so that no Ctrl scroll reaches the widgets behind.
    event->accept();
    return true;
}

void Inspection::wheelEvent(QWheelEvent* event)
{
    // Takes the wheel beside the desk; over the desk the event filter has already dealt with it.
    if (!ctrlWheel(event))
        QWidget::wheelEvent(event);
}

// ---- painting --------------------------------------------------------------------------

void Inspection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintShadow(painter);
}

void Inspection::paintShadow(QPainter& painter)
{
    // The shadow is made for the unzoomed desk and scaled when drawn, so zooming and panning reuse
    // the stored image.
    const QRectF desk = geometry().deskRect;
    const double ratio = devicePixelRatioF();
    const QSize pixels = (desk.size() * ratio).toSize();
    // A desk of width 0 has no silhouette to draw.
    if (pixels.isEmpty())
        return;
    // Only what can change the drawing's outline counts.
    Desk current = m_services.game->currentDesk();
    current.focus.reset();
    current.note.reset();
    current.displayChoice.reset();
    current.paste.reset();
    current.name.clear();
    if (m_shadow.isNull() || m_shadowPixels != pixels || m_shadowDesk != current) {
        QImage silhouette(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the scene is painted in widget units: a desk 300 wide at a ratio of
        // 2 fills 600 pixels.
        silhouette.setDevicePixelRatio(ratio);
        // A new QImage holds arbitrary pixels, and what is left around the desk would count
        // towards its outline.
        silhouette.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is read for the shadow.
            QPainter still(&silhouette);
            still.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            DeskScene::paintStill(still, QRectF(QPointF(), desk.size()), m_desk->sceneState(), m_services.frames->now(),
                                  *m_services.art);
        }
        // The silhouette is measured in device pixels, so the radius and the drop are multiplied
        // by the ratio as well.
        const DropShadow shadow{Palette::withOpacity(Palette::ink, kShadowOpacity), kShadowRadius * ratio,
                                QPointF(0, kShadowDrop * ratio)};
        m_shadow = shadow.cast(silhouette, &m_shadowOrigin, false);
        m_shadowPixels = pixels;
        m_shadowDesk = current;
    }
    // The desk and its shadow are one layer scaled together about the desk's centre.
    const QRectF shown = shownDeskRect();
    const double zoom = shownZoom();
    const PainterState guard(painter);
    // The shown rectangle already includes zoom and pan, so its corner becomes the origin and the
    // image is scaled from there.
    painter.translate(shown.topLeft());
    painter.scale(zoom, zoom);
    // The origin is in device pixels and is divided back to widget units: 20 at a ratio of 2 moves
    // the image 10 up or left, where the blur spreads beyond the desk.
    painter.drawImage(QPointF(-m_shadowOrigin.x() / ratio, -m_shadowOrigin.y() / ratio), m_shadow);
}
