#include "shell/MiniDesk.h"

#include "desk/Clock.h"
#include "desk/Localized.h"
#include "kit/ControlButton.h"
#include "kit/Symbols.h"
#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/RectClips.h"
#include "scene/KeptCanvas.h"
#include "scene/UnsplitDrawing.h"
#include "shell/DeskHandle.h"
#include "shell/DesktopController.h"
#include "shell/MiniDeskBar.h"
#include "shell/MiniLayout.h"
#include "shell/MiniPanel.h"
#include "workbench/ClockReading.h"
#include "workbench/Workbench.h"

#include <QBackingStore>
#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Room around the eye button's circle for its shadow.
constexpr int kShowBarShadowMargin = 4;

// The eye button: a cream circle with a soft shadow and the symbol in ink.
class ShowBarButton final : public ControlButton {
public:
    explicit ShowBarButton(QWidget* parent) : ControlButton(parent)
    {
        const int side = static_cast<int>(MiniDesk::kShowBarSide) + 2 * kShowBarShadowMargin;
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const double ratio = devicePixelRatioF();
        if (m_face.isNull() || m_face.devicePixelRatio() != ratio)
            m_face = face(ratio);
        if (isDown())
            painter.setOpacity(0.6);
        painter.drawImage(QPointF(0, 0), m_face);
    }

private:
    QImage face(double ratio) const
    {
        const double side = MiniDesk::kShowBarSide;
        QImage circle(QSize(qRound(side * ratio), qRound(side * ratio)), QImage::Format_ARGB32_Premultiplied);
        circle.fill(Qt::transparent);
        {
            QPainter painter(&circle);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(ratio, ratio);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Palette::cream);
            painter.drawEllipse(QRectF(0, 0, side, side));
            painter.setFont(Symbols::font(MiniDesk::kShowBarSymbolSize));
            painter.setPen(Palette::ink);
            painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QString(Symbols::glyph(u"eye.fill")));
        }
        QColor shade = Qt::black;
        shade.setAlphaF(0.2f);
        QPoint origin;
        const QImage cast = DropShadow{shade, 2 * ratio, QPointF(0, 1 * ratio)}.cast(circle, &origin);
        QImage canvas(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            const int margin = qRound(kShowBarShadowMargin * ratio);
            painter.drawImage(QPoint(margin - origin.x(), margin - origin.y()), cast);
        }
        canvas.setDevicePixelRatio(ratio);
        return canvas;
    }

    QImage m_face;
};

} // namespace

