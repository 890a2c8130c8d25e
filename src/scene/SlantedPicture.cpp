#include "scene/SlantedPicture.h"

#include "scene/UnsplitDrawing.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// A table larger than this is not worth keeping: Qt draws such a picture itself.
constexpr qint64 kLargestTable = 1 << 20;
// Each coded picture spells three bits of a source pixel's index, one per colour channel.
constexpr int kBitsPerCode = 3;

// An opaque source pixel covering part of a device pixel, mixed with what is there in
// proportion to the coverage, rounded once as Qt's raster engine does: an opaque picture
// is copied rather than laid over, and an edge pixel's copy is mixed by its coverage.
std::uint32_t over(std::uint32_t source, std::uint32_t coverage, std::uint32_t under)
{
    const std::uint32_t rest = 255 - coverage;
    std::uint32_t t = (source & 0xff00ffu) * coverage + (under & 0xff00ffu) * rest;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    std::uint32_t x = ((source >> 8) & 0xff00ffu) * coverage + ((under >> 8) & 0xff00ffu) * rest;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

QImage pictureImage(const SlantedPicture::Picture& picture)
{
    QImage image(picture.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < picture.size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.size.width();
        for (int x = 0; x < picture.size.width(); ++x)
            line[x] = 0xFF000000u | (row[x] & 0x00FFFFFFu);
    }
    return image;
}

// The painter's clip in device pixels when it is one rectangle of whole pixels: its bounds
// as Qt gives them, so long as the region Qt gives for it agrees with them to within the
// region's rounding. A clip narrowed by another is bounded only by the bounds of each,
// which may reach far past it.
std::optional<QRect> rectangleClip(const QPainter& painter, const QImage& image)
{
    const std::optional<QRect> bounds = wholePixelClip(painter, image);
    if (!bounds || !painter.hasClipping())
        return bounds;
    const QTransform device = painter.deviceTransform();
    const QRectF box = device.mapRect(painter.clipBoundingRect());
    const QRectF region = device.mapRect(QRectF(painter.clipRegion().boundingRect()));
    const double rounding = std::abs(device.m11()) + 0.5;
    if (std::abs(box.left() - region.left()) > rounding || std::abs(box.top() - region.top()) > rounding
        || std::abs(box.right() - region.right()) > rounding || std::abs(box.bottom() - region.bottom()) > rounding)
        return std::nullopt;
    return bounds;
}

} // namespace

