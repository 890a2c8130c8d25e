/*
 * Turns drawing callbacks into images, keeps them in memory and writes them to disk. The add
 * functions wrap a callback in a job; render() runs the jobs on several threads and appends their
 * results to m_entries, which find(), addCopy(), write() and contactSheet() then read. Art must
 * therefore be rendered before it can be copied, looked up or written. Decor and tower jobs paint
 * a transparent canvas through a camera, crop it to the visible pixels and record the crop as an
 * anchor. Since jobs run side by side, callbacks must not change shared data.
 */
#include "ArtBook.h"

#include "scene/ArtGeometry.h"
#include "scene/Palette.h"
#include "scene/PixelFile.h"
#include "scene/ResourceNames.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>

using namespace ArtGeometry;

namespace {

// A new QImage holds uninitialised pixels, and visibleBounds() relies on untouched ones having
// alpha 0.
QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The smallest rectangle holding every visible pixel.
QRect visibleBounds(const QImage& image)
{
    // The limits start inside out, so the first visible row replaces all four, and bottom stays -1
    // if nothing is visible.
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 1 counts as empty too, so the faintest fringe does not widen the crop.
            if (qAlpha(row[x]) > 1) {
                first = x;
                break;
            }
        }
        if (first < 0)
            continue;
        for (int x = image.width() - 1; x >= first; --x) {
            if (qAlpha(row[x]) > 1) {
                last = x;
                break;
            }
        }
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0)
        return {};
    // One pixel of margin is added, then clipped to the canvas: a lone pixel at (5, 5) gives 3 by
    // 3 pixels, one at (0, 0) gives 2 by 2.
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1).intersected(image.rect());
}

// Stores the crop's centre and size as fractions of the area, so they hold at any display size. A
// crop at x 350, 700 wide, on a 1400 canvas gives x 0.5 and width 0.5.
Anchor anchorOf(const QRect& crop, QSizeF area)
{
    return {(crop.x() + crop.width() / 2.0) / area.width(), (crop.y() + crop.height() / 2.0) / area.height(),
            crop.width() / area.width(), crop.height() / area.height()};
}

// Formats in the C locale, so the decimal mark is a point whatever the system language.
QString number(double value) { return QString::number(value, 'g', 12); }

// An anchor as its file holds it: a JSON array of four numbers, and a line break.
QByteArray anchorJson(const Anchor& a)
{
    return QStringLiteral("[%1, %2, %3, %4]\n").arg(number(a.x), number(a.y), number(a.width), number(a.height)).toUtf8();
}

// Qt maps PNG quality 0 to the strongest compression: smaller files for a little more time.
constexpr int kPngQuality = 0;

} // namespace

Iso ArtBook::sceneCamera(QPainter& painter, double width, Mood mood)
{
    const double height = width / kSceneAspect;
    return Iso(painter, width / kSceneUnits, QPointF(width / 2, height / 2), mood);
}

Iso ArtBook::towerCamera(QPainter& painter, double side)
{
    const double unit = side / kTowerUnits;
    // The square's centre sits where the scene puts the tower's centre.
    const QPointF centreUnits((kTowerCentre.x - 0.5) * kSceneUnits, (kTowerCentre.y - 0.5) * kSceneUnits / kSceneAspect);
    // Shifting the origin by the tower's offset from the scene centre brings the tower to the
    // middle of the square.
    return Iso(painter, unit, QPointF(side / 2, side / 2) - centreUnits * unit, Mood::day);
}

void ArtBook::addBase(Mood mood, const Drawing& draw)
{
    // The job runs later, in render(), so it captures its callback by value; the caller's may be
    // gone by then.
    m_jobs.push_back([mood, draw] {
        QImage image = canvas({kSceneWidth, kSceneHeight});
        QPainter painter(&image);
        Iso iso = sceneCamera(painter, kSceneWidth, mood);
        draw(iso);
        painter.end();
        return std::vector<Entry>{{ResourceNames::base(mood), image, std::nullopt}};
    });
}

void ArtBook::addDecor(Decor slot, int variant, const Drawing& draw, const Picture& card)
{
    m_jobs.push_back([=] { return drawDecor(slot, variant, draw, card); });
}

