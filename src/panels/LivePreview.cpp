/*
 * Paints a monitor scene in a bezel and repaints it from a frame subscription while it moves. A
 * new scene, showing, hiding and a change of reduced motion all lead to follow, which compares
 * isMoving with the subscription and starts or stops it. A tick only asks for a repaint;
 * paintEvent takes the date from the frame clock itself. heightForWidth and paintEvent derive the
 * height from the same width cap, bezel and aspect, so they must change together.
 */
#include "panels/LivePreview.h"

#include "kit/RoundedShape.h"
#include "scene/Blur.h"
#include "scene/DeskTimeline.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ScreenPreview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LivePreview::LivePreview(FrameClock& frames, QWidget* parent) : QWidget(parent), m_frames(frames), m_subscription(frames)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(static_cast<int>(kMaxWidth));
    connect(&frames, &FrameClock::reducesMotionChanged, this, [this] {
        follow();
        update();
    });
}

void LivePreview::setScene(std::optional<MonitorScene> scene)
{
    if (scene == m_scene)
        return;
    m_scene = scene;
    follow();
    update();
}

bool LivePreview::isMoving() const
{
    const QWidget* top = window();
    const bool windowActive = isVisible() && top && !top->isMinimized();
    return m_scene && ScreenPreview(*m_scene, true).isMoving(m_frames.reducesMotion(), windowActive);
}

void LivePreview::follow()
{
    const bool moving = isMoving();
    if (moving && !m_subscription.isRunning())
        m_subscription.start(DeskTimeline{DeskTimeline::kMonitorRate, std::nullopt}, [this](Date) { update(); });
    else if (!moving)
        m_subscription.stop();
}

int LivePreview::heightForWidth(int width) const
{
    // A width of 280 or more leaves a picture 270 wide; the height then adds 10 for the two bezels
    // and 7 for the shadow's drop and radius.
    const double picture = std::min<double>(width, kMaxWidth) - 2 * kBezel;
    return static_cast<int>(std::ceil(picture / ScreenPreview::kAspect + 2 * kBezel + kShadowDrop + kShadowRadius));
}

QSize LivePreview::sizeHint() const
{
    return {static_cast<int>(kMaxWidth), heightForWidth(static_cast<int>(kMaxWidth))};
}

void LivePreview::paintEvent(QPaintEvent*)
{
    if (!m_scene)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::min<double>(this->width(), kMaxWidth);
    const double height = (width - 2 * kBezel) / ScreenPreview::kAspect + 2 * kBezel;
    const QRectF bezel((this->width() - width) / 2, 0, width, height);

    // The bezel's shadow, blurred from its own shape.
    const double ratio = devicePixelRatioF();
    // The shadow is built in device pixels, so its sizes are multiplied by the ratio; the margin
    // leaves the blur room to spread beyond the shape.
    const int margin = Blur::reach(kShadowRadius * ratio);
    QImage shadow((bezel.size() * ratio).toSize() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur works on the image it draws to.
        QPainter shape(&shadow);
        shape.setRenderHint(QPainter::Antialiasing);
        QColor color = Palette::ink;
        color.setAlphaF(static_cast<float>(kShadowOpacity));
        shape.fillPath(RoundedShape::rect(QRectF(QPointF(margin, margin), bezel.size() * ratio), kBezelRadius * ratio), color);
    }
    Blur::apply(shadow, kShadowRadius * ratio);
    shadow.setDevicePixelRatio(ratio);
    // The margin is in device pixels and is divided back to logical ones, which puts the shape
    // under the bezel, 4 lower.
    painter.drawImage(bezel.topLeft() + QPointF(-margin / ratio, kShadowDrop - margin / ratio), shadow);

    painter.fillPath(RoundedShape::rect(bezel, kBezelRadius), Palette::ink);
    const QRectF picture = bezel.adjusted(kBezel, kBezel, -kBezel, -kBezel);
    painter.setClipPath(RoundedShape::rect(picture, kPictureRadius));
    const QWidget* top = window();
    ScreenPreview(*m_scene, true).paint(painter, picture, m_frames.now(), m_frames.reducesMotion(), top && !top->isMinimized());
}

void LivePreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void LivePreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    follow();
}
