/*
 * Checks how anchors are read from JSON text, turned into rectangles and gathered into a table by
 * name. An anchor is a centre and a size, given as fractions of an area. A folder can hold a file
 * for each anchor, one table file with all of them, or both. The table file takes precedence if it
 * can be read as a whole, and otherwise the separate files are used, so the tests give the two
 * sources different numbers to tell which one was read.
 */
#include "scene/Anchor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    const char* json;
    bool accepted;
};

// GoogleTest finds this by its parameter type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class AnchorDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AnchorDecode, AcceptsExactlyFourNumbers)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Anchor::decode(QByteArray(c.json)).has_value(), c.accepted) << c.json;
}

// Whitespace around the array and exponents are accepted. Text, null, booleans and nested arrays
// are refused even where there are four elements, so nothing is converted to a number.
INSTANTIATE_TEST_SUITE_P(Files, AnchorDecode,
                         ::testing::Values(DecodeCase{"fourNumbers", "[0.5, 0.62, 0.3, 0.2]", true},
                                           DecodeCase{"integersAndExponents", " [1, 0, 1e-3, 2.5E-1]\n", true},
                                           DecodeCase{"threeNumbers", "[0.5, 0.62, 0.3]", false},
                                           DecodeCase{"fiveNumbers", "[0.5, 0.62, 0.3, 0.2, 0.1]", false},
                                           DecodeCase{"emptyArray", "[]", false},
                                           DecodeCase{"object", "{\"x\": 0.5, \"y\": 0.5, \"width\": 1, \"height\": 1}", false},
                                           DecodeCase{"numberAsText", "[0.5, \"0.5\", 1, 1]", false},
                                           DecodeCase{"null", "[0.5, null, 1, 1]", false},
                                           DecodeCase{"boolean", "[0.5, true, 1, 1]", false},
                                           DecodeCase{"nestedArray", "[[0.5], 0.5, 1, 1]", false},
                                           DecodeCase{"unclosed", "[0.5, 0.5, 1, 1", false},
                                           DecodeCase{"bareNumber", "0.5", false},
                                           DecodeCase{"emptyFile", "", false}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Anchor, DecodesInOrderXYWidthHeight)
{
    const auto anchor = Anchor::decode("[0.1, 0.2, 0.3, 0.4]");
    ASSERT_TRUE(anchor.has_value());
    EXPECT_EQ(*anchor, (Anchor{0.1, 0.2, 0.3, 0.4}));
}

TEST(Anchor, RectIsCentredOnTheAnchorPoint)
{
    EXPECT_EQ((Anchor{0.5, 0.5, 1, 1}).rect({400, 360}), QRectF(0, 0, 400, 360));
    // The left edge is (0.25 - 0.5 / 2) * 200 = 0 and the top (0.75 - 0.1 / 2) * 100 = 70. The
    // size is 0.5 * 200 = 100 by 0.1 * 100 = 10.
    EXPECT_EQ((Anchor{0.25, 0.75, 0.5, 0.1}).rect({200, 100}), QRectF(0, 70, 100, 10));
}

// A failed assertion leaves only this helper, and the calling test goes on with the failure
// recorded. The file is flushed and closed when it goes out of scope.
void write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Of all these files just mug21.json and case0.json count. Three are JSON files that don't decode
// to an anchor, and one bad file must not spoil the others. The text file has valid contents but
// the wrong extension, and deep.json lies in a subfolder, which is not searched.
TEST(AnchorTable, KeysByFileNameAndSkipsWhatCannotBeDecoded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    write(dir, QStringLiteral("mug21.json"), "[0.674, 0.8, 0.09, 0.1]");
    write(dir, QStringLiteral("case0.json"), "[0.5, 0.5, 1, 1]");
    write(dir, QStringLiteral("three.json"), "[0.5, 0.5, 1]");
    write(dir, QStringLiteral("object.json"), "{\"x\": 0.5}");
    write(dir, QStringLiteral("broken.json"), "[0.5, 0.5,");
    write(dir, QStringLiteral("mug21.png"), "not an anchor");
    write(dir, QStringLiteral("notes.txt"), "[0.5, 0.5, 1, 1]");
    ASSERT_TRUE(dir.mkpath(QStringLiteral("nested")));
    write(QDir(dir.filePath(QStringLiteral("nested"))), QStringLiteral("deep.json"), "[0.5, 0.5, 1, 1]");

    const AnchorTable table = Anchor::loadTable(folder.path());
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("mug21")), (Anchor{0.674, 0.8, 0.09, 0.1}));
    EXPECT_EQ(table.value(QStringLiteral("case0")), (Anchor{0.5, 0.5, 1, 1}));
    EXPECT_FALSE(table.contains(QStringLiteral("three")));
    EXPECT_FALSE(table.contains(QStringLiteral("object")));
    EXPECT_FALSE(table.contains(QStringLiteral("deep")));
}

