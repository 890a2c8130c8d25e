/*
 * Drives the settings panel with mouse clicks and direct calls on the game, then checks the
 * widgets, the stored preferences and the recorded sound calls. open() prepares a test: it builds
 * the game from a desk, shows the panel and throws away what was recorded meanwhile, so later
 * checks see just what the test caused. Tests look up child widgets by object name, so those names
 * are part of what is checked. The parameterised suite reuses the same fixture to open desks with
 * different numbers of parts.
 */
#include "panels/SettingsPanel.h"

#include "desk/Localized.h"
#include "kit/FittingLabel.h"
#include "kit/OverlayHost.h"
#include "kit/PanelPage.h"
#include "kit/PressButton.h"
#include "kit/Switch.h"
#include "kit/WrappedLabel.h"
#include "scene/FrameClock.h"

#include "PanelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <memory>
#include <ostream>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class SettingsPanelTest : public PanelFixture {
protected:
    void open(const Desk& desk = Desk::starter())
    {
        m_game = makeSaving(desk);
        m_game->setPanel(Panel::settings);
        m_panel = showScrolling<SettingsPanel>();
        // Both results are dropped on purpose: taking them empties the records, so sounds made
        // while opening can't be mistaken for the effect of a later click.
        cues();
        m_sound.takeCalls();
    }

    Switch* toggle(const char* name) const
    {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. A missing switch is reported by name and null still goes back to the caller.
        auto* found = m_panel->findChild<Switch*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::vector<QString> shortcutNames() const
    {
        std::vector<QString> names;
        for (const PressButton* row : m_panel->shownShortcuts())
            names.push_back(row->objectName());
        return names;
    }

    // Null until open() has run.
    SettingsPanel* m_panel = nullptr;
};

TEST_F(SettingsPanelTest, SoundOffDisablesMusicWithoutMovingIt)
{
    // Stored before open(), because the panel has to start with the music on for the checks below.
    m_preferences.setBool(QStringLiteral("music"), true);
    open();
    picture(QStringLiteral("settings"));
    Switch* sound = toggle("soundSwitch");
    Switch* music = toggle("music");
    EXPECT_EQ(sound->accessibleName(), localized("전체 소리"));
    EXPECT_EQ(music->accessibleName(), localized("배경 음악"));
    ASSERT_TRUE(sound->isChecked());
    ASSERT_TRUE(music->isChecked());
    ASSERT_TRUE(music->isEnabled());
    // Kept from before the click, to show that disabling the switch doesn't shift the layout.
    const QRect placed = music->geometry();

    QTest::mouseClick(sound, Qt::LeftButton);
    EXPECT_FALSE(m_game->feedback().sound());
    // The stored value can also be empty, so this tells a written false from a preference that was
    // not written.
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("sound")), false);
    EXPECT_FALSE(music->isEnabled());
    EXPECT_TRUE(music->isChecked());
    EXPECT_TRUE(m_game->feedback().music());
    EXPECT_EQ(music->geometry(), placed);
    // filter() keeps entries containing the text, so an empty list means that silencing the sound
    // did not start the music.
    EXPECT_EQ(m_sound.takeCalls().filter(QStringLiteral("music on")), QStringList());
    picture(QStringLiteral("settings-silent"));

    // A disabled switch takes no click.
    QTest::mouseClick(music, Qt::LeftButton);
    EXPECT_TRUE(m_game->feedback().music());

    // The music choice survived the silence, so turning the sound back on is enough to start the
    // music again.
    QTest::mouseClick(sound, Qt::LeftButton);
    EXPECT_TRUE(m_game->feedback().sound());
    EXPECT_TRUE(music->isEnabled());
    EXPECT_TRUE(music->isChecked());
    EXPECT_THAT(m_sound.takeCalls(), testing::Contains(QStringLiteral("music on")));

    QTest::mouseClick(music, Qt::LeftButton);
    EXPECT_FALSE(m_game->feedback().music());
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("music")), false);
    EXPECT_THAT(m_sound.takeCalls(), testing::Contains(QStringLiteral("music off")));
}