bool SlantedPicture::draw(QPainter& painter, const QRectF& area, const QTransform& plane, const QRectF& target,
                          const Picture& picture)
{
    QPaintDevice* surface = painter.device();
    if (surface == nullptr || surface->devType() != QInternal::Image || picture.pixels == nullptr
        || picture.size.isEmpty())
        return false;
    auto& image = *static_cast<QImage*>(surface);
    if (image.format() != QImage::Format_ARGB32_Premultiplied || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform device = painter.deviceTransform();
    if (!onWholePixels(device))
        return false;
    const std::optional<QRect> clip = rectangleClip(painter, image);
    if (!clip)
        return false;
    const Place place{device, area, plane, target, picture.size, painter.testRenderHint(QPainter::Antialiasing)};
    if (!m_table || m_table->place != place) {
        // A picture on the move is at each place once: making a table there would cost
        // more than Qt's drawing. It waits for a picture that stays.
        if (m_seen != place) {
            m_seen = place;
            return false;
        }
        m_seen.reset();
        m_table = make(place, picture);
    }
    if (!m_table || !m_table->usable)
        return false;
    apply(*m_table, image, QPoint(), *clip, picture);
    return true;
}

void SlantedPicture::release()
{
    m_table.reset();
    m_seen.reset();
}

SlantedPicture::Table SlantedPicture::make(const Place& place, const Picture& picture)
{
    Table table;
    table.place = place;
    const QTransform whole = place.plane * place.device;
    if (!whole.isInvertible() || !place.target.isValid())
        return table;
    const QRectF mapped = whole.mapRect(place.target);
    if (!std::isfinite(mapped.left()) || !std::isfinite(mapped.top()) || !std::isfinite(mapped.width())
        || !std::isfinite(mapped.height()) || mapped.width() * mapped.height() > double(kLargestTable))
        return table;
    // A pixel more on every side: the antialiased edge may reach into it.
    const QRect box = mapped.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.left() < 0)
        return table;
    const qint64 sources = qint64(picture.size.width()) * picture.size.height();
    if (sources > 65536)
        return table;
    int bits = 1;
    while ((qint64(1) << bits) < sources)
        ++bits;

    // Qt's drawing of a picture as the painter's would be, onto an image of the box's rows
    // from the device's left edge: every band and every pixel has the device's own
    // columns, and its rows are moved by whole pixels only.
    const QSize rows(box.right() + 1, box.height());
    const auto drawn = [&](const QImage& source, QImage onto) {
        QPainter painter(&onto);
        painter.setRenderHint(QPainter::Antialiasing, place.antialiased);
        painter.setTransform(place.device * QTransform::fromTranslate(0, -box.y()));
        drawInUnsplitBands(painter, place.area, [&](QPainter& band) {
            band.setTransform(place.plane, true);
            band.setRenderHint(QPainter::SmoothPixmapTransform, false);
            band.drawImage(place.target, source);
        });
        painter.end();
        return onto;
    };
    QImage clear(rows, QImage::Format_ARGB32_Premultiplied);
    if (clear.isNull())
        return table;
    clear.fill(Qt::transparent);

    // Coded picture k paints each pixel's channels white or black by bits 3k to 3k + 2 of
    // its index; drawn over a clear image, a white channel comes out as the coverage and
    // a black one as nothing, so every partly covered pixel still spells its index.
    const int codes = (bits + kBitsPerCode - 1) / kBitsPerCode;
    std::vector<QImage> spelt;
    for (int code = 0; code < codes; ++code) {
        QImage coded(picture.size, QImage::Format_RGB32);
        if (coded.isNull())
            return table;
        for (int y = 0; y < picture.size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(coded.scanLine(y));
            for (int x = 0; x < picture.size.width(); ++x) {
                const int index = (y * picture.size.width() + x) >> (code * kBitsPerCode);
                line[x] = qRgb(index & 1 ? 255 : 0, index & 2 ? 255 : 0, index & 4 ? 255 : 0);
            }
        }
        spelt.push_back(drawn(coded, clear));
    }

    for (int y = 0; y < box.height(); ++y) {
        std::optional<Run> run;
        for (int x = box.left(); x <= box.right() + 1; ++x) {
            const std::uint32_t coverage = x <= box.right() ? qAlpha(spelt.front().pixel(x, y)) : 0;
            // A run ends where the pixels' coverage stops or turns between whole and part.
            if (run && (coverage == 0 || run->covered != (coverage == 255))) {
                table.runs.push_back(*run);
                run.reset();
            }
            if (coverage == 0)
                continue;
            int index = 0;
            for (int code = 0; code < codes; ++code) {
                const QRgb pixel = spelt[static_cast<std::size_t>(code)].pixel(x, y);
                if (std::uint32_t(qAlpha(pixel)) != coverage)
                    return table;
                const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (int bit = 0; bit < kBitsPerCode; ++bit) {
                    const auto value = std::uint32_t(channels[bit]);
                    if (value != 0 && value != coverage)
                        return table;
                    if (value != 0)
                        index |= 1 << (code * kBitsPerCode + bit);
                }
            }
            if (index >= sources)
                return table;
            if (!run)
                run = Run{box.y() + y, x, 0, table.sources.size(), coverage == 255};
            ++run->count;
            table.sources.push_back(static_cast<std::uint16_t>(index));
            table.coverage.push_back(static_cast<std::uint8_t>(coverage));
        }
    }

    // The table must give Qt's own pixels: the picture drawn both ways over a
    // background of every colour and alpha.
    QImage under(rows, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < under.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(under.scanLine(y));
        for (int x = 0; x < under.width(); ++x)
            line[x] = qPremultiply(qRgba((x * 47) & 255, (y * 89) & 255, ((x + y) * 23) & 255, 255 - ((x * 7 + y * 13) & 255)));
    }
    const QImage expected = drawn(pictureImage(picture), under);
    QImage mine = under.copy();
    apply(table, mine, QPoint(0, box.y()), mine.rect(), picture);
    table.usable = !expected.isNull() && mine == expected;
    return table;
}

void SlantedPicture::apply(const Table& table, QImage& image, QPoint origin, const QRect& clip, const Picture& picture)
{
    const QRect bounds = clip & image.rect();
    if (bounds.isEmpty())
        return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Run& run : table.runs) {
        const int y = run.y - origin.y();
        if (y < bounds.top() || y > bounds.bottom())
            continue;
        const int left = run.left - origin.x();
        const int from = std::max(left, bounds.left());
        const int to = std::min(left + run.count - 1, bounds.right());
        if (from > to)
            continue;
        auto* line = reinterpret_cast<std::uint32_t*>(bits + static_cast<qsizetype>(y) * stride) + from;
        const std::uint16_t* sources = table.sources.data() + run.first + (from - left);
        const int count = to - from + 1;
        if (run.covered) {
            for (int i = 0; i < count; ++i)
                line[i] = 0xFF000000u | (picture.pixels[sources[i]] & 0x00FFFFFFu);
            continue;
        }
        const std::uint8_t* coverage = table.coverage.data() + run.first + (from - left);
        for (int i = 0; i < count; ++i)
            line[i] = over(0xFF000000u | (picture.pixels[sources[i]] & 0x00FFFFFFu), coverage[i], line[i]);
    }
}
