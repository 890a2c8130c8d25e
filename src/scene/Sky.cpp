/*
 * Paints a vertical gradient, a central glow and plus-shaped stars, and keeps the result as an
 * image for later paints. paint reuses the cache while its size and pixel ratio still match;
 * otherwise it takes a matching image that prepare began on another thread, or calls make itself,
 * and falls back to paintDirect when the image comes out null. Everything the worker runs is
 * static and gets the mood by value, so it touches no member. prepare and paint change the cache
 * members from const methods without a lock, so both belong on one thread.
 */
#include "scene/Sky.h"

#include "scene/PainterState.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSunset = 1;
constexpr int kNight = 2;

// Reads each pixel as a 32-bit QRgb, so the image must have such a format. A null image has no
// rows and passes, which is why make tests for null first.
bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

std::array<QColor, 3> Sky::colors(int mood)
{
    switch (mood) {
    case kSunset: return {QColor(0xFF, 0xE0, 0xBC), QColor(0xFF, 0xB4, 0x92), QColor(0xDC, 0x89, 0x90)};
    case kNight: return {QColor(0x30, 0x2F, 0x62), QColor(0x67, 0x57, 0x8D), QColor(0xB0, 0x7C, 0x99)};
    default: return {QColor(0xFF, 0xF1, 0xD6), QColor(0xFF, 0xDB, 0xA9), QColor(0xFC, 0xBA, 0x85)};
    }
}

double Sky::glowOpacity(int mood)
{
    return mood == kNight ? 0.08 : 0.38;
}

// A 1000 x 500 frame is wide, since 1000 > 800: star 0 at (0.083, 0.31) is left out, while star 8
// at (0.17, 0.81) lies below the band and stays. The index must be within kStars.
bool Sky::showsStar(int index, QSizeF frame)
{
    const Star& star = kStars[static_cast<std::size_t>(index)];
    const bool wide = frame.width() > kWideAspect * frame.height();
    const bool leftMiddle = star.x < 0.42 && star.y >= 0.15 && star.y <= 0.77;
    return !(wide && leftMiddle);
}

QColor Sky::starColor(int index, int mood)
{
    return mood != kNight && index % 4 == 1 ? kWarmStar : QColor(Qt::white);
}

void Sky::paintDirect(QPainter& painter, const QRectF& frame, int mood)
{
    const PainterState guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const std::array<QColor, 3> stops = colors(mood);
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0, stops[0]);
    gradient.setColorAt(0.5, stops[1]);
    gradient.setColorAt(1, stops[2]);
    painter.fillRect(frame, gradient);

    // Inside the inner radius the glow is flat; it fades to nothing at the outer radius.
    QRadialGradient glow(frame.center(), kGlowOuter);
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(glowOpacity(mood)));
    glow.setColorAt(0, white);
    glow.setColorAt(kGlowInner / kGlowOuter, white);
    white.setAlphaF(0);
    glow.setColorAt(1, white);
    painter.fillRect(frame, glow);

    const double w = frame.width();
    const double h = frame.height();
    // The cap takes over at a width of 560. At 400 the unit is 2, so star 0 with scale 1.4 has g =
    // 2.8 and is 19.6 tall and 14 wide.
    const double unit = std::min(kLargestStarUnit, kStarUnit * w);
    for (int i = 0; i < static_cast<int>(kStars.size()); ++i) {
        if (!showsStar(i, frame.size()))
            continue;
        const Star& star = kStars[static_cast<std::size_t>(i)];
        const double g = star.scale * unit;
        const double x = frame.left() + star.x * w;
        const double y = frame.top() + star.y * h;
        // A tall bar, a wide bar and a square core, filled as one shape so the overlaps
        // are not painted twice.
        QPainterPath plus;
        // Under the default odd-even rule, an area covered by exactly two of the rectangles would
        // stay empty.
        plus.setFillRule(Qt::WindingFill);
        plus.addRect(QRectF(x - g / 2, y - 3.5 * g, g, 7 * g));
        plus.addRect(QRectF(x - 2.5 * g, y - g / 2, 5 * g, g));
        plus.addRect(QRectF(x - 1.5 * g, y - 1.5 * g, 3 * g, 3 * g));
        QColor colour = starColor(i, mood);
        colour.setAlphaF(static_cast<float>(kStarOpacity));
        painter.fillPath(plus, colour);
    }
}

namespace {

// Rounds up so the last partial pixel is kept: 100.3 at ratio 1.5 is 150.45 and gives 151. Each
// side stops at 16384.
QSize pixelsOf(QSizeF frame, qreal ratio)
{
    return {static_cast<int>(std::ceil(std::min(frame.width() * ratio, 16384.0))),
            static_cast<int>(std::ceil(std::min(frame.height() * ratio, 16384.0)))};
}

} // namespace

QImage Sky::render(QSizeF frame, qreal ratio, int mood)
{
    QImage image(pixelsOf(frame, ratio), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(ratio);
    // New image memory holds arbitrary values, and painting blends over them, so it is cleared
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintDirect(painter, QRectF(QPointF(0, 0), frame), mood);
    return image;
}

Sky::Made Sky::make(QSizeF frame, qreal ratio, int mood)
{
    Made made{render(frame, ratio, mood)};
    made.opaque = !made.image.isNull() && isOpaque(made.image);
    return made;
}

void Sky::prepare(QSizeF frame, qreal ratio) const
{
    if (frame.isEmpty() || !(ratio > 0))
        return;
    if (!m_cache.isNull() && m_cacheSize == frame && m_cache.devicePixelRatio() == ratio)
        return;
    if (m_prepared && m_prepared->frame == frame && m_prepared->ratio == ratio)
        return;
    // Replacing or resetting a job that is still running waits for it, as the last future from
    // std::async blocks when let go.
    m_prepared = Prepared{frame, ratio, std::async(std::launch::async, &Sky::make, frame, ratio, m_mood).share()};
}

void Sky::paint(QPainter& painter, const QRectF& frame) const
{
    if (frame.isEmpty())
        return;
    // The cached image is made for the device's pixels; under any scaling it would be
    // resampled, which is both slow and blurry, so such a painter gets the sky drawn anew.
    if (painter.transform().type() > QTransform::TxTranslate || !painter.device()) {
        paintDirect(painter, frame, m_mood);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = pixelsOf(frame.size(), ratio);
    if (m_cache.isNull() || m_cache.size() != pixels || m_cache.devicePixelRatio() != ratio
        || m_cacheSize != frame.size()) {
        // The pixels of an image made ahead were looked over where it was made.
        const bool ahead = m_prepared && m_prepared->frame == frame.size() && m_prepared->ratio == ratio;
        const Made made = ahead ? m_prepared->made.get() : make(frame.size(), ratio, m_mood);
        m_prepared.reset();
        m_cache = made.image;
        if (m_cache.isNull()) {
            paintDirect(painter, frame, m_mood);
            return;
        }
        m_cacheSize = frame.size();
        m_opaque = QImage();
        if (made.opaque) {
            // This image borrows the cache's memory instead of copying it, so m_cache must stay
            // alive and unwritten as long as m_opaque is used.
            m_opaque = QImage(m_cache.constBits(), m_cache.width(), m_cache.height(), m_cache.bytesPerLine(),
                              QImage::Format_RGB32);
            m_opaque.setDevicePixelRatio(ratio);
        }
    }
    // Over an opaque pixel source-over leaves the source, as a copy does; with any other
    // opacity or mode the cache is blended.
    const bool copies = !m_opaque.isNull() && painter.opacity() == 1
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    painter.drawImage(frame.topLeft(), copies ? m_opaque : m_cache);
}