MiniDesk::MiniDesk(DesktopController& desktop, FrameClock& frames, const Clock& clock, ArtCaches& art,
                   std::optional<Date> timelineStart, QWidget* parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_frames(frames)
    , m_clock(clock)
    , m_art(art)
    , m_timelineStart(timelineStart.value_or(frames.now()))
    , m_scene(art)
    , m_frame(frames.now())
    , m_subscription(frames)
    , m_mini(desktop.mini())
{
    setObjectName(QStringLiteral("miniDesk"));
    setAttribute(Qt::WA_TranslucentBackground);

    m_handle = new DeskHandle(this);
    m_handle->setToolTip(localized("드래그해서 옮기거나 두 번 클릭해서 작업실 열기"));
    m_handle->open = [this] { m_desktop.showStudio(); };
    m_handle->dropped = [this] { m_desktop.savePanelPosition(); };
    m_handle->hover = [this](bool inside) { setHovering(inside); };

    // A child of the handle: moving onto it keeps the pointer over the desk.
    m_showBar = new ShowBarButton(m_handle);
    m_showBar->setObjectName(QStringLiteral("showMiniControls"));
    m_showBar->setAccessibleName(localized("하단 바 표시"));
    m_showBar->setToolTip(localized("하단 바 표시"));
    m_showBar->hide();
    connect(m_showBar, &QAbstractButton::clicked, this, [this] { m_desktop.setControlsHidden(false); });

    m_bar = new MiniDeskBar(desktop, this);
    connect(m_bar, &MiniDeskBar::resized, this, &MiniDesk::arrange);

    Workbench& game = desktop.game();
    connect(&desktop, &DesktopController::changed, this, &MiniDesk::refresh);
    connect(&game, &Workbench::shelfChanged, this, [this] {
        updateScene(m_desktop.game().transition());
        m_handle->setAccessibleName(m_desktop.game().currentDesk().name);
        updateShape();
    });
    // The desk shows the time only on its timer and clock faces; without them the once a
    // second reading costs no redraw. While the desk moves, the faces change with its next
    // frame, never more than an eighth of a second away, so that one repaint serves both:
    // a repaint of its own would cost as much again as a frame.
    connect(&game.reading(), &ClockReading::dateChanged, this, [this] {
        if (!m_desktop.game().currentDesk().hasTimerObject())
            return;
        if (m_subscription.isRunning()) {
            m_readingChanged = true;
            return;
        }
        update(takeReading());
    });
    connect(&game, &Workbench::reduceMotionChanged, this, [this] { updateScene(Transition::none()); });
    // A save that fails while the mini desk is in use needs the studio's alert.
    connect(&game, &Workbench::writeErrorChanged, this, [this] {
        if (m_desktop.game().writeError() && m_desktop.mini())
            m_desktop.showStudio();
    });

    m_handle->setAccessibleName(game.currentDesk().name);
    m_releaseSources.setSingleShot(true);
    m_releaseSources.setInterval(kReleaseSourcesMilliseconds);
    connect(&m_releaseSources, &QTimer::timeout, this, [this] { m_art.sprites().clear(); });
    m_animated = isAnimated();
    updateScene(Transition::none());
    refresh();
}

FocusSession MiniDesk::session(const Desk& desk) { return desk.focusSession(); }

bool MiniDesk::isAnimated() const { return m_desktop.visible() && m_desktop.mini() && m_desktop.animate(); }

QRectF MiniDesk::deskArea() const { return QRectF(0, 0, width(), width() * MiniLayout::kDeskRatio); }

QRectF MiniDesk::deskBounds() const
{
    return QRectF(QPointF(), deskArea().size()).adjusted(kDeskPadding, 0, -kDeskPadding, 0);
}

QRegion MiniDesk::shape()
{
    const QRectF area = deskArea();
    const Desk desk = m_desktop.game().currentDesk();
    if (m_silhouetteDesk != desk || m_silhouetteSize != area.size().toSize()) {
        // Drawn once per desk and size, still: only the outline matters here.
        QImage still(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        still.fill(Qt::transparent);
        {
            QPainter painter(&still);
            DeskScene::paintStill(painter, area.adjusted(kDeskPadding, 0, -kDeskPadding, 0), sceneState(),
                                  m_frames.now(), m_art);
        }
        m_silhouette = QRegion(QBitmap::fromImage(still.createAlphaMask()));
        m_silhouetteDesk = desk;
        m_silhouetteSize = area.size().toSize();
    }
    QRegion drawn = m_silhouette;
    if (m_bar->isVisible()) {
        QPainterPath capsule;
        const QRectF shape = m_bar->capsule().translated(m_bar->pos());
        capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        drawn += QRegion(capsule.toFillPolygon().toPolygon());
    }
    if (m_showBar->isVisible()) {
        const QRect circle(m_showBar->mapTo(this, QPoint(kShowBarShadowMargin, kShowBarShadowMargin)),
                           QSize(static_cast<int>(kShowBarSide), static_cast<int>(kShowBarSide)));
        drawn += QRegion(circle, QRegion::Ellipse);
    }
    return drawn;
}

void MiniDesk::refresh()
{
    if (m_desktop.mini() != m_mini) {
        m_mini = m_desktop.mini();
        // Shown or put away: whatever the pointer did before no longer counts.
        m_hovering = false;
    }
    const bool animated = isAnimated();
    if (animated != m_animated) {
        m_animated = animated;
        updateScene(Transition::none());
    }
    m_bar->setVisible(!m_desktop.controlsHidden());
    arrange();
}

void MiniDesk::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    arrange();
}

void MiniDesk::arrange()
{
    const QRectF area = deskArea();
    m_handle->setGeometry(area.toAlignedRect());
    const bool showBar = m_desktop.controlsHidden() && m_hovering && !m_desktop.passClicks();
    m_showBar->move(static_cast<int>(area.width() - kShowBarInset - kShowBarSide) - kShowBarShadowMargin,
                    static_cast<int>(kShowBarInset) - kShowBarShadowMargin);
    m_showBar->setVisible(showBar);
    m_showBar->raise();

    if (!m_desktop.controlsHidden()) {
        m_bar->fitWidth(width());
        const QSize size = m_bar->sizeHint();
        // The capsule sits kBottomPadding above the panel's lower edge, centred.
        const double capsuleTop = height() - MiniDeskBar::kBottomPadding - MiniDeskBar::kHeight;
        m_bar->setGeometry(qRound((width() - size.width()) / 2.0), qRound(capsuleTop) - MiniDeskBar::kShadowMargin,
                           size.width(), size.height());
    }
    updateShape();
}

void MiniDesk::updateShape()
{
    auto* panel = qobject_cast<MiniPanel*>(window());
    if (panel && panel->isShaped())
        panel->setShape(shape());
}

void MiniDesk::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void MiniDesk::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The panel has just decided whether it is cut to its shape.
    updateShape();
}