// A folder with two valid anchor files, to which a test can add a table file. The files' mug21
// differs from the one the tests put in the table.
class AnchorFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        write(dir(), QStringLiteral("mug21.json"), "[0.674, 0.8, 0.09, 0.1]");
        write(dir(), QStringLiteral("case0.json"), "[0.5, 0.5, 1, 1]");
    }

    QDir dir() const { return QDir(m_folder.path()); }
    void writeTable(const QByteArray& bytes) const { write(dir(), QLatin1String(Anchor::kTableFile), bytes); }
    AnchorTable load() const { return Anchor::loadTable(m_folder.path()); }

private:
    QTemporaryDir m_folder;
};

TEST_F(AnchorFolder, TheTableFileIsReadInsteadOfTheAnchorFiles)
{
    // Each line is a name, a space and the anchor's array. screen21 has no file of its own, and
    // case0 is left out here although its file exists.
    writeTable("mug21 [0.25, 0.75, 0.5, 0.1]\nscreen21 [0.125, 0.5, 0.0625, 1e-3]\n");
    const AnchorTable table = load();
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("mug21")), (Anchor{0.25, 0.75, 0.5, 0.1}));
    EXPECT_EQ(table.value(QStringLiteral("screen21")), (Anchor{0.125, 0.5, 0.0625, 1e-3}));
    // The table replaces the files rather than adding to them, so a name missing from it stays
    // missing.
    EXPECT_FALSE(table.contains(QStringLiteral("case0")));
}

struct TableCase {
    const char* name;
    const char* table;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

// AnchorFolder already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenAnchorTable : public AnchorFolder, public ::testing::WithParamInterface<TableCase> {};

// A table the build did not finish, or that is not one, leaves the anchor files to speak.
TEST_P(BrokenAnchorTable, GivesWayToTheAnchorFiles)
{
    writeTable(QByteArray(GetParam().table));
    const AnchorTable table = load();
    // One bad line rejects the whole table. In the tornLine case the mug21 line is complete, yet
    // the result must be 0.674 from the file and not 0.25 from the table.
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("mug21")), (Anchor{0.674, 0.8, 0.09, 0.1}));
    EXPECT_EQ(table.value(QStringLiteral("case0")), (Anchor{0.5, 0.5, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenAnchorTable,
    ::testing::Values(TableCase{"empty", ""}, TableCase{"tornLine", "mug21 [0.25, 0.75, 0.5, 0.1]\ncase0 [0.5, 0."},
                      TableCase{"threeNumbers", "mug21 [0.25, 0.75, 0.5]\n"},
                      TableCase{"noName", "[0.25, 0.75, 0.5, 0.1]\n"}, TableCase{"nameOnly", "mug21\n"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// A folder that can't be read is no error for the caller, who simply gets a table without entries.
TEST(AnchorTable, MissingFolderGivesAnEmptyTable)
{
    EXPECT_TRUE(Anchor::loadTable(QStringLiteral("/nonexistent/hearthnook/Art")).isEmpty());
    EXPECT_TRUE(Anchor::loadTable(QString()).isEmpty());
}

} // namespace
