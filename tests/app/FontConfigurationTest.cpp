/*
 * Checks that preferTrueTypeSymbols hides the web copies of the symbols font when a TrueType copy
 * exists, and that this changes no drawn glyph. The parameterized fixture copies installed font
 * files into a temporary folder and gives fontconfig a configuration of its own; the test adds the
 * rule first and then lists what is left. A separate test loads the installed files directly with
 * QRawFont and compares them glyph by glyph. Both skip when the font is not installed.
 */
#include "FontConfiguration.h"

#include <QImage>
#include <QRawFont>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSystemWoff2 = FontConfiguration::kSymbolsWebCopies / "MaterialIcons-Regular.woff2";
const fs::path kSystemWoff = FontConfiguration::kSymbolsWebCopies / "MaterialIcons-Regular.woff";

// All three files are needed: the fixture copies from each of them, so a partial installation
// counts as none.
bool symbolsInstalled()
{
    return fs::is_regular_file(FontConfiguration::kSymbolsTrueType) && fs::is_regular_file(kSystemWoff2)
        && fs::is_regular_file(kSystemWoff);
}

// The two flags choose which files SetUp copies. listed must be in sorted order, because
// listedSymbolFiles sorts what it returns.
struct Copies {
    const char* name;
    bool trueType;
    bool web;
    // File names (without folder) the symbols family is listed from.
    std::vector<std::string> listed;
};

// A private font folder laid out like the system's, holding the copies a case names, read
// by an otherwise empty configuration: what the rule leaves listed is all that is listed.
class SymbolCopies : public ::testing::TestWithParam<Copies> {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp early but TearDown still runs, which is why config starts as null
        // and is checked before it is destroyed.
        if (!symbolsInstalled())
            GTEST_SKIP() << "the symbols font is not installed";
        ASSERT_TRUE(root.isValid());
        trueTypeFolder = fs::path(root.path().toStdString()) / "truetype";
        webFolder = fs::path(root.path().toStdString()) / "woff";
        fs::create_directories(trueTypeFolder);
        fs::create_directories(webFolder);
        if (GetParam().trueType)
            fs::copy_file(FontConfiguration::kSymbolsTrueType, trueTypeFolder / "MaterialIcons-Regular.ttf");
        if (GetParam().web) {
            fs::copy_file(kSystemWoff2, webFolder / "MaterialIcons-Regular.woff2");
            fs::copy_file(kSystemWoff, webFolder / "MaterialIcons-Regular.woff");
        }
        config = FcConfigCreate();
        ASSERT_NE(config, nullptr);
        // The cache goes into the temporary folder too, so scanning the test fonts does not touch
        // the user's cache and leaves nothing behind.
        const std::string cache = "<fontconfig><cachedir>" + (fs::path(root.path().toStdString()) / "cache").string() + "</cachedir></fontconfig>";
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(cache.c_str()), FcTrue));
    }
    void TearDown() override
    {
        if (config != nullptr)
            FcConfigDestroy(config);
    }

    std::vector<std::string> listedSymbolFiles()
    {
        // Fontconfig applies its accept and reject rules while it adds fonts, so the folders go in
        // only here, after the test has added its rule. Adding them in SetUp would list the fonts
        // before the rule exists.
        EXPECT_TRUE(FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(trueTypeFolder.c_str())));
        EXPECT_TRUE(FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(webFolder.c_str())));
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Material Icons"));
        // The returned patterns carry only the properties named here, so the file must be asked
        // for.
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        std::vector<std::string> files;
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            // The string belongs to the pattern, so the name is copied out before the font set is
            // destroyed.
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.push_back(fs::path(reinterpret_cast<const char*>(file)).filename().string());
        }
        if (fonts != nullptr)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        // The order of the list is not part of the check; sorting puts ".woff" before ".woff2", as
        // the cases expect.
        std::sort(files.begin(), files.end());
        return files;
    }

    QTemporaryDir root;
    fs::path trueTypeFolder;
    fs::path webFolder;
    FcConfig* config = nullptr;
};

TEST_P(SymbolCopies, LeavesOnlyTheTrueTypeCopyListedWhenThereIsOne)
{
    // The result must follow the TrueType copy alone: true even without web copies, and false with
    // only web copies, which then both stay listed.
    const bool added = FontConfiguration::preferTrueTypeSymbols(config, trueTypeFolder / "MaterialIcons-Regular.ttf", webFolder);
    EXPECT_EQ(added, GetParam().trueType);
    EXPECT_EQ(listedSymbolFiles(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(FontConfiguration, SymbolCopies,
    ::testing::Values(Copies{"both", true, true, {"MaterialIcons-Regular.ttf"}},
        Copies{"onlyWeb", false, true, {"MaterialIcons-Regular.woff", "MaterialIcons-Regular.woff2"}},
        Copies{"onlyTrueType", true, false, {"MaterialIcons-Regular.ttf"}},
        Copies{"neither", false, false, {}}),
    [](const ::testing::TestParamInfo<Copies>& info) { return std::string(info.param.name); });

// The rule only changes which file the symbols come from: every glyph of the TrueType copy
// must draw the same pixels as the web copy the font database used to pick.
TEST(FontConfigurationSymbols, TrueTypeCopyDrawsTheSameGlyphsAsTheWebCopy)
{
    if (!symbolsInstalled())
        GTEST_SKIP() << "the symbols font is not installed";
    for (const double pixels : {18.0, 24.0, 41.0}) {
        const QRawFont trueType(QString::fromStdString(FontConfiguration::kSymbolsTrueType.string()), pixels);
        const QRawFont web(QString::fromStdString(kSystemWoff2.string()), pixels);
        ASSERT_TRUE(trueType.isValid());
        ASSERT_TRUE(web.isValid());
        QString codepoints;
        // These are the 16-bit private use code points, 0xE000 to 0xF8FF, where icon fonts place
        // their symbols. The end is exclusive.
        for (char16_t codepoint = 0xe000; codepoint < 0xf900; ++codepoint) {
            if (trueType.supportsCharacter(QChar(codepoint)))
                codepoints += QChar(codepoint);
        }
        // With no code points the glyph loop would compare nothing and the test would pass.
        ASSERT_FALSE(codepoints.isEmpty());
        const QList<quint32> trueTypeGlyphs = trueType.glyphIndexesForString(codepoints);
        const QList<quint32> webGlyphs = web.glyphIndexesForString(codepoints);
        // Equal glyph numbers are a precondition of the loop below, which uses one index for both
        // fonts.
        ASSERT_EQ(trueTypeGlyphs, webGlyphs);
        for (const quint32 glyph : trueTypeGlyphs) {
            // The assertion stops at the first difference instead of reporting each remaining
            // glyph.
            ASSERT_EQ(trueType.alphaMapForGlyph(glyph), web.alphaMapForGlyph(glyph)) << "glyph " << glyph << " at " << pixels;
            ASSERT_EQ(trueType.advancesForGlyphIndexes({glyph}), web.advancesForGlyphIndexes({glyph}));
        }
    }
}

} // namespace