// Crops the three moods to one shared rectangle, so a single anchor fits them all and a change of
// mood cannot shift the object. The card comes last.
std::vector<ArtBook::Entry> ArtBook::drawDecor(Decor slot, int variant, const Drawing& draw, const Picture& card)
{
    std::vector<Entry> entries;
    std::array<QImage, 3> lit;
    QRect bounds;
    for (Mood mood : kAllMoods) {
        QImage image = canvas({kSceneWidth, kSceneHeight});
        QPainter painter(&image);
        Iso iso = sceneCamera(painter, kSceneWidth, mood);
        draw(iso);
        painter.end();
        bounds = bounds.united(visibleBounds(image));
        lit[static_cast<std::size_t>(rawValue(mood))] = image;
    }
    const Anchor anchor = anchorOf(bounds, QSizeF(kSceneWidth, kSceneHeight));
    for (Mood mood : kAllMoods) {
        entries.push_back(
            {ResourceNames::decor(slot, mood, variant), lit[static_cast<std::size_t>(rawValue(mood))].copy(bounds), anchor});
    }

    const QString cardName = ResourceNames::thumbnail(slot, variant);
    if (card) {
        entries.push_back(drawPicture(cardName, {kCardSide, kCardSide}, card));
        return entries;
    }
    // The card is the day drawing again, scaled up so that its longer side fills the card.
    const double scale = (kCardSide - 8.0) / std::max(bounds.width(), bounds.height());
    // The 8 taken off the card side returns as 4 pixels of margin on each edge. A 496 by 310 crop
    // has scale 0.5 and gives 256 by 163.
    const QSize size(static_cast<int>(std::ceil(bounds.width() * scale)) + 8,
                     static_cast<int>(std::ceil(bounds.height() * scale)) + 8);
    QImage image = canvas(size);
    QPainter painter(&image);
    const double unit = kSceneWidth / kSceneUnits * scale;
    const QPointF centre(kSceneWidth / 2.0, kSceneHeight / 2.0);
    // This origin puts the crop's top left corner at (4, 4), just inside the margin.
    Iso iso(painter, unit, (centre - QPointF(bounds.topLeft())) * scale + QPointF(4, 4), Mood::day);
    // paintTimer() reads this flag to show digits that its scene images leave dark.
    iso.setCard(true);
    draw(iso);
    painter.end();
    // Trimming drops unused margin, so the card can end up slightly smaller than kCardSide.
    entries.push_back({cardName, image.copy(visibleBounds(image)), std::nullopt});
    return entries;
}

void ArtBook::addTower(const QString& name, const Drawing& draw)
{
    m_jobs.push_back([name, draw] {
        QImage image = canvas({kTowerSide, kTowerSide});
        QPainter painter(&image);
        Iso iso = towerCamera(painter, kTowerSide);
        draw(iso);
        painter.end();
        const QRect bounds = visibleBounds(image);
        return std::vector<Entry>{{name, image.copy(bounds), anchorOf(bounds, QSizeF(kTowerSide, kTowerSide))}};
    });
}

void ArtBook::addPicture(const QString& name, QSize size, const Picture& draw)
{
    m_jobs.push_back([name, size, draw] { return std::vector<Entry>{drawPicture(name, size, draw)}; });
}

ArtBook::Entry ArtBook::drawPicture(const QString& name, QSize size, const Picture& draw)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QSizeF(size));
    painter.end();
    return {name, image, std::nullopt};
}

namespace {

// Runs work(i) for every i below count on all cores; each i runs exactly once.
template <typename Work>
void everywhere(std::size_t count, const Work& work)
{
    // Each next++ hands a thread a different index; a thread ends once its index reaches count.
    std::atomic<std::size_t> next{0};
    // hardware_concurrency() may return 0, hence the floor of one thread.
    const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        });
    }
    // The threads use references to next, count and work, so they must finish before this function
    // returns.
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace

void ArtBook::render()
{
    // One slot per job, sized beforehand, lets the threads store results without a lock.
    std::vector<std::vector<Entry>> results(m_jobs.size());
    everywhere(m_jobs.size(), [&](std::size_t i) { results[i] = m_jobs[i](); });
    m_jobs.clear();
    // Merging in queue order keeps m_entries in the same order from run to run, whichever job
    // finished first.
    for (std::vector<Entry>& entries : results)
        std::move(entries.begin(), entries.end(), std::back_inserter(m_entries));
}

