/*
 * Covers the postcard image a desk is exported as: its suggested file name, where the desk lies on
 * it, and writing it as a PNG. fileName pairs a picture with a name built from the desk's name and
 * the shape, suggestedFileName adds the extension, and save encodes and then writes, returning a
 * failure or nothing. The name tests pass a null QImage, since they never encode it, and each
 * saving test works in a QTemporaryDir of its own that is removed when the test ends.
 */
#include "scene/DeskImage.h"

#include "scene/ArtCaches.h"
#include "scene/DeskScene.h"
#include "scene/ResourceBundle.h"

#include "LayerPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr Date kNoon{800'000'000};

struct NameCase {
    const char* label;
    QString deskName;
    bool wallpaper;
    QString name;
};

// Each character that cannot stay becomes one hyphen, with no merging or trimming: the tab, line
// feed and carriage return of "a\tb\nc\r" give a-b-c-, and the hyphen before the shape still
// follows. A tag character beyond the basic plane takes two UTF-16 units yet gives one hyphen. A
// zero-width joiner stays between emoji but is replaced after a letter.
class DeskImageName : public testing::TestWithParam<NameCase> {};

TEST_P(DeskImageName, BuildsTheSuggestedName)
{
    const NameCase& c = GetParam();
    const DeskImage image = DeskImage::fileName(QImage(), c.deskName, c.wallpaper);
    EXPECT_EQ(image.name, c.name);
    EXPECT_EQ(image.suggestedFileName(), c.name + QStringLiteral(".png"));
}

