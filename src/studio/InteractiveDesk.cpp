#include "studio/InteractiveDesk.h"

#include "desk/Clock.h"
#include "desk/Localized.h"
#include "desk/MonitorScene.h"
#include "desk/RandomSource.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/RectClips.h"
#include "scene/ResourceNames.h"
#include "scene/KeptCanvas.h"
#include "scene/UnsplitDrawing.h"
#include "studio/HotSpot.h"
#include "studio/KeyboardPad.h"
#include "workbench/ClockReading.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr std::array<Decor, 10> kWallOrder{Decor::paper, Decor::drapes,  Decor::sill,  Decor::memo,  Decor::shelf,
                                           Decor::library, Decor::frame, Decor::clock, Decor::ivy,   Decor::garland};
constexpr std::array<Decor, 4> kSmallDeskObjects{Decor::speaker, Decor::books, Decor::plant, Decor::mouse};

QString identifier(Decor slot)
{
    return QStringLiteral("placed-") + rawValue(slot);
}

bool placed(const Desk& desk, Decor slot)
{
    return desk.choice(slot).has_value();
}

// An area centred on an anchor, a share of its size but no smaller than the minimum.
QRectF anchoredArea(const Anchor& anchor, double widthShare, double heightShare, double minimum)
{
    const double width = std::max(anchor.width * widthShare, minimum);
    const double height = std::max(anchor.height * heightShare, minimum);
    return {anchor.x - width / 2, anchor.y - height / 2, width, height};
}

std::optional<QRectF> fixedWallArea(Decor slot)
{
    switch (slot) {
    case Decor::drapes: return InteractiveDesk::kDrapesArea.fractions();
    case Decor::garland: return InteractiveDesk::kGarlandArea.fractions();
    case Decor::shelf: return InteractiveDesk::kShelfArea.fractions();
    case Decor::ivy: return InteractiveDesk::kIvyArea.fractions();
    case Decor::paper: return InteractiveDesk::kPaperArea.fractions();
    default: return std::nullopt;
    }
}

bool isKind(const std::optional<Reaction>& reaction, Reaction::Kind kind)
{
    return reaction && reaction->kind == kind;
}

// Whether the region holds every pixel of the rectangle. A region keeps its rectangles in
// bands from the top and, within a band, from the left, apart from one another, so one
// rectangle of each band the rectangle meets must span it, and the bands must follow on.
bool covers(const QRegion& region, const QRect& rect)
{
    const QRect* end = region.end();
    const QRect* band = std::lower_bound(region.begin(), end, rect.top(),
                                         [](const QRect& piece, int top) { return piece.bottom() < top; });
    int next = rect.top();
    while (band != end && next <= rect.bottom()) {
        if (band->top() > next)
            return false;
        const int top = band->top();
        const int bottom = band->bottom();
        bool spanned = false;
        for (; band != end && band->top() == top; ++band)
            spanned = spanned || (band->left() <= rect.left() && band->right() >= rect.right());
        if (!spanned)
            return false;
        next = bottom + 1;
    }
    return next > rect.bottom();
}

} // namespace