DeskSceneState MiniDesk::sceneState() const
{
    const Workbench& game = m_desktop.game();
    DeskSceneState state;
    state.desk = game.currentDesk();
    state.reading = game.reading().date();
    return state;
}

FrameContext MiniDesk::frameContext(Date now) const
{
    FrameContext frame;
    frame.now = now;
    frame.animated = m_animated ? Animated::Yes : Animated::No;
    frame.reduceMotion = m_desktop.game().reduceMotion();
    frame.miniTimelineStart = m_timelineStart;
    return frame;
}

void MiniDesk::updateScene(const Transition& transition)
{
    m_frame = m_frames.now();
    // The whole desk is drawn again, the faces with the reading as it is now.
    m_readingChanged = false;
    m_scene.update(sceneState(), frameContext(m_frame), m_clock.instant(), transition);
    update(deskArea().toAlignedRect());
    syncFrames();
}

void MiniDesk::syncFrames()
{
    const std::optional<DeskTimeline> wanted = m_scene.timeline(frameContext(m_frame), m_clock.instant());
    if (wanted.has_value() == m_subscription.isRunning())
        return;
    if (!wanted) {
        m_subscription.stop();
        return;
    }
    // Every part of the mini desk, transitions too, steps on the one shared timeline.
    const DeskTimeline timeline{wanted->fps, m_timelineStart};
    m_subscription.start(
        timeline,
        [this](Date frame) {
            const Date since = m_frame;
            m_frame = frame;
            // Only the animated layers change between frames, and the faces with a new reading.
            // Each rectangle of a region costs a pass of its own in clearing the translucent
            // window, drawing the kept canvas, copying it in and sending it to the window
            // system, and the areas that change lie in a stair of a dozen or more; drawing
            // the rows between them again costs less, and leaves them as they were, so the
            // frame repaints the one rectangle around them.
            const QRectF area = deskArea();
            QRect changed = m_scene.animatedBounds(deskBounds(), frameContext(m_frame), m_clock.instant(), since)
                                .translated(area.topLeft().toPoint())
                            & area.toAlignedRect();
            if (std::exchange(m_readingChanged, false))
                changed |= takeReading().boundingRect();
            // The frame is due now: painted at once, it needs no turn of the event loop
            // between the clock's wake-up and the drawing.
            repaint(changed);
            syncFrames();
        });
}

QRegion MiniDesk::takeReading()
{
    // Only the faces change; the animated layers stay at their frame.
    m_scene.update(sceneState(), frameContext(m_frame), m_clock.instant());
    const QRectF area = deskArea();
    return m_scene.faceRegion(deskBounds(), m_clock.instant()).translated(area.topLeft().toPoint())
           & area.toAlignedRect();
}

