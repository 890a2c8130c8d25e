#include "kit/Chip.h"

#include "kit/RoundedShape.h"
#include "scene/Blur.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <future>
#include <list>
#include <tuple>

namespace {

constexpr QColor kShadowBrown = Palette::chipShadow;
constexpr double kFillOpacity = 0.95;
constexpr double kRimOpacity = 0.65;
constexpr double kRimWidth = 1.5;
constexpr double kHardOpacity = 0.15;
constexpr double kHardOffset = 3;
constexpr double kSoftOpacity = 0.08;
constexpr double kSoftRadius = 5;
constexpr double kSoftOffset = 4;
// Past two standard deviations the soft shadow is fainter than one colour step, so the
// margins stop there.
constexpr double kSoftReach = 2 * kSoftRadius;
// How many shadow images are kept; a window shows only a handful of chip sizes.
constexpr std::size_t kCacheSize = 48;

// Both shadows of one chip size, drawn once: the soft one and the hard one over it, or
// still being drawn on another thread.
struct ShadowImage {
    int width;
    int height;
    int ratio;
    QImage image;
    std::shared_future<QImage> casting;

    const QImage& ready()
    {
        if (casting.valid()) {
            image = casting.get();
            casting = {};
        }
        return image;
    }
};

QImage castShadows(const QSizeF& size, double ratio)
{
    const QMarginsF margins = Chip::shadowMargins();
    // A wide working margin so that the blur is not cut off before the margins are.
    const double pad = Blur::reach(kSoftRadius * ratio) / ratio + 1;
    const QSizeF full(size.width() + 2 * pad, size.height() + 2 * pad + kHardOffset + kSoftOffset);
    const QSize pixels = (full * ratio).toSize() + QSize(1, 1);
    const QRectF chip(pad, pad, size.width(), size.height());
    const QPainterPath outline = RoundedShape::capsule(chip.adjusted(-kRimWidth / 2, -kRimWidth / 2, kRimWidth / 2,
                                                                     kRimWidth / 2));

    // The hard shadow: the chip's outline lowered, faint, drawn into an image of the group.
    const auto hardShadow = [&] {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(Qt::NoPen);
        QColor hard = kShadowBrown;
        hard.setAlphaF(static_cast<float>(kHardOpacity));
        painter.setBrush(hard);
        painter.drawPath(outline.translated(0, kHardOffset));
        return image;
    };

    // The group's silhouette: the opaque chip and, under it, its hard shadow.
    QImage silhouette = hardShadow();
    {
        QPainter painter(&silhouette);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kShadowBrown);
        painter.drawPath(outline);
    }
    // The soft shadow is that silhouette's alpha, blurred and faint.
    QImage soft = silhouette;
    {
        QPainter painter(&soft);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor tint = kShadowBrown;
        tint.setAlphaF(static_cast<float>(kSoftOpacity));
        painter.fillRect(soft.rect(), tint);
    }
    Blur::apply(soft, kSoftRadius * ratio);

    const QSizeF outer(size.width() + margins.left() + margins.right(), size.height() + margins.top() + margins.bottom());
    QImage result((outer * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.scale(ratio, ratio);
        painter.translate(margins.left() - pad, margins.top() - pad);
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(QPointF(0, kSoftOffset * ratio), soft);
        // The hard shadow alone (the chip itself is drawn as vectors by paint()).
        painter.drawImage(QPointF(0, 0), hardShadow());
    }
    result.setDevicePixelRatio(ratio);
    return result;
}

std::list<ShadowImage>& shadowCache()
{
    static std::list<ShadowImage> cache;
    return cache;
}

// The cached shadows of a chip size, moved to the front; a new entry, cast here or on
// another thread, when there are none yet.
ShadowImage& shadowEntry(const QSizeF& size, double ratio, bool ahead)
{
    std::list<ShadowImage>& cache = shadowCache();
    const int width = static_cast<int>(std::lround(size.width() * ratio * 4));
    const int height = static_cast<int>(std::lround(size.height() * ratio * 4));
    const int key = static_cast<int>(std::lround(ratio * 100));
    for (auto entry = cache.begin(); entry != cache.end(); ++entry) {
        if (std::tie(entry->width, entry->height, entry->ratio) == std::tie(width, height, key)) {
            cache.splice(cache.begin(), cache, entry);
            return cache.front();
        }
    }
    if (ahead)
        cache.push_front({width, height, key, QImage(), std::async(std::launch::async, castShadows, size, ratio).share()});
    else
        cache.push_front({width, height, key, castShadows(size, ratio), {}});
    if (cache.size() > kCacheSize)
        cache.pop_back();
    return cache.front();
}

const QImage& shadowsFor(const QSizeF& size, double ratio)
{
    return shadowEntry(size, ratio, false).ready();
}

} // namespace

namespace Chip {

void prepare(const QSizeF& size, double ratio)
{
    if (size.isEmpty())
        return;
    // A cast still running when the program ends is waited for while Qt, whose thread pool
    // the painting may use, is still there; without an application there is no such end,
    // and the shadows are cast here.
    static bool waitedForAtEnd = false;
    if (!waitedForAtEnd && QCoreApplication::instance()) {
        qAddPostRoutine(releaseShadows);
        waitedForAtEnd = true;
    }
    shadowEntry(size, std::max(1.0, ratio), waitedForAtEnd);
}

void releaseShadows() { shadowCache().clear(); }

void paint(QPainter& painter, const QRectF& bounds)
{
    if (bounds.isEmpty())
        return;
    PainterState state(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadows follow the device's pixels; a scaled painter (a press) scales them too.
    const double ratio = painter.device() ? std::max(1.0, painter.device()->devicePixelRatioF()) : 1.0;
    const QMarginsF margins = shadowMargins();
    painter.drawImage(QPointF(bounds.left() - margins.left(), bounds.top() - margins.top()),
                      shadowsFor(bounds.size(), ratio));
    const QPainterPath outline = RoundedShape::capsule(bounds);
    QColor fill = Palette::cream;
    fill.setAlphaF(static_cast<float>(kFillOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(outline);
    QColor rim = Qt::white;
    rim.setAlphaF(static_cast<float>(kRimOpacity));
    painter.setPen(QPen(rim, kRimWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

QMarginsF shadowMargins()
{
    const double rim = kRimWidth / 2;
    return {kSoftReach + rim, std::max(rim, kSoftReach - kSoftOffset + rim), kSoftReach + rim,
            kSoftReach + kSoftOffset + kHardOffset + rim};
}

} // namespace Chip