InteractiveDesk::InteractiveDesk(Services services, QWidget* parent)
    : QWidget(parent), m_services(services), m_game(*services.game), m_scene(*services.art)
{
    Q_ASSERT(services.game && services.clock && services.frames && services.art);
    if (!m_services.anchors)
        m_services.anchors = &m_services.art->anchors();
    setObjectName(QStringLiteral("interactiveDesk"));
    setAccessibleName(localized("책상"));
    setMinimumSize(200, 180);
    setFocusPolicy(Qt::NoFocus);
    // The art is read on other threads while the rest of the window is made and mapped, so
    // that the first frame finds it decoded.
    m_services.art->sprites().prefetch(ResourceNames::shown(m_game.currentDesk()));

    // Made back to front: a later sibling lies in front and takes the tap where areas overlap.
    m_window = makeSpot(nullptr);
    connect(m_window, &QAbstractButton::clicked, this, &InteractiveDesk::tapWindow);
    for (const Decor slot : kWallOrder) {
        HotSpot* spot = makeSpot(identifier(slot).toLatin1().constData());
        const auto index = m_wall.size();
        m_wall.push_back({slot, spot, false});
        connect(spot, &QAbstractButton::clicked, this, [this, index] {
            const WallSpot& wall = m_wall[index];
            tapDecor(wall.slot, wall.decorating);
        });
        if (slot == Decor::ivy) {
            m_ivyRight = makeSpot("placed-ivy-right");
            connect(m_ivyRight, &QAbstractButton::clicked, this, [this, index] {
                const WallSpot& wall = m_wall[index];
                tapDecor(wall.slot, wall.decorating);
            });
        }
    }
    m_screen = makeSpot("placed-screen");
    connect(m_screen, &QAbstractButton::clicked, this, &InteractiveDesk::openScreen);
    m_mat = makeSpot("placed-mat");
    connect(m_mat, &QAbstractButton::clicked, this, &InteractiveDesk::tapMat);
    for (const Decor slot : kSmallDeskObjects) {
        HotSpot* spot = makeSpot(identifier(slot).toLatin1().constData());
        m_deskObjects.emplace_back(slot, spot);
        connect(spot, &QAbstractButton::clicked, this, [this, slot] { touchDecor(slot); });
    }
    m_pet = makeSpot("placed-pet");
    connect(m_pet, &QAbstractButton::clicked, this, &InteractiveDesk::petFriend);
    m_mug = makeSpot("placed-mug");
    connect(m_mug, &QAbstractButton::clicked, this, &InteractiveDesk::touchMug);
    m_tower = makeSpot("tower");
    connect(m_tower, &QAbstractButton::clicked, this, &InteractiveDesk::tapTower);

    m_keyboard = new KeyboardPad(this);
    m_keyboard->setObjectName(QStringLiteral("keyboard"));
    m_keyboard->setAccessibleName(localized("키보드 연주"));
    m_keyboard->hide();
    connect(m_keyboard, &KeyboardPad::touched, this,
            [this](QPointF point) { playKeyboard(point, drawingRect().width()); });
    connect(m_keyboard, &KeyboardPad::lifted, this, &InteractiveDesk::releaseKeyboard);
    connect(m_keyboard, &QAbstractButton::clicked, this, &InteractiveDesk::playRandomNote);

    m_timer = makeSpot("placed-timer");
    connect(m_timer, &QAbstractButton::clicked, this, &InteractiveDesk::openTimer);

    const auto changed = [this] { rebuild(m_game.transition()); };
    for (auto signal : {&Workbench::shelfChanged, &Workbench::panelChanged, &Workbench::seatingChanged,
                        &Workbench::reduceMotionChanged, &Workbench::liftedChanged, &Workbench::tabChanged,
                        &Workbench::partChanged, &Workbench::decorChanged, &Workbench::viewingChanged,
                        &Workbench::busyChanged})
        connect(&m_game, signal, this, changed);
    connect(&m_game, &Workbench::reactionChanged, this, [this] {
        // The pet's jump follows its own spring when the friend reaction begins or ends.
        const bool friendNow = isKind(m_game.reaction(), Reaction::Kind::friendPet);
        const bool friendChanged = friendNow != m_friend;
        m_friend = friendNow;
        rebuild(friendChanged && !m_game.reduceMotion() ? kPetting : m_game.transition());
    });
    connect(&m_game, &Workbench::triggerChanged, this, [this] {
        m_popStart = m_services.frames->now();
        schedule();
        update();
    });
    // A new reading changes only the clocks' faces.
    connect(&m_game.reading(), &ClockReading::dateChanged, this, [this] {
        refreshScene(Transition::none());
        update(m_scene.faceRegion(QRectF(rect()), m_services.clock->instant()));
    });

    m_friend = isKind(m_game.reaction(), Reaction::Kind::friendPet);
    m_releaseSources.setSingleShot(true);
    m_releaseSources.setInterval(kReleaseSourcesMilliseconds);
    connect(&m_releaseSources, &QTimer::timeout, this, [this] { m_services.art->sprites().clear(); });
    rebuild();
}