void ArtBook::addCopy(const QString& name, const QString& of)
{
    // An unknown name adds nothing. The new entry is built before push_back can move the storage
    // that source points into.
    if (const Entry* source = find(of))
        m_entries.push_back({name, source->image, source->anchor});
}

// Gives the first match; the pointer holds only until m_entries next grows.
const ArtBook::Entry* ArtBook::find(const QString& name) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == m_entries.end() ? nullptr : &*found;
}

// Names become file names and entries are written in parallel, so each name must occur once. A
// failed entry does not stop the others, but the table is then skipped and the result is false.
bool ArtBook::write(const QString& folder) const
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    // Art from an older generator must not linger under a name that is no longer made.
    const QStringList made{QStringLiteral("*.png"), QStringLiteral("*.json"),
                           QLatin1Char('*') + QLatin1String(PixelFile::kExtension), QLatin1String(Anchor::kTableFile)};
    for (const QString& stale : dir.entryList(made, QDir::Files))
        dir.remove(stale);
    std::atomic<bool> written{true};
    everywhere(m_entries.size(), [&](std::size_t i) {
        const Entry& entry = m_entries[i];
        const QString png = dir.filePath(entry.name + QStringLiteral(".png"));
        if (!entry.image.save(png, "PNG", kPngQuality)) {
            written = false;
            return;
        }
        // The program unpacks these pixels instead of decoding the PNG. They are the PNG read
        // back and premultiplied, exactly what decoding it would give: the PNG keeps
        // unpremultiplied colour, so its faint edges differ from the drawn image's.
        const QImage decoded(png, "PNG");
        if (!PixelFile::write(decoded, dir.filePath(entry.name + QLatin1String(PixelFile::kExtension)))) {
            written = false;
            return;
        }
        if (!entry.anchor)
            return;
        QFile file(dir.filePath(entry.name + QStringLiteral(".json")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(anchorJson(*entry.anchor)) < 0)
            written = false;
    });
    if (!written)
        return false;
    // Every anchor again in one file, which the program reads instead of the files above.
    QByteArray table;
    // One line per anchor: name, space, array. anchorJson() supplies the line break.
    for (const Entry& entry : m_entries) {
        if (entry.anchor)
            table += entry.name.toUtf8() + ' ' + anchorJson(*entry.anchor);
    }
    QFile file(dir.filePath(QLatin1String(Anchor::kTableFile)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(table) == table.size();
}

QImage ArtBook::contactSheet() const
{
    constexpr int kColumns = 16;
    constexpr int kCell = 180;
    constexpr int kLabel = 22;
    // Rounds up: 16 entries give one row, 17 give two.
    const int rows = static_cast<int>((m_entries.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCell, rows * (kCell + kLabel), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Palette::cream);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        const int column = static_cast<int>(i % kColumns);
        const int row = static_cast<int>(i / kColumns);
        const QRect cell(column * kCell, row * (kCell + kLabel), kCell, kCell + kLabel);
        const QRect frame = cell.adjusted(6, 6, -6, -kLabel);
        painter.fillRect(frame, Palette::sand);
        // Larger images shrink to the frame; those that already fit keep their real size.
        QSizeF fitted = QSizeF(entry.image.size()).scaled(QSizeF(frame.size()), Qt::KeepAspectRatio);
        if (entry.image.width() <= frame.width() && entry.image.height() <= frame.height())
            fitted = entry.image.size();
        const QRectF target(frame.center().x() - fitted.width() / 2 + 0.5, frame.center().y() - fitted.height() / 2 + 0.5,
                            fitted.width(), fitted.height());
        painter.drawImage(target, entry.image);
        painter.setPen(Palette::ink);
        painter.drawText(QRect(cell.left(), frame.bottom() + 2, kCell, kLabel), Qt::AlignCenter,
                         QStringLiteral("%1 %2x%3").arg(entry.name).arg(entry.image.width()).arg(entry.image.height()));
    }
    painter.end();
    return sheet;
}
