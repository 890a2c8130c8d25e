/*
 * Follows pictures from a folder on disk through SpriteCache to a painted canvas. The fixture
 * gives a temporary folder, which the tests fill with PNG files or packed pixel files before
 * asking a cache over that folder for images by name. Files are often added, removed or spoilt
 * between two requests, so the order of these steps decides whether an answer came from memory or
 * from disk. The last tests paint sprites and anchored layers onto a transparent canvas and read
 * the pixels back to see where colour landed.
 */
#include "scene/LayerImage.h"
#include "scene/PixelFile.h"
#include "scene/Sprite.h"
#include "scene/SpriteCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each has an empty folder of its own, which
// QTemporaryDir removes afterwards. File names can therefore repeat between tests.
class SpriteFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    // The ASSERT inside returns from this helper alone: a failed save marks the test as failed,
    // but the test body carries on.
    void writeImage(const QString& name, QSize size, QColor colour = Qt::red) const
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path(name + QStringLiteral(".png")), "PNG"));
    }

    // An image with faint, half and opaque pixels, whose premultiplied values round.
    static QImage shaded(QSize size)
    {
        // The format is not premultiplied, so converting it has to round: green 200 at alpha 37
        // becomes 200 * 37 / 255, about 29. The pattern depends on the position alone, so two
        // calls with one size give equal images, and a test can build its expected picture afresh.
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgba(40 * x % 256, 200, 17 * y % 256, (x * 37 + y * 11) % 256));
        }
        return image;
    }

    void writePixels(const QString& name, const QImage& image) const
    {
        ASSERT_TRUE(PixelFile::write(image, path(name + QLatin1String(PixelFile::kExtension))));
    }

    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