HotSpot* InteractiveDesk::makeSpot(const char* name)
{
    auto* spot = new HotSpot(this);
    if (name)
        spot->setObjectName(QString::fromLatin1(name));
    spot->hide();
    return spot;
}

// ---- geometry --------------------------------------------------------------------------

QRectF InteractiveDesk::drawingRect() const
{
    return DeskScene::sceneRect(QRectF(rect()));
}

std::optional<Anchor> InteractiveDesk::anchor(Decor slot) const
{
    const Desk desk = m_game.currentDesk();
    const auto variant = desk.choice(slot);
    if (!variant)
        return std::nullopt;
    const auto found = m_services.anchors->constFind(ResourceNames::decor(slot, desk.mood, static_cast<int>(*variant)));
    if (found == m_services.anchors->constEnd())
        return std::nullopt;
    return *found;
}

int InteractiveDesk::note(double padX, double width)
{
    // A drawing of no width still divides by one.
    const double keys = padX * kKeyCount / std::max(width * kKeyboardArea.width, 1.0);
    const double truncated = std::trunc(keys);
    if (!(truncated > 0))
        return 0;
    return static_cast<int>(std::min<double>(truncated, kKeyCount - 1));
}

std::optional<InteractiveDesk::PopPlacement> InteractiveDesk::popPlacement(const Reaction& reaction) const
{
    switch (reaction.kind) {
    case Reaction::Kind::music:
        return PopPlacement{Glyph::Kind::star, QPointF(kNoteBurstX + kNoteBurstStep * reaction.note, kNoteBurstY)};
    case Reaction::Kind::placed:
    case Reaction::Kind::touch: {
        const std::optional<Anchor> found = anchor(reaction.slot);
        if (!found)
            return std::nullopt;
        const Glyph::Kind glyph = reaction.slot == Decor::pet ? Glyph::Kind::heart : Glyph::Kind::star;
        return PopPlacement{glyph, QPointF(found->x, found->y - kDecorBurstRise * found->height)};
    }
    case Reaction::Kind::friendPet: return PopPlacement{Glyph::Kind::heart, kFriendBurst};
    case Reaction::Kind::screen: return PopPlacement{Glyph::Kind::heart, kScreenBurst};
    case Reaction::Kind::snap:
    case Reaction::Kind::coffee:
    case Reaction::Kind::fan:
    case Reaction::Kind::celebrate: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Pop> InteractiveDesk::pop() const
{
    const std::optional<Reaction> reaction = m_game.reaction();
    if (!reaction || !m_popStart)
        return std::nullopt;
    const std::optional<PopPlacement> placement = popPlacement(*reaction);
    if (!placement)
        return std::nullopt;
    return Pop(placement->glyph, *m_popStart, m_game.reduceMotion());
}

// ---- the drawing -----------------------------------------------------------------------

bool InteractiveDesk::isSceneActive() const
{
    const QWidget* top = window();
    return m_active && isVisible() && top && !top->isMinimized();
}

void InteractiveDesk::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    rebuild();
}

DeskSceneState InteractiveDesk::sceneState() const
{
    const std::optional<Reaction> reaction = m_game.reaction();
    const bool reduce = m_game.reduceMotion();
    DeskSceneState state;
    state.desk = m_game.currentDesk();
    state.installed = m_game.seating();
    state.spinning = isKind(reaction, Reaction::Kind::fan) || isKind(reaction, Reaction::Kind::celebrate);
    state.petting = isKind(reaction, Reaction::Kind::friendPet) && !reduce;
    state.typing = m_keyboardPressed && !reduce;
    state.hot = isKind(reaction, Reaction::Kind::coffee);
    if (isKind(reaction, Reaction::Kind::touch))
        state.touching = reaction->slot;
    state.dropping = m_game.lifted().has_value() && m_game.tab() == WorkTab::build && m_game.part() == Part::chassis;
    state.reading = m_game.reading().date();
    return state;
}

QRegion InteractiveDesk::opaqueRegion() const
{
    return m_scene.opaqueRegion(QRectF(rect()), devicePixelRatioF());
}

FrameContext InteractiveDesk::frameContext() const
{
    const bool animated = isSceneActive() && !m_game.panel().has_value();
    return FrameContext{m_services.frames->now(), animated ? Animated::Yes : Animated::No, m_game.reduceMotion(),
                        std::nullopt};
}

void InteractiveDesk::refreshScene(const Transition& transition)
{
    m_scene.update(sceneState(), frameContext(), m_services.clock->instant(), transition);
}

void InteractiveDesk::schedule()
{
    std::optional<double> rate;
    if (isVisible()) {
        const FrameContext frame = frameContext();
        if (const auto timeline = m_scene.timeline(frame, m_services.clock->instant()))
            rate = timeline->rate();
        const std::optional<Pop> burst = pop();
        if (burst && !burst->reduce() && !burst->isFinished(frame.now))
            rate = std::max(rate.value_or(0.0), Pop::kFrameRate);
    }
    if (rate == m_subscribedRate)
        return;
    // A new subscription's first frame redraws every animated layer.
    m_frameDate.reset();
    m_subscribedRate = rate;
    if (!rate) {
        m_subscription.stop();
        return;
    }
    m_subscription.start(DeskTimeline{*rate, std::nullopt}, [this](Date) {
        redrawFrame();
        schedule();
    });
}

void InteractiveDesk::redrawFrame()
{
    const FrameContext frame = frameContext();
    const std::optional<Date> since = m_frameDate;
    m_frameDate = frame.now;
    // A burst may rise anywhere; between changes only the layers whose own frame changed
    // since the last one are drawn again.
    if (pop())
        update();
    else
        update(m_scene.animatedRegion(QRectF(rect()), frame, m_services.clock->instant(), since));
}

namespace {

// The device pixels of the largest step drawn on the GUI thread. The studio's steps at its
// own size take in up to some 70 000; twice the size, four times as many, whose fills Qt
// hands to its pool whatever the clip.
constexpr double kMostPixelsDrawnHere = 100'000;

} // namespace

void InteractiveDesk::paintEvent(QPaintEvent* event)
{
    const QRectF drawing = drawingRect();
    FrameContext frame = frameContext();
    // The canvas keeps the animated layers of the last frame asked for wherever this
    // paint does not reach, so the painted parts show them at that frame too.
    if (m_frameDate)
        frame.now = *m_frameDate;
    const auto at = m_services.clock->instant();
    std::optional<Pop> burst = pop();
    std::optional<QPointF> burstCentre;
    if (burst) {
        if (const auto placement = popPlacement(*m_game.reaction()))
            burstCentre = QPointF(drawing.left() + placement->centre.x() * drawing.width(),
                                  drawing.top() + placement->centre.y() * drawing.height());
    }
    // The desk is drawn into a canvas of its own, only where the frame changed, and the
    // canvas is then shown.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    QRegion dirty = event->region();
    bool whole = false;
    if (m_canvas.size() != pixels || m_canvas.devicePixelRatio() != ratio) {
        m_canvas = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_canvas.setDevicePixelRatio(ratio);
        dirty = QRegion(rect());
        whole = true;
    }
    if (m_canvas.isNull())
        return;
    const auto paintDesk = [&](QPainter& canvas) {
        m_scene.paint(canvas, QRectF(rect()), frame, at);
        if (burst && burstCentre)
            burst->paint(canvas, *burstCentre, frame.now);
    };
    // A step of the settled desk redraws its animated layers over the kept images of the
    // others. Drawn here under one rectangle of clip at a time, Qt hands next to none of
    // it to its thread pool, and that costs less than waking a pool thread and waiting for
    // it. The changed rectangles lying close together are redrawn as one: every layer
    // reaching a rectangle is drawn again for it, and the canvas around the changes holds
    // this very frame, so redrawing a little more gives the same pixels. A new canvas, a
    // burst and a desk under way to a change draw large and make their layers' images
    // anew, which Qt would split, so they are drawn on a pool thread; so is a step over
    // many device pixels, as at twice the size, whose fills Qt splits however clipped.
    const std::vector<QRect> joined = whole || burst || m_scene.isMoving(at) ? std::vector<QRect>() : joinedRects(dirty);
    qint64 joinedPixels = 0;
    for (const QRect& rect : joined)
        joinedPixels += qint64(rect.width()) * rect.height();
    if (joined.empty() || joinedPixels * ratio * ratio > kMostPixelsDrawnHere)
        drawUnsplit([&] { redrawKept(m_canvas, dirty, paintDesk); });
    else
        redrawKeptInRects(m_canvas, joined, paintDesk);
    QPainter painter(this);
    if (!m_composing) {
        drawInRects(painter, dirty, [&] { painter.drawImage(QPointF(0, 0), m_canvas); });
    } else {
        // Under the room's opaque drawing the canvas's pixels are opaque, and read as such
        // they are copied where they would be blended, to the same pixels; elsewhere the
        // canvas is blended over what lies beneath.
        const QImage& beneath = beneathImage(ratio);
        const QRegion opaque = m_scene.opaqueRegion(QRectF(rect()), ratio);
        QImage opaqueCanvas(m_canvas.constBits(), m_canvas.width(), m_canvas.height(), m_canvas.bytesPerLine(),
                            QImage::Format_RGB32);
        opaqueCanvas.setDevicePixelRatio(ratio);
        for (const QRect& rect : dirty) {
            // One rectangle of clip at a time lets Qt draw the images straight onto the device.
            painter.setClipRect(rect);
            if (covers(opaque, rect)) {
                painter.drawImage(QPointF(0, 0), opaqueCanvas);
            } else {
                painter.drawImage(QPointF(0, 0), beneath);
                painter.drawImage(QPointF(0, 0), m_canvas);
            }
        }
    }
    // The art is kept made at the sizes on screen; its decoded sources go a little later.
    if (!m_releaseSources.isActive() && m_services.art->sprites().totalCost() > 0)
        m_releaseSources.start();
}

// ---- hot spots -------------------------------------------------------------------------

void InteractiveDesk::showSpot(HotSpot* spot, const QRectF& fractions, const QString& text, bool tooltip)
{
    spot->setFractions(fractions);
    spot->setText(text, tooltip);
    spot->show();
}

void InteractiveDesk::rebuild(const Transition& transition)
{
    const Desk desk = m_game.currentDesk();
    const WorkTab tab = m_game.tab();
    const bool choosing = tab == WorkTab::wall && !m_game.decor().has_value();
    const bool decorating = choosing && !m_game.viewing();

    showSpot(m_window, kWindowArea.fractions(), localized("창밖 시간 바꾸기"));

    for (WallSpot& wall : m_wall) {
        const std::optional<Anchor> found = anchor(wall.slot);
        const bool present = found && (wall.slot != Decor::paper || choosing);
        HotSpot* second = wall.slot == Decor::ivy ? m_ivyRight : nullptr;
        if (!present) {
            wall.spot->hide();
            if (second)
                second->hide();
            continue;
        }
        wall.decorating = decorating;
        QString text;
        if (wall.slot == Decor::clock)
            text = localized("포모도로");
        else if (wall.slot == Decor::memo)
            text = localized("메모 쓰기");
        else
            text = decorating ? localized("%1$@ 바꾸기", title(wall.slot)) : localized("%1$@ 만지기", title(wall.slot));
        const QRectF area = fixedWallArea(wall.slot).value_or(
            anchoredArea(*found, kWallAnchorWidth, kWallAnchorHeight, kWallMinimum));
        showSpot(wall.spot, area, text);
        if (second)
            showSpot(second, kIvyRightArea.fractions(), text);
    }

    if (placed(desk, Decor::screen)) {
        showSpot(m_screen, kScreenArea.fractions(), localized("모니터 화면 선택"));
        const std::optional<MonitorScene> shown = desk.shownScene();
        m_screen->setAccessibleValue(shown ? title(*shown) : localized("꺼짐"));
    } else {
        m_screen->hide();
    }
    const auto fixed = [&desk, this](HotSpot* spot, Decor slot, const Area& area, const char* text) {
        if (placed(desk, slot))
            showSpot(spot, area.fractions(), localized(text));
        else
            spot->hide();
    };
    fixed(m_mat, Decor::mat, kMatArea, "매트 두드리기");
    for (const auto& [slot, spot] : m_deskObjects) {
        const std::optional<Anchor> found = anchor(slot);
        if (found)
            showSpot(spot, anchoredArea(*found, kDeskAnchorWidth, kDeskAnchorHeight, kDeskMinimum),
                     localized("%1$@ 만지기", title(slot)));
        else
            spot->hide();
    }
    fixed(m_pet, Decor::pet, kPetArea, "친구 쓰다듬기");
    fixed(m_mug, Decor::mug, kMugArea, "찻잔 만지기");

    if (desk.installedOption(Part::chassis)) {
        const bool spins = m_game.viewing() || tab != WorkTab::build;
        showSpot(m_tower, kTowerArea.fractions(), spins ? localized("팬 돌리기") : localized("본체 확대"));
    } else {
        m_tower->hide();
    }

    if (placed(desk, Decor::keys)) {
        m_keyboard->show();
    } else if (m_keyboard->isVisibleTo(this)) {
        m_keyboard->hide();
        releaseKeyboard();
    }
    fixed(m_timer, Decor::timer, kTimerArea, "탁상 타이머 열기");

    layoutSpots();
    refreshScene(transition);
    schedule();
    update();
}

void InteractiveDesk::layoutSpots()
{
    const QRectF drawing = drawingRect();
    const auto place = [&drawing](const QRectF& fractions) {
        return QRectF(drawing.left() + fractions.left() * drawing.width(),
                      drawing.top() + fractions.top() * drawing.height(), fractions.width() * drawing.width(),
                      fractions.height() * drawing.height());
    };
    for (HotSpot* spot : findChildren<HotSpot*>(Qt::FindDirectChildrenOnly)) {
        if (spot->isVisibleTo(this))
            spot->setGeometry(place(spot->fractions()).toAlignedRect());
    }
    const QRectF pad = place(kKeyboardArea.fractions());
    m_keyboard->place(pad.center(), pad.size());
}

void InteractiveDesk::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSpots();
}