TEST_F(SettingsPanelTest, SwitchesFollowChangesMadeElsewhereAndNoHapticsRowIsShown)
{
    open();
    // No events are processed between this call and the checks, so the switches have to follow at
    // once.
    m_game->feedback().setSound(false);
    EXPECT_FALSE(toggle("soundSwitch")->isChecked());
    EXPECT_FALSE(toggle("music")->isEnabled());
    // The sound is still off here: the music switch takes the new state even while it is disabled.
    m_game->feedback().setMusic(true);
    EXPECT_TRUE(toggle("music")->isChecked());

    // Nothing on this desktop can play a trackpad tap, so there is no switch for it, and
    // its preference stays as it was.
    EXPECT_EQ(m_panel->findChildren<Switch*>().size(), 2);
    // The count above covers switches; this loop looks at every descendant, in case the row is
    // built from another kind of widget.
    for (const QWidget* widget : m_panel->findChildren<QWidget*>())
        EXPECT_NE(widget->accessibleName(), localized("트랙패드 햅틱"));
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("haptics")), std::nullopt);
}

// One desk and the object names of the rows it should show, from top to bottom.
struct ShortcutCase {
    const char* name;
    int parts;
    std::vector<QString> rows;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ShortcutCase.
void PrintTo(const ShortcutCase& value, std::ostream* out) { *out << value.name; }

class SettingsShortcutTest : public SettingsPanelTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(SettingsShortcutTest, TheReportRowNeedsAllEightParts)
{
    open(deskWithParts(GetParam().parts));
    EXPECT_THAT(shortcutNames(), ElementsAreArray(GetParam().rows));
}

// Seven and eight parts stand on either side of the limit: the first gives four rows, the second
// gives five with the report on top. The empty desk gives the same four as seven parts. The case
// name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Builds, SettingsShortcutTest,
    ::testing::Values(ShortcutCase{"sevenParts",
                                   7,
                                   {QStringLiteral("shortcut-prizes"), QStringLiteral("shortcut-collection"),
                                    QStringLiteral("shortcut-share"), QStringLiteral("privacyPolicy")}},
                      ShortcutCase{"eightParts",
                                   8,
                                   {QStringLiteral("shortcut-report"), QStringLiteral("shortcut-prizes"),
                                    QStringLiteral("shortcut-collection"), QStringLiteral("shortcut-share"),
                                    QStringLiteral("privacyPolicy")}},
                      ShortcutCase{"emptyDesk",
                                   0,
                                   {QStringLiteral("shortcut-prizes"), QStringLiteral("shortcut-collection"),
                                    QStringLiteral("shortcut-share"), QStringLiteral("privacyPolicy")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, InstallingTheEighthPartBringsTheReportRowFirst)
{
    open(deskWithParts(7));
    ASSERT_EQ(m_panel->shownShortcuts().size(), 4u);
    // The report row has to take over exactly this position.
    const int firstTop = m_panel->shownShortcuts().front()->geometry().top();
    m_game->install(Part::fan, 0);
    // Lets the posted layout work run before any geometry is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_panel->shownShortcuts().size(), 5u);
    PressButton* report = m_panel->shownShortcuts().front();
    EXPECT_EQ(report->objectName(), QStringLiteral("shortcut-report"));
    EXPECT_EQ(report->accessibleName(), localized("내 PC 성능"));
    EXPECT_EQ(report->geometry().top(), firstTop);
    // The report row is followed by its divider, then the next row.
    const PressButton* prizes = m_panel->shownShortcuts()[1];
    // QRect::bottom() is top + height - 1, so adding 2 leaves one pixel for the divider. A row at
    // 100 that is 40 high has its bottom at 139, the divider takes 140 and the next row starts at
    // 141.
    EXPECT_EQ(prizes->geometry().top(), report->geometry().bottom() + 2);
    EXPECT_EQ(report->height(), SettingsPanel::kShortcutHeight);
}

TEST_F(SettingsPanelTest, ShortcutRowsSwitchThePanelWithoutACue)
{
    open();
    const std::vector<std::pair<const char*, Panel>> rows{{"shortcut-report", Panel::report},
                                                          {"shortcut-prizes", Panel::prizes},
                                                          {"shortcut-collection", Panel::collection},
                                                          {"shortcut-share", Panel::share},
                                                          {"privacyPolicy", Panel::privacy}};
    for (const auto& [name, panel] : rows) {
        // Goes back to settings each round, so the panel found after the click is the work of that
        // click.
        m_game->setPanel(Panel::settings);
        auto* row = m_panel->findChild<PressButton*>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        // Clicks four pixels from the right edge, at half height, to show that the row reacts
        // across its width and not just on its text.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 4, row->height() / 2));
        EXPECT_EQ(m_game->panel(), panel) << name;
    }
    // Covers all five clicks together, as nothing has taken the cues since open().
    EXPECT_EQ(cues(), QStringList());
    EXPECT_EQ(m_panel->findChild<PressButton*>(QStringLiteral("privacyPolicy"))->accessibleName(),
              localized("개인정보 처리방침"));
}

TEST_F(SettingsPanelTest, TheVersionLineShowsThisBuild)
{
    EXPECT_EQ(SettingsPanel::versionText(QStringLiteral("1.2"), QStringLiteral("34")), QStringLiteral("다락별  1.2 (34)"));
    // Empty parts get no substitute: the two spaces after the name, the one before the bracket and
    // the brackets themselves remain.
    EXPECT_EQ(SettingsPanel::versionText(QString(), QString()), QStringLiteral("다락별   ()"));

    open();
    const auto* line = m_panel->findChild<FittingLabel*>(QStringLiteral("version"));
    ASSERT_NE(line, nullptr);
    // Put together by hand instead of with versionText(), so a mistake in that function can't hide
    // itself. The two macros must be string literals.
    const QString expected = QStringLiteral("다락별  ") + QStringLiteral(HEARTHNOOK_EXPECTED_VERSION) + QStringLiteral(" (")
                           + QStringLiteral(HEARTHNOOK_EXPECTED_BUILD) + u')';
    EXPECT_EQ(line->text(), expected);
    // Wants a three-part version and a numeric build: 1.2.3 (45) matches, 1.2 (34) does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^다락별  \\d+\\.\\d+\\.\\d+ \\(\\d+\\)$")).match(line->text()).hasMatch())
        << line->text().toStdString();
}

TEST_F(SettingsPanelTest, TipsWrapOnlyBetweenWords)
{
    open();
    const auto* heading = m_panel->findChild<WrappedLabel*>(QStringLiteral("tipsHeading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), localized("이렇게 놀아 보세요"));
    int wrapped = 0;
    for (int index = 0; index < 6; ++index) {
        const auto* tip = m_panel->findChild<WrappedLabel*>(QStringLiteral("tip-") + QString::number(index));
        ASSERT_NE(tip, nullptr) << index;
        const QStringList lines = tip->shownLines();
        // Joining with single spaces restores the text only if each break fell on a space. "one
        // two" split as "o", "ne two" would come back as "o ne two".
        EXPECT_EQ(lines.join(u' '), tip->text()) << index;
        // The whole text is shown: no line is cut short.
        EXPECT_GE(tip->height(), tip->heightForWidth(tip->width())) << index;
        wrapped += lines.size() > 1;
    }
    // At the sheet's width the long tips take more than one line.
    EXPECT_GE(wrapped, 4);

    // The page scrolls exactly as far as the text reaches: the version line ends it.
    auto* page = qobject_cast<PanelPage*>(m_host->content());
    ASSERT_NE(page, nullptr);
    // The margin counts twice, above and below the panel.
    EXPECT_EQ(page->content()->height(), m_panel->heightForWidth(m_panel->width()) + 2 * PanelPage::kEndMargin);
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    picture(QStringLiteral("settings-end"));
    const QWidget* version = m_panel->findChild<QWidget*>(QStringLiteral("version"));
    // The label's rectangle in viewport coordinates; contains() needs all of it inside, so a
    // half-hidden line fails.
    const QRect shown(version->mapTo(page->viewport(), QPoint()), version->size());
    EXPECT_TRUE(page->viewport()->rect().contains(shown));
}

} // namespace