QImage* MiniDesk::windowImage(double ratio, QPoint* corner) const
{
    // Only a paint into the backing store of a see-through window, not a grab into a
    // picture: Qt clears such a window's image where it repaints, and the panel paints
    // nothing beneath the desk, so the desk drawn there over clear pixels is the desk.
    const QWidget* panel = window();
    if (panel == nullptr || !panel->testAttribute(Qt::WA_TranslucentBackground))
        return nullptr;
    QBackingStore* store = backingStore();
    QPoint offset;
    QPaintDevice* target = redirected(&offset);
    if (store == nullptr || target == nullptr || target != store->paintDevice()
        || target->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(target);
    // The desk lies where the backing store has this widget; on whole pixels there, the
    // window's image holds it pixel for pixel as an image of its own would.
    const QPoint at = -offset;
    const QRectF area = deskArea().translated(at);
    const QRectF pixels(area.topLeft() * ratio, area.size() * ratio);
    const auto whole = [](double value) { return value == std::round(value); };
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatio() != ratio
        || !whole(pixels.left()) || !whole(pixels.top()) || !whole(pixels.right()) || !whole(pixels.bottom())
        || !QRectF(image->rect()).contains(pixels))
        return nullptr;
    *corner = at;
    return image;
}

void MiniDesk::paintEvent(QPaintEvent* event)
{
    const QRectF area = deskArea();
    if (!event->rect().intersects(area.toAlignedRect()))
        return;
    const double ratio = devicePixelRatioF();
    const FrameContext frame = frameContext(m_frame);
    const auto at = m_clock.instant();
    const QRectF bounds = deskBounds();
    // The window's image keeps what it showed outside the region repainted: the desk is
    // redrawn straight into it there, with no copy of its own to keep and copy in. Where
    // the window's image cannot take the desk as it is, the desk is drawn into a kept
    // canvas of its own, copied in.
    QPoint corner;
    QImage* window = windowImage(ratio, &corner);
    QRegion dirty = event->region().translated(-area.topLeft().toPoint());
    bool whole = false;
    if (window != nullptr) {
        m_canvas = QImage();
        const QRect desk(QPoint(), area.size().toSize());
        dirty &= desk;
        whole = dirty == QRegion(desk);
    } else if (const QSize pixels = (area.size() * ratio).toSize();
               m_canvas.size() != pixels || m_canvas.devicePixelRatio() != ratio) {
        // A new canvas is drawn whole; a kept one only where the frame changed.
        m_canvas = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_canvas.setDevicePixelRatio(ratio);
        dirty = QRegion(QRect(QPoint(), area.size().toSize()).adjusted(-1, -1, 1, 1));
        whole = true;
    }
    const auto draw = [&] {
        if (window != nullptr) {
            const QPoint origin = corner + area.topLeft().toPoint();
            redrawKept(*window, dirty.translated(origin), [&](QPainter& canvas) {
                canvas.translate(origin);
                m_scene.paint(canvas, bounds, frame, at);
            });
        } else {
            redrawKept(m_canvas, dirty, [&](QPainter& canvas) { m_scene.paint(canvas, bounds, frame, at); });
        }
    };
    // A step of the settled desk redraws its animated layers over the kept images of the
    // others, within one rectangle, which Qt draws without handing any fill to its thread
    // pool, so it is drawn here: waking a pool thread for it would cost more than the
    // drawing. A whole desk and a desk under way to a change draw their art scaled and
    // make their layers' images anew, and under a clip of several rectangles (the faces
    // of a new reading) even an image is blended span by span, all of which Qt would
    // split, so those are drawn on a pool thread.
    if (whole || dirty.rectCount() > 1 || m_scene.isMoving(at))
        drawUnsplit(draw);
    else
        draw();
    if (window == nullptr) {
        QPainter painter(this);
        drawInRects(painter, dirty.translated(area.topLeft().toPoint()),
                    [&] { painter.drawImage(area.topLeft(), m_canvas); });
    }
    // The art is kept made at the desk's size; its decoded sources go a little later.
    if (!m_releaseSources.isActive() && m_art.sprites().totalCost() > 0)
        m_releaseSources.start();
}