void InteractiveDesk::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Qt may move an opaque widget by copying its pixels, and with them what lay beneath it
    // at its old place.
    if (m_composing)
        beneathChanged();
}

// ---- what lies beneath -----------------------------------------------------------------

void InteractiveDesk::setBeneath(Beneath beneath)
{
    m_beneath = std::move(beneath);
    beneathChanged();
}

void InteractiveDesk::allowComposing(bool allowed)
{
    if (allowed == m_composingAllowed)
        return;
    m_composingAllowed = allowed;
    beneathChanged();
}

void InteractiveDesk::beneathChanged()
{
    m_beneathImage = QImage();
    followComposing();
    update();
}

void InteractiveDesk::followComposing()
{
    bool composing = m_beneath && m_composingAllowed;
    for (const QWidget* widget = this; composing && widget; widget = widget->parentWidget()) {
        if (widget->graphicsEffect())
            composing = false;
        if (widget->isWindow())
            break;
    }
    if (composing == m_composing)
        return;
    m_composing = composing;
    // Qt paints nothing beneath an opaque widget: while the desk shows what lies beneath
    // itself, the widgets there are left out of its frames.
    setAttribute(Qt::WA_OpaquePaintEvent, composing);
}

const QImage& InteractiveDesk::beneathImage(double ratio)
{
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QWidget* top = window();
    const QPoint place = mapTo(top, QPoint());
    if (!m_beneathImage.isNull() && m_beneathImage.size() == pixels && m_beneathImage.devicePixelRatio() == ratio
        && m_beneathPlace == place && m_beneathWindow == top->size())
        return m_beneathImage;
    m_beneathPlace = place;
    m_beneathWindow = top->size();
    m_beneathImage = QImage();
    if (pixels.isEmpty())
        return m_beneathImage;
    // What lies beneath is opaque, as the window's own pixels are; whatever it leaves
    // undrawn lies under the room's opaque drawing.
    m_beneathImage = QImage(pixels, QImage::Format_RGB32);
    m_beneathImage.setDevicePixelRatio(ratio);
    m_beneathImage.fill(Qt::black);
    QPainter painter(&m_beneathImage);
    m_beneath(painter);
    return m_beneathImage;
}

