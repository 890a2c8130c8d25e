#include "platform/SettingsPreferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class SettingsPreferencesTest : public testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("Hearthnook.ini")); }

    // Writes the file as a hand edit or another program might have left it.
    void writeFile(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_folder;
};

TEST_F(SettingsPreferencesTest, aSwitchWrittenIsReadBackByTheNextRunAsABool)
{
    {
        SettingsPreferences preferences(path());
        preferences.setBool(QStringLiteral("sound"), false);
        preferences.setBool(QStringLiteral("music"), true);
        // Still open: the write must already be on disk.
        SettingsPreferences nextRun(path());
        EXPECT_EQ(nextRun.storedBool(QStringLiteral("sound")), false);
        EXPECT_EQ(nextRun.storedBool(QStringLiteral("music")), true);
    }
    SettingsPreferences nextRun(path());
    EXPECT_FALSE(nextRun.boolValue(QStringLiteral("sound")));
    EXPECT_TRUE(nextRun.boolValue(QStringLiteral("music")));
}

struct StoredRow {
    const char* text;
    std::optional<bool> asBool;
    bool reading;
};

void PrintTo(const StoredRow& row, std::ostream* out)
{
    *out << '"' << row.text << '"';
}

class SettingsPreferencesReadingTest : public SettingsPreferencesTest, public testing::WithParamInterface<StoredRow> {};

TEST_P(SettingsPreferencesReadingTest, onlyTrueAndFalseCountAsBools)
{
    writeFile(QByteArray("[General]\nsound=") + GetParam().text + "\n");
    SettingsPreferences preferences(path());
    EXPECT_EQ(preferences.storedBool(QStringLiteral("sound")), GetParam().asBool);
    EXPECT_EQ(preferences.boolValue(QStringLiteral("sound")), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsPreferencesReadingTest,
                         testing::Values(StoredRow{"true", true, true}, StoredRow{"false", false, false},
                                         StoredRow{"TRUE", true, true}, StoredRow{"yes", std::nullopt, true},
                                         StoredRow{"1", std::nullopt, true}, StoredRow{"0", std::nullopt, false},
                                         StoredRow{"2.5", std::nullopt, true}, StoredRow{"off", std::nullopt, false},
                                         StoredRow{"", std::nullopt, false},
                                         // A comma makes the INI reader return a list.
                                         StoredRow{"true, false", std::nullopt, false}));

// A write that changes nothing leaves the file as it was; one that changes something
// rewrites it, which drops the hand-written comment.
struct WriteRow {
    const char* name;
    const char* stored;
    // A switch when set, else the bytes of a data write.
    std::optional<bool> setting;
    const char* bytes;
    bool rewritten;
};

void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }

class SettingsPreferencesWriteTest : public SettingsPreferencesTest, public testing::WithParamInterface<WriteRow> {};

TEST_P(SettingsPreferencesWriteTest, onlyAChangedValueRewritesTheFile)
{
    const WriteRow& row = GetParam();
    const QByteArray text = QByteArray("[General]\n; kept by hand\n") + row.stored;
    writeFile(text);
    {
        SettingsPreferences preferences(path());
        if (row.setting)
            preferences.setBool(QStringLiteral("key"), *row.setting);
        else
            preferences.setData(QStringLiteral("key"), row.bytes);
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    EXPECT_EQ(after != text, row.rewritten) << after.toStdString();
    // Whatever happened to the file, the next run reads what was set.
    SettingsPreferences nextRun(path());
    if (row.setting)
        EXPECT_EQ(nextRun.storedBool(QStringLiteral("key")), row.setting);
    else
        EXPECT_EQ(nextRun.data(QStringLiteral("key")), QByteArray(row.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsPreferencesWriteTest,
    testing::Values(WriteRow{"trueKept", "key=true\n", true, nullptr, false},
                    WriteRow{"falseKept", "key=false\n", false, nullptr, false},
                    WriteRow{"trueTurnedFalse", "key=true\n", false, nullptr, true},
                    // Reads true, but is no Bool: written as one.
                    WriteRow{"yesMadeTrue", "key=yes\n", true, nullptr, true},
                    // Reads false, but a missing switch is not one set to false.
                    WriteRow{"missingMadeFalse", "", false, nullptr, true},
                    WriteRow{"sameBytesKept", "key=studio 1 2 420 600\n", std::nullopt, "studio 1 2 420 600", false},
                    WriteRow{"otherBytesWritten", "key=studio 1 2 420 600\n", std::nullopt, "studio 5 6 420 600", true},
                    WriteRow{"missingBytesWritten", "", std::nullopt, "studio 1 2 420 600", true}),
    [](const testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

TEST_F(SettingsPreferencesTest, aMissingKeyIsNoBoolAndReadsFalse)
{
    SettingsPreferences preferences(path());
    EXPECT_EQ(preferences.storedBool(QStringLiteral("haptics")), std::nullopt);
    EXPECT_FALSE(preferences.boolValue(QStringLiteral("haptics")));
}

} // namespace
