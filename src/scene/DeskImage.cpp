/*
 * Makes a picture of a desk and saves it as PNG. render() sets up the image and paintPostcard()
 * fills it: sky first, then the desk, flattened in a layer of its own, with its shadow. fileName()
 * pairs a finished image with a file name built from the desk's name, and save() encodes it
 * through exportPNG() and hands the bytes to the writer. A null image from a failed allocation
 * passes along this chain and surfaces as an encode failure in save().
 */
#include "scene/DeskImage.h"

#include "desk/Localized.h"
#include "scene/DeskScene.h"
#include "scene/DeskSceneState.h"
#include "scene/DropShadow.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/Sky.h"

#include <QBuffer>
#include <QTextBoundaryFinder>

#include <cmath>
#include <cstring>

namespace {

// Expects a whole code point: half of a surrogate pair falls under Other_Surrogate and is refused,
// so sanitized() joins pairs first.
bool breaksFileName(char32_t character)
{
    if (character == U'/' || character == U':' || character == U'\\')
        return true;
    // Control characters, and format characters such as direction overrides, which would
    // make the name read differently from what it is.
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate: return true;
    default: return false;
    }
}

qsizetype utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

// The longest start of the text, in whole user-perceived characters, that takes at most
// the given number of UTF-8 bytes.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    if (utf8Length(text) <= bytes)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    // toNextBoundary() gives -1 past the end. With a limit of 4 bytes and two characters of 3
    // bytes each, the first is kept and the second, reaching 6, stops the loop.
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        if (utf8Length(QStringView(text).first(next)) > bytes)
            break;
        kept = next;
    }
    return text.first(kept);
}

} // namespace

QString DeskImage::Failure::describe() const
{
    if (kind == Kind::encode)
        return QStringLiteral("the picture could not be encoded as PNG");
    // save() supplies the error for a failed write; the plain text serves a Failure built without
    // one.
    return error ? error->describe() : QStringLiteral("the picture could not be written");
}

QRectF DeskImage::deskArea(bool wallpaper)
{
    const QRectF frame(QPointF(), frameSize(wallpaper));
    const double inset = wallpaper ? kWallpaperInset : kSquareInset;
    const double drop = wallpaper ? kWallpaperDrop : 0;
    return frame.adjusted(inset, inset, -inset, -inset).translated(0, drop);
}

void DeskImage::paintPostcard(QPainter& painter, const Desk& desk, bool wallpaper, Date now, ArtCaches& art)
{
    const PainterState guard(painter);
    const QRectF frame(QPointF(), frameSize(wallpaper));
    Sky::paintDirect(painter, frame, rawValue(desk.mood));

    // The desk is flattened into one layer at the device's pixels, so its shadow follows
    // the drawing's outline.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so that a fractional ratio leaves no uncovered strip at the right and bottom
    // edges.
    const QSize pixels(static_cast<int>(std::ceil(frame.width() * ratio)), static_cast<int>(std::ceil(frame.height() * ratio)));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // Ends with this block, so the layer is complete before cast() reads it.
        QPainter inner(&layer);
        inner.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        DeskSceneState still;
        still.desk = desk;
        DeskScene::paintStill(inner, deskArea(wallpaper), still, now, art);
    }
    QColor shadowColor = Palette::ink;
    shadowColor.setAlphaF(static_cast<float>(kShadowOpacity));
    // The layer is measured in device pixels here, so the radius and the drop are scaled up from
    // points.
    const DropShadow shadow{shadowColor, kShadowRadius * ratio, QPointF(0, kShadowDrop * ratio)};
    QPoint origin;
    const QImage shadowed = shadow.cast(layer, &origin);
    // Shifting back by origin, turned from pixels into points, puts the desk where deskArea()
    // placed it.
    painter.drawImage(QPointF(-origin.x() / ratio, -origin.y() / ratio), shadowed);
}

QImage DeskImage::render(const Desk& desk, bool wallpaper, Date now, ArtCaches& art)
{
    const QSizeF points = frameSize(wallpaper);
    QImage image((points * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // paintPostcard() reads this ratio from the device to size its layer, so it must be set before
    // painting.
    image.setDevicePixelRatio(kScale);
    image.fill(Palette::ink);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintPostcard(painter, desk, wallpaper, now, art);
    return image;
}

QString DeskImage::sanitized(const QString& deskName)
{
    QString out;
    out.reserve(deskName.size());
    // Character by character within each user-perceived character: a zero-width joiner
    // that joins two parts of one (an emoji family) stays, a stray one does not.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, deskName);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
        const QStringView cluster = QStringView(deskName).sliced(start, end - start);
        const qsizetype length = cluster.size();
        for (qsizetype i = 0; i < length; ++i) {
            const QChar unit = cluster[i];
            // A surrogate pair is one character; a lone surrogate cannot be written as UTF-8.
            if (unit.isHighSurrogate() && i + 1 < length && cluster[i + 1].isLowSurrogate()) {
                // Judged as one character; taken singly, each half would count as a surrogate and
                // an emoji would turn into two dashes.
                const char32_t character = QChar::surrogateToUcs4(unit, cluster[i + 1]);
                if (breaksFileName(character))
                    out += u'-';
                else
                    out += cluster.sliced(i, 2);
                ++i;
                continue;
            }
            const bool joins = unit == QChar(0x200D) && i > 0 && i + 1 < length;
            out += breaksFileName(unit.unicode()) && !joins ? QChar(u'-') : unit;
        }
        start = end;
    }
    return out;
}

// The name is returned without the extension, but the extension's bytes are set aside so that
// adding it later stays within the limit.
DeskImage DeskImage::fileName(const QImage& image, const QString& deskName, bool wallpaper)
{
    const QString prefix = localized("다락별") + u'-';
    const QString suffix = u'-' + (wallpaper ? localized("배경화면") : localized("정사각형"));
    // A long name loses the end of the desk's name, never the shape or the extension.
    const qsizetype room = kMaxFileNameBytes - qsizetype(std::strlen(kExtension)) - utf8Length(prefix) - utf8Length(suffix);
    // Sanitized before the cut, as a replacement can take fewer bytes: U+202E shrinks from 3 to 1.
    // The room is negative when the fixed parts alone exceed the limit, hence the floor of 0.
    const QString piece = cutToBytes(sanitized(deskName), std::max<qsizetype>(0, room));
    return DeskImage{image, prefix + piece + suffix};
}

std::optional<QByteArray> DeskImage::exportPNG() const
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<DeskImage::Failure> DeskImage::save(const QString& path, const DurableFile& writer) const
{
    // Encoded in full before the writer is called, so an encoding failure leaves the path
    // untouched.
    const std::optional<QByteArray> bytes = exportPNG();
    if (!bytes)
        return Failure{Failure::Kind::encode, std::nullopt};
    if (const auto error = writer.write(path, *bytes))
        return Failure{Failure::Kind::write, *error};
    return std::nullopt;
}