void InteractiveDesk::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    rebuild();
}

void InteractiveDesk::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    releaseKeyboard();
    schedule();
    // Nothing of the desk is on screen: its images are made again when it shows.
    m_scene.releaseImages();
    m_canvas = QImage();
    m_beneathImage = QImage();
    m_services.art->renders().clear();
}

void InteractiveDesk::watchWindow()
{
    QWidget* top = window();
    if (top == m_watchedWindow || top == this)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    top->installEventFilter(this);
}

bool InteractiveDesk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        rebuild();
    return QWidget::eventFilter(watched, event);
}

// ---- actions ---------------------------------------------------------------------------

void InteractiveDesk::tapWindow()
{
    if (m_game.busy())
        return;
    m_game.feedback().play(Cue::cup, 1);
    m_game.cycleMood();
}

void InteractiveDesk::tapTower()
{
    if (m_game.viewing() || m_game.tab() != WorkTab::build) {
        m_game.react(Reaction::fan());
        return;
    }
    m_game.setCloseUp(true);
    m_game.feedback().play(Cue::select, 1);
}

void InteractiveDesk::openScreen()
{
    m_game.openPanel(Decor::screen);
}

void InteractiveDesk::openTimer()
{
    m_game.openPanel(Decor::timer);
}

void InteractiveDesk::touchMug()
{
    m_game.react(Reaction::coffee());
}