TEST_F(SpriteFolder, CostIsFourBytesAPoint)
{
    writeImage(QStringLiteral("wide"), {400, 300});
    SpriteCache cache(folder());
    const QImage image = cache.image(QStringLiteral("wide"));
    ASSERT_FALSE(image.isNull());
    // 400 x 300 pixels at 4 bytes each make 480,000. The default limit checked below is 52 MiB,
    // given in bytes.
    EXPECT_EQ(SpriteCache::cost(image), 480'000);
    EXPECT_EQ(cache.totalCost(), 480'000);
    EXPECT_EQ(SpriteCache::kCostLimit, 52 * 1'048'576);
}

// A name that was not found must not be remembered as missing: the same cache object has to find
// the file once it exists.
TEST_F(SpriteFolder, AMissIsLookedUpAgain)
{
    SpriteCache cache(folder());
    EXPECT_TRUE(cache.image(QStringLiteral("late")).isNull());
    EXPECT_FALSE(cache.contains(QStringLiteral("late")));
    writeImage(QStringLiteral("late"), {8, 6});
    EXPECT_EQ(cache.image(QStringLiteral("late")).size(), QSize(8, 6));
}

TEST_F(SpriteFolder, AnUndecodableImageIsNotRemembered)
{
    {
        QFile file(path(QStringLiteral("torn.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The start resembles a PNG signature, but the rest cannot be decoded. The enclosing block
        // closes the file, so the bytes are on disk before the cache looks for them.
        file.write("\x89PNG but not really");
    }
    SpriteCache cache(folder());
    EXPECT_TRUE(cache.image(QStringLiteral("torn")).isNull());
    EXPECT_FALSE(cache.contains(QStringLiteral("torn")));
    QFile::remove(path(QStringLiteral("torn.png")));
    writeImage(QStringLiteral("torn"), {3, 3});
    EXPECT_FALSE(cache.image(QStringLiteral("torn")).isNull());
}

TEST_F(SpriteFolder, AHitDoesNotReadTheFileAgain)
{
    writeImage(QStringLiteral("kept"), {10, 10}, Qt::blue);
    SpriteCache cache(folder());
    ASSERT_FALSE(cache.image(QStringLiteral("kept")).isNull());
    // With the file gone, the second request can be answered from memory alone.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("kept.png"))));
    const QImage again = cache.image(QStringLiteral("kept"));
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(QColor(again.pixel(5, 5)), QColor(Qt::blue));
}

TEST_F(SpriteFolder, PackedPixelsAreReadBeforeThePng)
{
    // The two files hold different pictures under one name, so the result shows which of them was
    // read.
    writeImage(QStringLiteral("both"), {6, 5}, Qt::red);
    const QImage drawn = shaded({6, 5});
    writePixels(QStringLiteral("both"), drawn);
    SpriteCache cache(folder());
    const QImage image = cache.image(QStringLiteral("both"));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(image == drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(SpriteFolder, APackedImageOutlivesItsCacheAndPaintingACopyChangesNeither)
{
    // Plain colour over a wide image, as in the art, so that LZ4 finds long matches.
    QImage drawn(300, 40, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is written.
    QPainter(&drawn).drawImage(QPoint(100, 10), shaded({60, 20}));
    writePixels(QStringLiteral("packed"), drawn);
    QImage kept;
    {
        // The inner block destroys the cache while one image from it lives on, so that image's
        // pixels must not depend on the cache's lifetime.
        SpriteCache cache(folder());
        kept = cache.image(QStringLiteral("packed"));
        QImage painted = cache.image(QStringLiteral("packed"));
        // Filling makes this QImage detach from the pixels it shares. The next request must still
        // give the drawn picture, and the file is read once more at the end to show that it did
        // not change either.
        painted.fill(Qt::green);
        EXPECT_TRUE(cache.image(QStringLiteral("packed")) == drawn);
        cache.clear();
    }
    EXPECT_TRUE(kept == drawn);
    EXPECT_TRUE(PixelFile::read(path(QStringLiteral("packed") + QLatin1String(PixelFile::kExtension))) == drawn);
}

// Waits, a few seconds at most, for the images being read ahead to be kept.
bool kept(const SpriteCache& cache, const QStringList& names)
{
    // Polls up to 1000 times with 5 ms between, about 5 seconds. It asks contains() because
    // image() would load a missing entry itself and hide a prefetch that did nothing.
    for (int i = 0; i < 1000; ++i) {
        if (std::ranges::all_of(names, [&](const QString& name) { return cache.contains(name); }))
            return true;
        QThread::msleep(5);
    }
    return false;
}

TEST_F(SpriteFolder, ImagesReadAheadAreKeptWhileAMissIsNot)
{
    const QStringList names{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    // Widths of 20, 21 and 22 make the pictures differ, so one kept under another's name would be
    // noticed.
    for (int index = 0; index < names.size(); ++index)
        writePixels(names[index], shaded({20 + index, 10}));
    writeImage(QStringLiteral("png"), {5, 4}, Qt::blue);
    SpriteCache cache(folder());
    cache.prefetch(names + QStringList{QStringLiteral("png"), QStringLiteral("missing")});
    // The wait has to come before the files are removed, since the reading ahead may still be
    // going on when prefetch returns.
    ASSERT_TRUE(kept(cache, names + QStringList{QStringLiteral("png")}));
    // Read once: the files are not needed again.
    for (const QString& name : names)
        ASSERT_TRUE(QFile::remove(path(name + QLatin1String(PixelFile::kExtension))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("png.png"))));
    for (int index = 0; index < names.size(); ++index)
        EXPECT_TRUE(cache.image(names[index]) == shaded({20 + index, 10}).convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << names[index].toStdString();
    EXPECT_EQ(QColor(cache.image(QStringLiteral("png")).pixel(2, 2)), QColor(Qt::blue));
    EXPECT_FALSE(cache.contains(QStringLiteral("missing")));
}

TEST_F(SpriteFolder, ThreadsAskingForOneImageAtOnceAllGetItAndItIsKeptOnce)
{
    QImage drawn(640, 480, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter(&drawn).drawImage(QPoint(100, 100), shaded({300, 200}));
    writePixels(QStringLiteral("shared"), drawn);
    SpriteCache cache(folder());
    constexpr int kThreads = 8;
    // Sized before the threads start, so the vector never reallocates and each thread writes an
    // element of its own. The results are read after all threads are joined.
    std::vector<QImage> seen(kThreads);
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        // The index is captured by value because the loop goes on changing it while threads run;
        // the rest is shared by reference and outlives the joins.
        threads.emplace_back([&, index] {
            // All start together, so that most ask while another is reading.
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            seen[static_cast<std::size_t>(index)] = cache.image(QStringLiteral("shared"));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const QImage& image : seen)
        EXPECT_TRUE(image == drawn);
    // One copy costs 640 * 480 * 4 = 1,228,800 bytes. Keeping the image twice would double the
    // total.
    EXPECT_EQ(cache.totalCost(), SpriteCache::cost(drawn));
}

struct BrokenPixels {
    const char* name;
    // What is done to a good file of a 4 x 3 image.
    std::function<void(QByteArray&)> spoil;
};

// The header's words: the byte order at 4, the width at 8, the height at 12 and the packed
// length at 16; the packed pixels follow from 20.
constexpr qsizetype kHeightAt = 12;
constexpr qsizetype kLengthAt = 16;
constexpr qsizetype kHeaderSize = 20;

// Copies the bytes instead of casting the pointer, which avoids trouble with alignment and
// aliasing. The word is in the machine's own byte order, and four bytes must exist from the given
// position.
std::uint32_t wordAt(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.constData() + at, sizeof word);
    return word;
}

void setWord(QByteArray& bytes, qsizetype at, std::uint32_t word) { std::memcpy(bytes.data() + at, &word, sizeof word); }

// What an older build wrote for a 4 x 3 image: the header without the length, then the
// raw pixels.
QByteArray unpackedFile()
{
    // The result is 16 header bytes and 4 * 3 * 4 = 48 pixel bytes, 64 in all. Read by the present
    // layout, the first red pixel, 0xFFFF0000, falls where the packed length belongs and claims
    // far more bytes than follow.
    QImage pixels(4, 3, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    QByteArray bytes("HNPX");
    bytes.resize(16);
    setWord(bytes, 4, 0x01020304);
    setWord(bytes, 8, static_cast<std::uint32_t>(pixels.width()));
    setWord(bytes, 12, static_cast<std::uint32_t>(pixels.height()));
    bytes.append(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    return bytes;
}

// GoogleTest finds this by argument lookup and shows the case's name in its messages; without it,
// it would dump the struct's raw bytes.
void PrintTo(const BrokenPixels& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenPixelFile : public SpriteFolder, public ::testing::WithParamInterface<BrokenPixels> {};

TEST_P(BrokenPixelFile, IsPassedOverForThePngAndNotRemembered)
{
    const QString file = path(QStringLiteral("art") + QLatin1String(PixelFile::kExtension));
    writePixels(QStringLiteral("art"), shaded({4, 3}));
    QByteArray bytes;
    {
        QFile good(file);
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        bytes = good.readAll();
    }
    // Starts from a file the real writer made, so the one change in the case is the sole reason
    // for refusing it.
    GetParam().spoil(bytes);
    {
        QFile spoilt(file);
        // Truncating matters for the cases that shorten the data: no tail of the good file may
        // remain behind it.
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(spoilt.write(bytes), bytes.size());
    }
    EXPECT_TRUE(PixelFile::read(file).isNull());
    SpriteCache cache(folder());
    // No PNG exists yet, so the refused file leads to an empty result. The spoilt file stays in
    // place when the PNG is added, and the next request must pass over it again.
    EXPECT_TRUE(cache.image(QStringLiteral("art")).isNull());
    EXPECT_FALSE(cache.contains(QStringLiteral("art")));
    writeImage(QStringLiteral("art"), {4, 3}, Qt::blue);
    const QImage fallback = cache.image(QStringLiteral("art"));
    ASSERT_EQ(fallback.size(), QSize(4, 3));
    EXPECT_EQ(QColor(fallback.pixel(1, 1)), QColor(Qt::blue));
}

// The good file unpacks to 4 * 3 * 4 = 48 bytes. Changing the stored height to 4 asks for 64 and a
// height of 2 for 32, so unpacking ends short of the size or runs past it. The names become part
// of the test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, BrokenPixelFile,
    ::testing::Values(BrokenPixels{"empty", [](QByteArray& b) { b.clear(); }},
                      BrokenPixels{"torn_header", [](QByteArray& b) { b.truncate(10); }},
                      BrokenPixels{"torn_pixels", [](QByteArray& b) { b.chop(4); }},
                      BrokenPixels{"trailing_bytes", [](QByteArray& b) { b.append("more"); }},
                      BrokenPixels{"other_tag", [](QByteArray& b) { b[0] = 'P'; }},
                      BrokenPixels{"other_byte_order", [](QByteArray& b) { std::reverse(b.begin() + 4, b.begin() + 8); }},
                      BrokenPixels{"no_width", [](QByteArray& b) { std::fill(b.begin() + 8, b.begin() + 12, '\0'); }},
                      BrokenPixels{"huge", [](QByteArray& b) { std::fill(b.begin() + 8, b.begin() + 16, '\xff'); }},
                      BrokenPixels{"corrupt_body", [](QByteArray& b) { std::fill(b.begin() + kHeaderSize, b.end(), '\xff'); }},
                      BrokenPixels{"torn_body_of_its_stored_length",
                                   [](QByteArray& b) {
                                       b.chop(4);
                                       // The stored length shrinks together with the body, so
                                       // length and file size still agree and the damage shows
                                       // only when the pixels are unpacked.
                                       setWord(b, kLengthAt, wordAt(b, kLengthAt) - 4);
                                   }},
                      BrokenPixels{"stored_length_too_long",
                                   [](QByteArray& b) { setWord(b, kLengthAt, wordAt(b, kLengthAt) + 1); }},
                      BrokenPixels{"stored_length_too_short",
                                   [](QByteArray& b) { setWord(b, kLengthAt, wordAt(b, kLengthAt) - 1); }},
                      BrokenPixels{"no_stored_length", [](QByteArray& b) { setWord(b, kLengthAt, 0); }},
                      BrokenPixels{"unpacks_short_of_its_size", [](QByteArray& b) { setWord(b, kHeightAt, 4); }},
                      BrokenPixels{"unpacks_past_its_size", [](QByteArray& b) { setWord(b, kHeightAt, 2); }},
                      BrokenPixels{"unpacked_from_an_older_build", [](QByteArray& b) { b = unpackedFile(); }}),
    [](const ::testing::TestParamInfo<BrokenPixels>& info) { return std::string(info.param.name); });

TEST_F(SpriteFolder, EvictsOnceOverTheLimit)
{
    writeImage(QStringLiteral("a"), {10, 10});
    writeImage(QStringLiteral("b"), {10, 10});
    // Each 10 x 10 image costs 400 bytes. The two together, 800, exceed the limit of 600, so the
    // earlier one has to go and 400 remain.
    SpriteCache cache(folder(), 600);
    cache.image(QStringLiteral("a"));
    cache.image(QStringLiteral("b"));
    EXPECT_LE(cache.totalCost(), 600);
    EXPECT_TRUE(cache.contains(QStringLiteral("b")));
    EXPECT_FALSE(cache.contains(QStringLiteral("a")));
    // An image larger than the whole limit is still handed out.
    writeImage(QStringLiteral("huge"), {20, 20});
    // This image costs 20 * 20 * 4 = 1600 bytes, more than the whole limit, yet the caller must
    // still receive it.
    EXPECT_FALSE(cache.image(QStringLiteral("huge")).isNull());
}

TEST_F(SpriteFolder, AMissingSpriteTakesNoSpaceAndDrawsNothing)
{
    SpriteCache cache(folder());
    const Sprite sprite(QStringLiteral("nothing"), cache);
    EXPECT_TRUE(sprite.isEmpty());
    EXPECT_TRUE(sprite.size().isEmpty());
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The frame covers the whole canvas, so anything drawn for the missing image would show at the
    // centre.
    sprite.paint(painter, QRectF(0, 0, 20, 20));
    painter.end();
    EXPECT_EQ(qAlpha(canvas.pixel(10, 10)), 0);
}

TEST_F(SpriteFolder, SpriteStretchesToItsFrame)
{
    writeImage(QStringLiteral("dot"), {4, 2}, Qt::green);
    SpriteCache cache(folder());
    const Sprite sprite(QStringLiteral("dot"), cache);
    EXPECT_EQ(sprite.size(), QSizeF(4, 2));
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The frame spans x 5 to 35 and y 10 to 30, and its proportions differ from the image's 2:1.
    // Keeping them would give a centred height of 15, starting at y 12.5, and leave the pixel at
    // (6, 11) empty. The sampled points keep a little away from the edges.
    sprite.paint(painter, QRectF(5, 10, 30, 20));
    painter.end();
    EXPECT_EQ(QColor(canvas.pixel(6, 11)), QColor(Qt::green));
    EXPECT_EQ(QColor(canvas.pixel(33, 28)), QColor(Qt::green));
    EXPECT_EQ(qAlpha(canvas.pixel(3, 20)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(20, 32)), 0);
}

// The filled rectangle is where paint is expected on the 100 x 90 canvas, and is absent when
// nothing may be drawn. An anchor gives the centre and then the size as fractions: for "corner",
// the centre is (25, 67.5) and the size 50 x 45, which gives x 0 to 50 and y 45 to 90.
struct LayerCase {
    const char* name;
    bool hasImage;
    std::optional<Anchor> anchor;
    std::optional<QRect> filled;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class LayerImagePlacement : public SpriteFolder, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerImagePlacement, DrawsOnlyWithAnImageAndAnAnchor)
{
    const LayerCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    if (c.hasImage)
        writeImage(name, {8, 8}, Qt::red);
    AnchorTable anchors;
    if (c.anchor)
        anchors.insert(name, *c.anchor);
    SpriteCache cache(folder());
    const LayerImage layer(name, QSizeF(100, 90), anchors, cache);
    // The frame follows from the anchor alone: the imageless case still has one, although it
    // paints nothing.
    EXPECT_EQ(layer.frame().has_value(), c.anchor.has_value());

    QImage canvas(100, 90, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    layer.paint(painter);
    painter.end();
    int painted = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Pixels within one of the rectangle's edge are in neither group, since smoothing may
            // leave them partly covered. With no rectangle expected, every pixel counts as outside
            // and must stay clear.
            const bool inside = c.filled && c.filled->adjusted(1, 1, -1, -1).contains(x, y);
            const bool outside = !c.filled || !c.filled->adjusted(-1, -1, 1, 1).contains(x, y);
            const int alpha = qAlpha(canvas.pixel(x, y));
            if (inside) {
                ASSERT_EQ(alpha, 255) << x << "," << y;
            }
            if (outside) {
                ASSERT_EQ(alpha, 0) << x << "," << y;
            }
            painted += alpha > 0;
        }
    }
    // Confirms that the layer painted at all exactly when a filled rectangle is expected.
    EXPECT_EQ(painted > 0, c.filled.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, LayerImagePlacement,
    ::testing::Values(LayerCase{"whole", true, Anchor{0.5, 0.5, 1, 1}, QRect(0, 0, 100, 90)},
                      LayerCase{"corner", true, Anchor{0.25, 0.75, 0.5, 0.5}, QRect(0, 45, 50, 45)},
                      LayerCase{"unanchored", true, std::nullopt, std::nullopt},
                      LayerCase{"imageless", false, Anchor{0.5, 0.5, 1, 1}, std::nullopt}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteFolder, LayerImageIsPlacedInsideItsAreaAtTheOrigin)
{
    writeImage(QStringLiteral("mug"), {4, 4});
    AnchorTable anchors{{QStringLiteral("mug"), Anchor{0.5, 0.5, 0.2, 0.2}}};
    SpriteCache cache(folder());
    const LayerImage layer(QStringLiteral("mug"), QSizeF(50, 50), anchors, cache);
    // The centre is 0.5 * 50 = 25 and the size 0.2 * 50 = 10, so the frame runs from 20 to 30 both
    // ways, relative to the layer's own area.
    EXPECT_EQ(layer.frame(), QRectF(20, 20, 10, 10));
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The origin moves the painted square to x 70 to 80. Of the two pixels read below, one is its
    // new centre and the other is where the centre would be without the move.
    layer.paint(painter, QPointF(50, 0));
    painter.end();
    EXPECT_EQ(qAlpha(canvas.pixel(75, 25)), 255);
    EXPECT_EQ(qAlpha(canvas.pixel(25, 25)), 0);
}

} // namespace
