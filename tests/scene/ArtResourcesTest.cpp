/*
 * Checks the generated art folder against the names that ResourceNames gives. Images, packed
 * pixels and anchors are made separately but used together, so the tests compare them with each
 * other as well as with fixed counts. The fixture loads the anchor table once per test, while
 * images are read from the folder as needed. Without generated resources the setup fails and the
 * test bodies don't run.
 */
#include "scene/Anchor.h"
#include "scene/ArtGeometry.h"
#include "scene/PixelFile.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>

// The generated "Art" folder of this build: every name the desk asks for, with anchors
// that are sane and agree with their images.

namespace {

QDir artFolder() { return QDir(ResourceBundle::artDirectory()); }

// Asks the reader for the size without decoding the picture. A missing or unreadable file gives an
// invalid size, which callers have to check before dividing.
QSize imageSize(const QString& name)
{
    return QImageReader(artFolder().filePath(name + QStringLiteral(".png"))).size();
}

// Tells case and part images from decor by trying the name of every model of every part, because
// the two kinds measure their anchors against different areas.
bool isTowerArt(const QString& name)
{
    for (Part part : kAllParts) {
        for (int option = 0; option < ResourceNames::modelCount(part); ++option) {
            if (artName(part, option) == name)
                return true;
        }
    }
    return false;
}

class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ResourceBundle::root().isEmpty()) << "no generated resources; set HEARTHNOOK_RESOURCES";
        // Goes through the same loading as the program, so it holds the table file's anchors if
        // that file can be read.
        m_table = Anchor::loadTable(ResourceBundle::artDirectory());
    }

    AnchorTable m_table;
};

TEST_F(ArtFolder, HoldsEveryImageTheDeskNames)
{
    const QStringList names = ResourceNames::art();
    // 3 rooms, 180 decor, 3 cases and 33 parts, 60 cards, the memo card, the prize machine, 6 sockets.
    EXPECT_EQ(names.size(), 3 + 180 + 36 + 60 + 1 + 1 + 6);
    for (const QString& name : names) {
        const QSize size = imageSize(name);
        EXPECT_TRUE(size.isValid() && !size.isEmpty()) << name.toStdString();
    }
}

TEST_F(ArtFolder, PackedPixelsAreExactlyTheDecodedImages)
{
    // The program draws from the packed pixels; they must be what decoding the PNG and
    // premultiplying it gives, down to the faint edges where premultiplying rounds.
    for (const QString& name : ResourceNames::art()) {
        const QImage packed = PixelFile::read(artFolder().filePath(name + QLatin1String(PixelFile::kExtension)));
        ASSERT_FALSE(packed.isNull()) << name.toStdString();
        // A PNG that can't be read leaves this image null, which can't equal the packed one, so a
        // missing file fails here as well.
        const QImage decoded =
            QImage(artFolder().filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(packed.format(), QImage::Format_ARGB32_Premultiplied) << name.toStdString();
        EXPECT_TRUE(packed == decoded) << name.toStdString();
    }
}

TEST_F(ArtFolder, EveryPlacedImageHasItsAnchor)
{
    const QStringList anchored = ResourceNames::anchored();
    // These are the 180 decor images and the 36 cases and parts. The other 71 images have no
    // anchor.
    EXPECT_EQ(anchored.size(), 216);
    for (const QString& name : anchored)
        EXPECT_TRUE(m_table.contains(name)) << name.toStdString();
    // And no anchor file stands for an image that is not drawn.
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        EXPECT_TRUE(anchored.contains(it.key())) << it.key().toStdString();
}

TEST_F(ArtFolder, TheAnchorTableHoldsExactlyTheAnchorFiles)
{
    // The program reads the one table; it must say what the files say, to the last bit.
    ASSERT_TRUE(artFolder().exists(QLatin1String(Anchor::kTableFile)));
    // Rebuilds the table from the separate files, with the file name without its extension as the
    // key. A file that doesn't decode stops the test, whereas loadTable would skip it.
    AnchorTable files;
    for (const QFileInfo& info : artFolder().entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.fileName().toStdString();
        const std::optional<Anchor> anchor = Anchor::decode(file.readAll());
        ASSERT_TRUE(anchor.has_value()) << info.fileName().toStdString();
        files.insert(info.completeBaseName(), *anchor);
    }
    EXPECT_EQ(files.size(), ResourceNames::anchored().size());
    EXPECT_TRUE(m_table == files);
}

TEST_F(ArtFolder, AnchorsAreFiniteAndInsideTheirArea)
{
    // An anchor touching the border can end up a hair outside once half its size is added or
    // subtracted, since the fractions are rounded doubles.
    constexpr double kSlack = 1e-9;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        const Anchor& a = it.value();
        const std::string name = it.key().toStdString();
        for (double value : {a.x, a.y, a.width, a.height})
            EXPECT_TRUE(std::isfinite(value)) << name;
        EXPECT_GT(a.width, 0) << name;
        EXPECT_GT(a.height, 0) << name;
        // x and y are the centre, so the edges lie half a width or height away. All four must stay
        // between 0 and 1.
        EXPECT_GE(a.x - a.width / 2, -kSlack) << name;
        EXPECT_GE(a.y - a.height / 2, -kSlack) << name;
        EXPECT_LE(a.x + a.width / 2, 1 + kSlack) << name;
        EXPECT_LE(a.y + a.height / 2, 1 + kSlack) << name;
    }
}