void InteractiveDesk::petFriend()
{
    m_game.react(Reaction::friendPet());
}

void InteractiveDesk::tapMat()
{
    m_game.react(Reaction::touch(Decor::mat));
}

void InteractiveDesk::touchDecor(Decor slot)
{
    m_game.react(Reaction::touch(slot));
}

void InteractiveDesk::tapDecor(Decor slot, bool decorating)
{
    switch (slot) {
    case Decor::screen:
    case Decor::timer:
    case Decor::clock:
    case Decor::memo: m_game.openPanel(slot); return;
    default: break;
    }
    if (decorating) {
        m_game.chooseDecorSlot(slot);
        return;
    }
    m_game.react(Reaction::touch(slot));
}

void InteractiveDesk::playKeyboard(QPointF padPoint, double width)
{
    const int key = note(padPoint.x(), width);
    if (m_lastNote == key)
        return;
    m_keyboardPressed = true;
    m_lastNote = key;
    m_game.react(Reaction::music(key));
    refreshScene(Transition::none());
    update();
}

void InteractiveDesk::releaseKeyboard()
{
    const bool wasPressed = m_keyboardPressed;
    m_lastNote.reset();
    m_keyboardPressed = false;
    if (wasPressed) {
        refreshScene(Transition::none());
        update();
    }
}

void InteractiveDesk::playRandomNote()
{
    const int key = m_services.random ? static_cast<int>(m_services.random->uniform(kKeyCount)) : 0;
    m_game.react(Reaction::music(key), kRandomNoteMilliseconds);
}
