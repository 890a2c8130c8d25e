#include "studio/GameView.h"

#include "desk/Localized.h"
#include "kit/Alert.h"
#include "kit/OverlayHost.h"
#include "scene/AnimatedValue.h"
#include "scene/ArtCaches.h"
#include "scene/DeskTimeline.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/FrameSubscription.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/RectClips.h"
#include "scene/Sky.h"
#include "scene/Sprite.h"
#include "scene/TranslatedRegion.h"
#include "studio/CardDrag.h"
#include "studio/CelebrationOverlay.h"
#include "studio/Drawer.h"
#include "studio/Header.h"
#include "studio/Inspection.h"
#include "studio/InteractiveDesk.h"
#include "studio/PanelContent.h"
#include "studio/Stage.h"
#include "studio/TimerFinishedNotice.h"
#include "desk/Clock.h"
#include "workbench/Workbench.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace {

// The short eases of the screen ask for smooth frames.
constexpr DeskTimeline kSmoothFrames{60, std::nullopt};

// Runs a callback on every smooth frame while an animation says it is not done.
class Motion {
public:
    explicit Motion(FrameClock& frames) : m_subscription(frames) {}

    void run(std::function<bool()> frame)
    {
        m_frame = std::move(frame);
        if (!m_subscription.isRunning())
            m_subscription.start(kSmoothFrames, [this](Date) { step(); });
    }
    void stop() { m_subscription.stop(); }
    [[nodiscard]] bool isRunning() const { return m_subscription.isRunning(); }

private:
    void step()
    {
        if (m_frame && !m_frame())
            stop();
    }

    std::function<bool()> m_frame;
    FrameSubscription m_subscription;
};

