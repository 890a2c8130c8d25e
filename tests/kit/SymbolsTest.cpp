/*
 * Checks the table of symbol names against the icon font installed on the machine, so the first
 * test needs Material Icons to be present. That test walks the listed names to their glyphs, and
 * the others cover duplicates, unknown names and a fixed list of lookups.
 */
#include "kit/Symbols.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(Symbols, EveryNameHasAGlyphInTheIconFont)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        << "the Material Icons font is not installed";
    const QFont font = Symbols::font(24);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    // Qt quietly substitutes another font when a family is missing, so the family actually loaded
    // is compared too.
    ASSERT_EQ(raw.familyName(), QStringLiteral("Material Icons"));
    const QFontMetrics metrics(font);
    const QStringList names = Symbols::names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QChar symbol = Symbols::glyph(name);
        // A null character stands for an unknown name, so the test stops before asking the font
        // about it.
        ASSERT_FALSE(symbol.isNull()) << name.toStdString();
        EXPECT_TRUE(metrics.inFontUcs4(symbol.unicode())) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(symbol)) << name.toStdString();
    }
}

TEST(Symbols, NamesAreUniqueAndUnknownNamesDrawNothing)
{
    const QStringList names = Symbols::names();
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_TRUE(Symbols::glyph(u"no.such.symbol").isNull());
    EXPECT_TRUE(Symbols::glyph(u"").isNull());
}

// The symbols the desk's hot spots, the monitor panel and the studio's chrome name.
TEST(Symbols, KnowsTheSymbolsTheViewsUse)
{
    for (const char16_t* name : {u"power", u"lock.fill", u"checkmark.circle.fill", u"hammer.fill", u"pip.enter",
                                 u"desktopcomputer", u"sun.max.fill", u"sunset.fill", u"moon.stars.fill"})
        EXPECT_FALSE(Symbols::glyph(QStringView(name)).isNull()) << QString::fromUtf16(name).toStdString();
}

} // namespace