TEST_F(ArtFolder, ImagesKeepTheShapeTheirAnchorsGiveThem)
{
    for (const QString& name : ResourceNames::anchored()) {
        const auto found = m_table.constFind(name);
        // The iterator is dereferenced below, so a missing anchor has to stop the test here.
        ASSERT_NE(found, m_table.cend()) << name.toStdString();
        const QSize size = imageSize(name);
        ASSERT_FALSE(size.isEmpty()) << name.toStdString();
        // Decor anchors are fractions of the 10 : 9 scene, tower anchors of a square.
        const double areaAspect = isTowerArt(name) ? 1.0 : ArtGeometry::kSceneAspect;
        const double expected = found->width / found->height * areaAspect;
        const double actual = static_cast<double>(size.width()) / size.height();
        // The ratio may be 1% off, because image sizes are whole pixels.
        EXPECT_NEAR(actual / expected, 1.0, 0.01) << name.toStdString();
    }
}

TEST_F(ArtFolder, RoomsFillTheSceneAndSocketsAreSquare)
{
    for (Mood mood : kAllMoods) {
        const QSize size = imageSize(ResourceNames::base(mood));
        // Rooms have no anchor to compare with, so their shape is checked against the scene's
        // directly.
        EXPECT_NEAR(static_cast<double>(size.width()) / size.height(), ArtGeometry::kSceneAspect, 0.005);
    }
    for (int processor = 0; processor < ResourceNames::modelCount(Part::cpu); ++processor) {
        const QSize size = imageSize(ResourceNames::socket(processor));
        EXPECT_EQ(size.width(), size.height()) << processor;
    }
}

TEST_F(ArtFolder, MoodChangesTheLightNotThePlace)
{
    for (Decor slot : kAllDecor) {
        for (int variant = 0; variant < kVariantsPerSlot; ++variant) {
            // An unknown name gives a default anchor here, so this test alone doesn't notice
            // missing ones. EveryPlacedImageHasItsAnchor does that.
            const Anchor day = m_table.value(ResourceNames::decor(slot, Mood::day, variant));
            for (Mood mood : {Mood::sunset, Mood::night})
                EXPECT_EQ(m_table.value(ResourceNames::decor(slot, mood, variant)), day)
                    << ResourceNames::decor(slot, mood, variant).toStdString();
        }
    }
}

TEST_F(ArtFolder, VariantsAndMoodsAreDrawnApart)
{
    for (Decor slot : kAllDecor) {
        QList<QImage> variants;
        for (int variant = 0; variant < kVariantsPerSlot; ++variant)
            variants << QImage(artFolder().filePath(ResourceNames::decor(slot, Mood::day, variant) + QStringLiteral(".png")));
        for (int a = 0; a < kVariantsPerSlot; ++a) {
            // Starting b after a compares each pair once and never an image with itself.
            for (int b = a + 1; b < kVariantsPerSlot; ++b)
                EXPECT_NE(variants[a], variants[b]) << rawValue(slot).toStdString() << a << b;
        }
        // One variant per slot is enough to show that night art isn't a copy of the day art.
        const QImage night(artFolder().filePath(ResourceNames::decor(slot, Mood::night, 0) + QStringLiteral(".png")));
        EXPECT_NE(night, variants[0]) << rawValue(slot).toStdString();
    }
}

} // namespace