// The full-size content: the sky of the current mood, faded into the next one when the
// mood changes.
class SkyScreen final : public QWidget {
public:
    SkyScreen(const Clock& clock, FrameClock& frames, QWidget* parent)
        : QWidget(parent), m_clock(clock), m_motion(frames), m_blend(1)
    {
        setObjectName(QStringLiteral("game"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::function<void()> onLayoutRequest;
    // Where something above always covers the sky with opaque drawing, in its coordinates.
    std::function<QRegion()> covered;
    // The sky's drawing changed.
    std::function<void()> onChange;

    [[nodiscard]] int mood() const { return m_to.mood(); }
    [[nodiscard]] bool isEasing() const { return m_motion.isRunning(); }

    void setMood(int mood, bool animated)
    {
        if (mood == m_to.mood())
            return;
        const Clock::Instant now = m_clock.instant();
        // A change in the middle of a fade starts over from the sky now in front.
        if (m_blend.value(now) >= 0.5)
            m_from.setMood(m_to.mood());
        m_to.setMood(mood);
        m_blend.jumpTo(0);
        m_blend.setTarget(1, now, animated ? Transition::easeInOut(GameView::kSkySeconds) : Transition::none());
        if (animated) {
            m_motion.run([this] {
                changed();
                return !m_blend.isSettled(m_clock.instant());
            });
        } else {
            m_motion.stop();
        }
        changed();
    }

    // The sky within the region, in its own coordinates.
    void paintSky(QPainter& painter, const QRegion& open) const
    {
        const QRectF frame = rect();
        const double blend = std::clamp(m_blend.value(m_clock.instant()), 0.0, 1.0);
        drawInRects(painter, open, [&] {
            if (blend < 1) {
                m_from.paint(painter, frame);
                PainterState state(painter);
                painter.setOpacity(blend);
                m_to.paint(painter, frame);
            } else {
                m_to.paint(painter, frame);
            }
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The desk's frames reach the sky as a few small areas, most of them under the
        // desk's opaque room.
        const QRegion open = openRects(event->region(), covered ? covered() : QRegion());
        if (open.isEmpty())
            return;
        QPainter painter(this);
        paintSky(painter, open);
    }

    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The sky is made on another thread while the window is mapped and the desk's
        // shadow cast, so that the first frame finds it made.
        m_to.prepare(size(), devicePixelRatioF());
    }

    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        // Off screen the skies keep no images; they are made again with the next frame.
        m_from.releaseCache();
        m_to.releaseCache();
    }

    bool event(QEvent* event) override
    {
        // A child without a layout to tell (the notice) asks its parent for room this way.
        if (event->type() == QEvent::LayoutRequest && onLayoutRequest)
            onLayoutRequest();
        return QWidget::event(event);
    }

private:
    void changed()
    {
        update();
        if (onChange)
            onChange();
    }

    const Clock& m_clock;
    Motion m_motion;
    Sky m_from;
    Sky m_to;
    AnimatedValue m_blend;
};

// The header, stage and drawer, with the drawer's cream background behind the drawer
// band, its shadow falling up onto the stage.
class Bands final : public QWidget {
public:
    explicit Bands(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("bands")); }

    // The drawing changed.
    std::function<void()> onChange;

    void setDrawerTop(double top)
    {
        m_drawerTop = top;
        update();
        if (onChange)
            onChange();
    }

    // Whether the drawer's background or its shadow meets the region.
    bool reaches(const QRegion& region)
    {
        const QRectF shape = this->shape();
        const QImage& shadow = shadowImage(shape.size());
        const QRectF shadowArea(QPointF(shape.left(), shape.top()) + m_shadowOrigin, shadow.deviceIndependentSize());
        return region.intersects((shape | shadowArea).toAlignedRect());
    }

    // The drawer's background and its shadow, in the bands' own coordinates.
    void paintBackground(QPainter& painter)
    {
        const QRectF shape = this->shape();
        const QImage& shadow = shadowImage(shape.size());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(QPointF(shape.left(), shape.top()) + m_shadowOrigin, shadow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::cream);
        const QPainterPath path = outline(shape);
        painter.drawPath(path);
        // The rim is an inner border: stroked along the outline, clipped to the inside.
        PainterState state(painter);
        painter.setClipPath(path);
        QColor rim = Qt::white;
        rim.setAlphaF(GameView::kDrawerRimOpacity);
        painter.setPen(QPen(rim, 2 * GameView::kDrawerRimWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The shadow is cast on another thread while the window is mapped and the desk's
        // shadow cast, so that the first frame finds it cast.
        const QSizeF size = shape().size();
        const double ratio = devicePixelRatioF();
        if (!size.isEmpty() && (m_shadow.isNull() || m_shadowSize != size || m_shadowRatio != ratio))
            m_prepared = Prepared{size, ratio, std::async(std::launch::async, &Bands::castShadow, size, ratio).share()};
    }

    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        // Off screen the shadow is not kept; it is cast again with the next frame.
        m_shadow = QImage();
        m_prepared.reset();
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The desk's frames above the drawer reach this widget too; they leave it as it is.
        if (!reaches(event->region()))
            return;
        QPainter painter(this);
        paintBackground(painter);
    }

private:
    static QPainterPath outline(const QRectF& shape)
    {
        const double radius = GameView::kDrawerRadius;
        QPainterPath path;
        path.moveTo(shape.left(), shape.bottom());
        path.lineTo(shape.left(), shape.top() + radius);
        path.arcTo(QRectF(shape.left(), shape.top(), 2 * radius, 2 * radius), 180, -90);
        path.lineTo(shape.right() - radius, shape.top());
        path.arcTo(QRectF(shape.right() - 2 * radius, shape.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(shape.right(), shape.bottom());
        path.closeSubpath();
        return path;
    }

    // The drawer's background; it reaches under the window's bottom edge.
    [[nodiscard]] QRectF shape() const
    {
        return {0, m_drawerTop, static_cast<double>(width()), std::max(0.0, height() - m_drawerTop) + GameView::kDrawerRadius};
    }

    struct Cast {
        QImage image;
        QPointF origin;
    };

    // The shadow of a shape of this size at a pixel ratio, and where the shape's corner
    // lies in it, in points.
    static Cast castShadow(QSizeF size, double ratio)
    {
        QImage mask((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(ratio);
        mask.fill(Qt::transparent);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(outline(QRectF(QPointF(), size)), Qt::black);
        }
        QColor ink = Palette::ink;
        ink.setAlphaF(GameView::kDrawerShadowOpacity);
        const DropShadow shadow{ink, GameView::kDrawerShadowRadius * ratio, QPointF(0, -GameView::kDrawerShadowRise * ratio)};
        QPoint origin;
        QImage image = shadow.cast(mask, &origin, false);
        return {std::move(image), -QPointF(origin) / ratio};
    }

    // The shape's shadow, cast once per size and pixel ratio, or taken from the one cast
    // ahead for them.
    const QImage& shadowImage(QSizeF size)
    {
        const double ratio = devicePixelRatioF();
        if (m_shadow.isNull() || m_shadowSize != size || m_shadowRatio != ratio) {
            const bool ahead = m_prepared && m_prepared->size == size && m_prepared->ratio == ratio;
            const Cast cast = ahead ? m_prepared->cast.get() : castShadow(size, ratio);
            m_prepared.reset();
            m_shadow = cast.image;
            m_shadowOrigin = cast.origin;
            m_shadowSize = size;
            m_shadowRatio = ratio;
        }
        return m_shadow;
    }

    struct Prepared {
        QSizeF size;
        double ratio;
        std::shared_future<Cast> cast;
    };

    double m_drawerTop = 0;
    QImage m_shadow;
    QPointF m_shadowOrigin;
    QSizeF m_shadowSize;
    double m_shadowRatio = 0;
    std::optional<Prepared> m_prepared;
};

// The art of the card being dragged, above everything on the stage; it never takes input,
// so the drag goes on underneath it.
class LiftLayer final : public QWidget {
public:
    LiftLayer(Workbench& game, const Clock& clock, FrameClock& frames, SpriteCache& art, QWidget* parent)
        : QWidget(parent), m_game(game), m_clock(clock), m_sprites(art), m_motion(frames)
    {
        setObjectName(QStringLiteral("liftedCard"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        QObject::connect(&game, &Workbench::liftedChanged, this, [this] { follow(); });
        follow();
    }

    // Set by the screen: with reduced motion the art never springs.
    bool reduceMotion = false;

    // Where the art's centre and its tilt are drawn now.
    [[nodiscard]] QPointF centre() const
    {
        const Clock::Instant now = m_clock.instant();
        return {m_x.value(now), m_y.value(now)};
    }
    [[nodiscard]] double tilt() const { return m_angle.value(m_clock.instant()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const std::optional<Lift>& lift = m_game.lifted();
        if (!lift)
            return;
        const QImage& art = artImage(*lift);
        if (art.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(centre());
        painter.drawImage(m_artOrigin, art);
    }

private:
    void follow()
    {
        const std::optional<Lift>& lift = m_game.lifted();
        if (!lift) {
            m_snapped.reset();
            m_motion.stop();
            setVisible(false);
            return;
        }
        const Clock::Instant now = m_clock.instant();
        const double angle = lift->overTarget ? 0 : GameView::kLiftTiltDegrees;
        // Only a change of the snap springs; every other move follows the pointer at once.
        const bool springs = m_snapped && *m_snapped != lift->snapped && !reduceMotion;
        if (springs) {
            const Transition spring = Transition::spring(GameView::kLiftSpringResponse, GameView::kLiftSpringDamping);
            m_x.setTarget(lift->point.x(), now, spring);
            m_y.setTarget(lift->point.y(), now, spring);
            m_angle.setTarget(angle, now, spring);
            m_motion.run([this] {
                update();
                const Clock::Instant at = m_clock.instant();
                return !(m_x.isSettled(at) && m_y.isSettled(at) && m_angle.isSettled(at));
            });
        } else if (!m_motion.isRunning()) {
            m_x.jumpTo(lift->point.x());
            m_y.jumpTo(lift->point.y());
            m_angle.jumpTo(angle);
        } else {
            m_x.setTarget(lift->point.x(), now, Transition::spring(GameView::kLiftSpringResponse, GameView::kLiftSpringDamping));
            m_y.setTarget(lift->point.y(), now, Transition::spring(GameView::kLiftSpringResponse, GameView::kLiftSpringDamping));
            m_angle.setTarget(angle, now, Transition::spring(GameView::kLiftSpringResponse, GameView::kLiftSpringDamping));
        }
        m_snapped = lift->snapped;
        setVisible(true);
        raise();
        update();
    }

    // The art fitted into the lift's size, tilted, with its shadow; made again only when
    // the art, its size, its tilt or the pixel ratio changes.
    const QImage& artImage(const Lift& lift)
    {
        const double angle = std::round(tilt() * 10) / 10;
        const double ratio = devicePixelRatioF();
        if (m_artName == lift.name && m_artSize == lift.dimensions && m_artAngle == angle && m_artRatio == ratio)
            return m_art;
        m_artName = lift.name;
        m_artSize = lift.dimensions;
        m_artAngle = angle;
        m_artRatio = ratio;
        m_art = QImage();
        const Sprite sprite(lift.name, m_sprites);
        if (sprite.isEmpty() || lift.dimensions.isEmpty())
            return m_art;
        const QSizeF fitted = sprite.size().scaled(lift.dimensions, Qt::KeepAspectRatio);
        const double diagonal = std::hypot(fitted.width(), fitted.height());
        const QSize pixels = QSizeF(diagonal * ratio, diagonal * ratio).toSize() + QSize(2, 2);
        QImage turned(pixels, QImage::Format_ARGB32_Premultiplied);
        turned.fill(Qt::transparent);
        {
            QPainter painter(&turned);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.translate(pixels.width() / 2.0, pixels.height() / 2.0);
            painter.rotate(angle);
            painter.scale(ratio, ratio);
            sprite.paint(painter, QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()));
        }
        QColor ink = Palette::ink;
        ink.setAlphaF(GameView::kLiftShadowOpacity);
        const DropShadow shadow{ink, GameView::kLiftShadowRadius * ratio, QPointF(0, GameView::kLiftShadowDrop * ratio)};
        QPoint origin;
        m_art = shadow.cast(turned, &origin);
        m_art.setDevicePixelRatio(ratio);
        m_artOrigin = -(QPointF(origin) + QPointF(pixels.width() / 2.0, pixels.height() / 2.0)) / ratio;
        return m_art;
    }

    Workbench& m_game;
    const Clock& m_clock;
    SpriteCache& m_sprites;
    Motion m_motion;
    AnimatedValue m_x;
    AnimatedValue m_y;
    AnimatedValue m_angle;
    std::optional<bool> m_snapped;
    QString m_artName;
    QSizeF m_artSize;
    double m_artAngle = 0;
    double m_artRatio = 0;
    QImage m_art;
    QPointF m_artOrigin;
};

void setOpacity(QWidget* widget, std::optional<double> opacity)
{
    if (!widget)
        return;
    if (!opacity) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(*opacity);
}

} // namespace

// 0 shows the bands, 1 the inspection.
struct GameView::Swap {
    explicit Swap(FrameClock& frames) : motion(frames) {}
    AnimatedValue progress;
    Motion motion;
};

GameView::GameView(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_host(new OverlayHost(this))
{
    setObjectName(QStringLiteral("gameView"));
    Workbench& game = *services.game;
    m_host->setFrameClock(services.frames);

    auto* screen = new SkyScreen(*services.clock, *services.frames, m_host);
    m_screen = screen;
    screen->onLayoutRequest = [this] { arrange(); };
    m_host->setContent(screen);

    m_bands = new Bands(screen);
    m_header = new Header(services, m_bands);
    m_stage = new Stage(services, m_bands);
    screen->covered = [this, placed = std::make_shared<TranslatedRegion>()] {
        return placed->of(m_stage->coveredRegion(), m_stage->mapTo(m_screen, QPoint()));
    };
    m_drawer = new Drawer(services, m_bands);
    // Beneath the stage lie only the sky and the drawer's background and shadow: the header
    // and the drawer band lie beside the stage, and everything else of the screen above it.
    m_stage->setBackdrop([this, screen](QPainter& painter, const QRect& area) {
        const QPoint bands = m_bands->pos();
        const QPoint stage = bands + m_stage->pos();
        painter.translate(-stage);
        const QRegion onScreen(area.translated(stage));
        {
            const PainterState sky(painter);
            screen->paintSky(painter, onScreen);
        }
        auto* background = static_cast<Bands*>(m_bands);
        const QRegion inBands = onScreen.translated(-bands);
        if (background->reaches(inBands)) {
            const PainterState drawer(painter);
            painter.translate(bands);
            background->paintBackground(painter);
        }
    });
    screen->onChange = [this] { m_stage->backdropChanged(); };
    static_cast<Bands*>(m_bands)->onChange = [this] { m_stage->backdropChanged(); };
    m_cardDrag = new CardDrag(game, services.anchors ? *services.anchors : services.art->anchors(), this);
    m_drawer->setCardDrag(m_cardDrag);

    m_liftLayer = new LiftLayer(game, *services.clock, *services.frames, services.art->sprites(), screen);
    m_celebration = new CelebrationOverlay(game, *services.frames, screen);
    m_notice = new TimerFinishedNotice(services, screen);
    // The notice sizes itself to its pill; it is centred again whenever the pill changes.
    connect(m_notice, &TimerFinishedNotice::changed, this, &GameView::arrange);

    m_swap = std::make_unique<Swap>(*services.frames);
    m_swap->progress.jumpTo(game.viewing() ? 1 : 0);

    static_cast<LiftLayer*>(m_liftLayer)->reduceMotion = services.frames->reducesMotion();
    connect(services.frames, &FrameClock::reducesMotionChanged, this, &GameView::syncReduceMotion);
    connect(&game, &Workbench::busyChanged, this, &GameView::followBusy);
    connect(&game, &Workbench::shelfChanged, this, &GameView::followMood);
    connect(&game, &Workbench::viewingChanged, this, &GameView::followViewing);
    connect(&game, &Workbench::panelChanged, this, &GameView::followPanel);
    connect(&game, &Workbench::readErrorChanged, this, &GameView::followAlerts);
    connect(&game, &Workbench::writeErrorChanged, this, &GameView::followAlerts);
    connect(m_host, &OverlayHost::sheetClosed, this, [this] {
        // The host closed the sheet on its own: the panel follows, except for the paste
        // panel, which only its own controls may close.
        if (m_replacingSheet)
            return;
        m_content = nullptr;
        if (m_services.game->panel() != Panel::paste)
            m_services.game->closePanel();
        else
            followPanel();
    });

    static_cast<SkyScreen*>(m_screen)->setMood(rawValue(game.currentDesk().mood), false);
    followBusy();
    if (game.viewing())
        followViewing();
    followPanel();
    followAlerts();
    arrange();
}

GameView::~GameView()
{
    // The sheet's page and the alerts may still call into the workbench while the host
    // goes; nothing of this screen should answer them then.
    disconnect(m_services.game, nullptr, this, nullptr);
}

Inspection* GameView::inspection() const { return m_inspection ? m_inspection.data() : m_leavingInspection.data(); }

PanelContent* GameView::panelContent() const { return m_content; }

void GameView::setSceneActive(bool active)
{
    if (active == m_sceneActive)
        return;
    m_sceneActive = active;
    if (InteractiveDesk* desk = m_stage->desk())
        desk->setActive(active);
    emit sceneActiveChanged(active);
}

// The screen obeys the frame clock's reduce-motion switch and copies it into the
// workbench, whose own animations follow that copy.
void GameView::syncReduceMotion()
{
    const bool reduced = m_services.frames->reducesMotion();
    static_cast<LiftLayer*>(m_liftLayer)->reduceMotion = reduced;
    m_services.game->setReduceMotion(reduced);
}

void GameView::retrySave() { m_services.game->save(); }

void GameView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void GameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The workbench follows the desktop's setting from the moment the screen is first shown.
    if (!event->spontaneous())
        syncReduceMotion();
    followAlerts();
}

void GameView::arrange()
{
    const QRect bounds = rect();
    m_host->setGeometry(bounds);
    m_screen->setGeometry(bounds);
    const Layout metrics = layout();
    const int width = bounds.width();
    const double header = metrics.headerHeight();
    const double stage = metrics.stageHeight();
    const double drawer = metrics.drawerHeight();
    // The bands may overflow a very short screen (the stage never gets shorter than its floor).
    const int bandsHeight = std::max(bounds.height(), static_cast<int>(std::ceil(header + stage + drawer)));
    m_bands->setGeometry(0, 0, width, bandsHeight);
    static_cast<Bands*>(m_bands)->setDrawerTop(header + stage);
    m_header->setGeometry(QRectF(0, 0, width, header).toRect());
    m_stage->setGeometry(QRectF(0, header, width, stage).toRect());
    m_drawer->setGeometry(QRectF(0, header + stage, width, drawer).toRect());
    m_header->setLayoutMetrics(metrics);
    m_stage->setLayoutMetrics(metrics);
    m_drawer->setLayoutMetrics(metrics);
    m_cardDrag->setLayoutMetrics(metrics);
    m_cardDrag->setStageFrame(metrics.stageFrame());

    for (Inspection* inspection : {m_inspection.data(), m_leavingInspection.data()})
        if (inspection)
            inspection->setGeometry(bounds);
    m_liftLayer->setGeometry(bounds);
    m_celebration->setGeometry(bounds);

    // The notice sits at the top, centred, at the size it asks for.
    QSize notice = m_notice->sizeHint();
    if (!notice.isValid())
        notice = QSize(0, 0);
    notice.setWidth(std::min(notice.width(), width));
    m_notice->setGeometry((width - notice.width()) / 2, 0, notice.width(), notice.height());

    m_bands->lower();
    m_liftLayer->raise();
    m_celebration->raise();
    m_notice->raise();

    if (m_content)
        m_host->setSheetSize(PanelContent::sheetSize(QSizeF(bounds.size())));
}

void GameView::followBusy()
{
    // The install and power-on animations must not be interrupted; nothing is greyed.
    m_bands->setAttribute(Qt::WA_TransparentForMouseEvents, m_services.game->busy());
}

void GameView::followMood()
{
    static_cast<SkyScreen*>(m_screen)->setMood(rawValue(m_services.game->currentDesk().mood), !m_services.frames->reducesMotion());
}

void GameView::followViewing()
{
    const bool viewing = m_services.game->viewing();
    if (viewing && !m_inspection) {
        // Every visit to the close-up starts with the inspection's own initial state.
        if (m_leavingInspection)
            m_leavingInspection->deleteLater();
        m_inspection = new Inspection(m_services, m_screen);
        m_inspection->setGeometry(rect());
        m_inspection->stackUnder(m_liftLayer);
        m_inspection->show();
    } else if (!viewing && m_inspection) {
        m_leavingInspection = m_inspection;
        m_inspection = nullptr;
        m_leavingInspection->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_bands->setVisible(true);
    m_bands->setAttribute(Qt::WA_TransparentForMouseEvents, viewing || m_services.game->busy());
    const Clock::Instant now = m_services.clock->instant();
    m_swap->progress.setTarget(viewing ? 1 : 0, now,
                            m_services.frames->reducesMotion() ? Transition::none() : Transition::easeInOut(kSwapSeconds));
    const auto frame = [this] {
        const Clock::Instant at = m_services.clock->instant();
        const double shown = std::clamp(m_swap->progress.value(at), 0.0, 1.0);
        if (m_swap->progress.isSettled(at)) {
            finishSwap();
            return false;
        }
        setOpacity(m_bands, 1 - shown);
        setOpacity(inspection(), shown);
        m_stage->backdropChanged();
        return true;
    };
    if (frame())
        m_swap->motion.run(frame);
    else
        m_swap->motion.stop();
}

void GameView::finishSwap()
{
    const bool viewing = m_services.game->viewing();
    setOpacity(m_bands, std::nullopt);
    m_stage->backdropChanged();
    if (m_inspection)
        setOpacity(m_inspection, std::nullopt);
    if (m_leavingInspection) {
        m_leavingInspection->hide();
        m_leavingInspection->deleteLater();
        m_leavingInspection = nullptr;
    }
    m_bands->setVisible(!viewing);
    m_bands->setAttribute(Qt::WA_TransparentForMouseEvents, viewing || m_services.game->busy());
}

void GameView::followPanel()
{
    const std::optional<Panel> panel = m_services.game->panel();
    if (m_content && (!panel || m_content->panel() != *panel)) {
        m_replacingSheet = true;
        m_host->closeSheet();
        m_replacingSheet = false;
        m_content = nullptr;
    }
    if (!panel || m_content)
        return;
    // A new content for every opening and every switch, so the page starts afresh.
    auto* content = new PanelContent(m_services, *panel, m_host);
    m_replacingSheet = true;
    m_host->setSheet(content, PanelContent::sheetSize(QSizeF(size())), content->title());
    m_replacingSheet = false;
    m_content = content;
    content->setFocus(Qt::OtherFocusReason);
}

void GameView::followAlerts()
{
    Workbench& game = *m_services.game;
    // An alert whose flag was cleared elsewhere goes too; its cancel button changes nothing more.
    if (m_loadAlert && !game.readError())
        std::exchange(m_loadAlert, nullptr)->pressCancel();
    if (m_saveAlert && !game.writeError())
        std::exchange(m_saveAlert, nullptr)->pressCancel();

    if (game.readError() && !m_loadAlert) {
        AlertSpec spec;
        spec.title = localized("책상을 불러오지 못했어요");
        spec.message = localized("기존 파일은 그대로 두었어요. 앱을 다시 열기 전까지 새로 바꾼 내용은 저장되지 않아요.");
        spec.buttons.push_back(
            AlertButton{localized("확인"), AlertButton::Role::cancel, [this] { m_services.game->clearReadError(); }, false});
        m_loadAlert = m_host->showAlert(std::move(spec));
        m_loadAlert->setObjectName(QStringLiteral("loadAlert"));
        connect(m_loadAlert, &Alert::finished, this, [this] { m_loadAlert = nullptr; });
    }
    // The save alert waits until the load alert is answered.
    if (game.writeError() && !m_saveAlert && !m_loadAlert) {
        AlertSpec spec;
        spec.title = localized("책상을 저장하지 못했어요");
        spec.message = localized("저장 공간을 확인해 주세요.");
        spec.buttons.push_back(AlertButton{localized("다시 시도"), AlertButton::Role::normal,
                                           [this] {
                                               m_services.game->clearWriteError();
                                               retrySave();
                                           },
                                           false});
        spec.buttons.push_back(
            AlertButton{localized("닫기"), AlertButton::Role::cancel, [this] { m_services.game->clearWriteError(); }, false});
        m_saveAlert = m_host->showAlert(std::move(spec));
        m_saveAlert->setObjectName(QStringLiteral("saveAlert"));
        connect(m_saveAlert, &Alert::finished, this, [this] { m_saveAlert = nullptr; });
    }
}
