#include "platform/SettingsPreferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST_F(SettingsPreferencesTest, aMissingKeyIsNoBoolAndReadsFalse)
{
    SettingsPreferences preferences(path());
    EXPECT_EQ(preferences.storedBool(QStringLiteral("haptics")), std::nullopt);
    EXPECT_FALSE(preferences.boolValue(QStringLiteral("haptics")));
}

} // namespace