// Two slashes leave three empty pieces joined by two hyphens, between the hyphens that
// bracket the desk's name: four in all.
INSTANTIATE_TEST_SUITE_P(
    Names, DeskImageName,
    testing::Values(
        NameCase{"separators", QStringLiteral("a/b:c"), false, QStringLiteral("다락별-a-b-c-정사각형")},
        NameCase{"twoSlashes", QStringLiteral("//"), false, QStringLiteral("다락별----정사각형")},
        NameCase{"empty", QString(), true, QStringLiteral("다락별--배경화면")},
        NameCase{"backslash", QStringLiteral("C:\\desk"), true, QStringLiteral("다락별-C--desk-배경화면")},
        NameCase{"tabAndBreak", QStringLiteral("a\tb\nc\r"), false, QStringLiteral("다락별-a-b-c--정사각형")},
        NameCase{"spacesStay", QStringLiteral(" 나의 책상 ."), false, QStringLiteral("다락별- 나의 책상 .-정사각형")},
        NameCase{"directionOverride", QStringLiteral("gnp.\u202Eexe"), false, QStringLiteral("다락별-gnp.-exe-정사각형")},
        NameCase{"invisibleFormat", QStringLiteral("a\u200Bb\uFEFFc\u00AD"), false, QStringLiteral("다락별-a-b-c--정사각형")},
        NameCase{"tagBeyondThePlane", QStringLiteral("a") + QString::fromUcs4(U"\U000E0041", 1) + u'b', false,
                 QStringLiteral("다락별-a-b-정사각형")},
        NameCase{"deleteAndNull", QStringLiteral("a\u007Fb") + QChar(u'\0') + u'c', true, QStringLiteral("다락별-a-b-c-배경화면")},
        NameCase{"loneSurrogate", QStringLiteral("a") + QChar(0xD800) + u'b', false, QStringLiteral("다락별-a-b-정사각형")},
        NameCase{"emojiStays", QStringLiteral("곰🐻"), false, QStringLiteral("다락별-곰🐻-정사각형")},
        NameCase{"joinedEmojiStays", QStringLiteral("👨\u200D👩\u200D👧"), false,
                 QStringLiteral("다락별-👨\u200D👩\u200D👧-정사각형")},
        NameCase{"strayJoiner", QStringLiteral("a\u200Db\u200D"), false, QStringLiteral("다락별-a-b--정사각형")}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

struct LongCase {
    const char* label;
    QString character;
    // Large enough that the desk's name alone exceeds the 228 bytes left for it: 30 joined emoji
    // of 18 bytes make 540. With a shorter name the lower bound on the length would not hold.
    int repeat;
};

class DeskImageLongName : public testing::TestWithParam<LongCase> {};

// However long the desk's name, the offered file name fits the file system's 255 bytes,
// keeps the shape and the extension, and loses only whole characters from the desk's name.
TEST_P(DeskImageLongName, FitsTheFileSystem)
{
    const LongCase& c = GetParam();
    const QString deskName = c.character.repeated(c.repeat);
    const DeskImage image = DeskImage::fileName(QImage(), deskName, false);
    const QByteArray bytes = image.suggestedFileName().toUtf8();
    EXPECT_LE(bytes.size(), DeskImage::kMaxFileNameBytes);
    // One more character would not have fitted. In the combining row a character takes 5 bytes, so
    // 45 of them fill 225 of the 228 bytes and the file name comes to 252, which is above 255 - 5.
    EXPECT_GT(bytes.size(), DeskImage::kMaxFileNameBytes - c.character.toUtf8().size());
    EXPECT_TRUE(image.suggestedFileName().endsWith(QStringLiteral("-정사각형.png")));
    // Cuts off the 4 UTF-16 units of the prefix and the 5 of the shape, which leaves what was kept
    // of the desk's name. These are units, not bytes: the prefix alone takes 10 bytes.
    const QString kept = image.name.mid(4, image.name.size() - 4 - 5);
    EXPECT_TRUE(deskName.startsWith(kept));
    EXPECT_EQ(kept.size() % c.character.size(), 0) << "a character was split";
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Characters, DeskImageLongName,
                         testing::Values(LongCase{"latin", QStringLiteral("a"), 400},
                                         LongCase{"hangul", QStringLiteral("별"), 200},
                                         LongCase{"emoji", QStringLiteral("🐻"), 100},
                                         LongCase{"combining", QStringLiteral("e\u0301\u0302"), 100},
                                         LongCase{"joinedEmoji", QStringLiteral("👨\u200D👩\u200D👧"), 30}),
                         [](const testing::TestParamInfo<LongCase>& info) { return std::string(info.param.label); });

TEST(DeskImage, ANameThatFitsIsKeptWhole)
{
    // 255 bytes less ".png", "다락별-" and "-정사각형" (4, 10 and 13 bytes) leaves 228.
    const QString deskName(228, u'a');
    EXPECT_EQ(DeskImage::fileName(QImage(), deskName, false).name.toUtf8().size(), 251);
    // The 229th byte does not fit, so the added letter is dropped and both names come out equal.
    EXPECT_EQ(DeskImage::fileName(QImage(), deskName + u'b', false).name, DeskImage::fileName(QImage(), deskName, false).name);
}

// The wallpaper's drawing sits lower: 12 points in and 72 down, against the square's 19.
TEST(DeskImage, PlacesTheDeskLowerOnTheWallpaper)
{
    EXPECT_EQ(DeskImage::deskArea(false), QRectF(19, 19, 502, 502));
    // The area is moved down whole rather than shortened: its bottom edge lies at 84 + 908 = 992
    // and its centre at 84 + 454 = 538, the 466 + 72 checked below.
    EXPECT_EQ(DeskImage::deskArea(true), QRectF(12, 84, 406, 908));
    const QRectF square = DeskScene::sceneRect(DeskImage::deskArea(false));
    const QRectF wallpaper = DeskScene::sceneRect(DeskImage::deskArea(true));
    EXPECT_NEAR(square.width() / square.height(), 10.0 / 9.0, 1e-9);
    EXPECT_NEAR(square.center().y(), 270, 1e-9);
    EXPECT_NEAR(wallpaper.center().y(), 466 + 72, 1e-9);
    EXPECT_GT(wallpaper.top() / DeskImage::kWallpaper.height(), square.top() / DeskImage::kSquare.height());
}

class DeskImageExport : public testing::TestWithParam<bool> {};

TEST_P(DeskImageExport, WritesAPngOfThePostcardsPixelSize)
{
    const bool wallpaper = GetParam();
    const QSize pixels = wallpaper ? QSize(1290, 2796) : QSize(1620, 1620);
    ArtCaches art(ResourceBundle::artDirectory());
    const QImage rendered = DeskImage::render(Desk::starter(), wallpaper, kNoon, art);
    ASSERT_EQ(rendered.size(), pixels);
    const DeskImage image = DeskImage::fileName(rendered, QStringLiteral("나의 책상"), wallpaper);
    LayerPicture::save(rendered, wallpaper ? QStringLiteral("postcard-wallpaper") : QStringLiteral("postcard-square"));

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(image.suggestedFileName());
    // save returns the failure, so an empty optional means that the file was written.
    ASSERT_FALSE(image.save(path).has_value());
    QImage read;
    ASSERT_TRUE(read.load(path, "PNG"));
    EXPECT_EQ(read.size(), pixels);
    // The corners show the sky, not the desk or its shadow.
    EXPECT_EQ(read.pixelColor(2, 2).alpha(), 255);
    // Hidden files are counted too, so a temporary file left beside the PNG would fail here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeskImageExport, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "wallpaper" : "square"; });

class FullDisk final : public DurableFile {
protected:
    // Answers as the system's write does on a full disk: -1, with the reason in errno. The failure
    // that save returns must carry that same code.
    ssize_t writeSome(int, const char*, size_t) const override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST(DeskImage, AFailedWriteLeavesNoFile)
{
    // The image needs pixels, or save would stop at encoding and never reach the failing write.
    QImage small(30, 27, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::red);
    const DeskImage image = DeskImage::fileName(small, QStringLiteral("책상"), false);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(image.suggestedFileName());
    const auto failure = image.save(path, FullDisk());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, DeskImage::Failure::Kind::write);
    ASSERT_TRUE(failure->error.has_value());
    EXPECT_EQ(failure->error->code, ENOSPC);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(DeskImage, AnImageWithoutPixelsIsNotWritten)
{
    const DeskImage image = DeskImage::fileName(QImage(), QStringLiteral("책상"), true);
    // A null image has nothing to encode, so exportPNG gives no bytes, and save reports encode
    // rather than write and leaves no file.
    EXPECT_FALSE(image.exportPNG().has_value());
    QTemporaryDir folder;
    const auto failure = image.save(QDir(folder.path()).filePath(image.suggestedFileName()));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, DeskImage::Failure::Kind::encode);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
