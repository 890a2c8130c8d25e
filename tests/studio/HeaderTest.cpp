/*
 * Checks the studio's header by clicking its controls and reading what changes in the game, the
 * stored preferences and the recorded cues. Tests start from openHeader, which takes a game,
 * builds a Header over the fixture's services and keeps both in the fixture. Controls are looked
 * up by object name, so the header must keep the names used here. The parameterised test covers
 * how screen height selects spacing, padding and control size.
 */
#include "studio/Header.h"

#include "desk/Localized.h"
#include "kit/PressButton.h"
#include "kit/RoundControl.h"
#include "studio/StarCandyChip.h"

#include "GameFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QFile>
#include <QHBoxLayout>

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class HeaderTest : public GameFixture {
protected:
    // The screen height goes into the Layout, which then gives the header's own height, so a test
    // picks a height class without sizing the widget itself. The closing cues() call empties the
    // record, so a test sees just the cues its own clicks cause.
    Header& openHeader(std::unique_ptr<Workbench> game, double screenHeight = 716)
    {
        m_game = std::move(game);
        m_header = std::make_unique<Header>(viewServices());
        const Layout layout(QSizeF(460, screenHeight));
        m_header->setLayoutMetrics(layout);
        m_header->resize(460, static_cast<int>(layout.headerHeight()));
        m_header->show();
        cues();
        return *m_header;
    }
    Header& openHeader(double screenHeight = 716) { return openHeader(make(std::nullopt), screenHeight); }

    // findChild matches the type as well as the name and gives null if either differs, so asking
    // for a StarCandyChip named "prizes" also checks the control's class.
    template <typename T = QAbstractButton>
    T* find(const char* identifier) const
    {
        return m_header->findChild<T*>(QString::fromLatin1(identifier));
    }
    RoundControl* sound() const { return find<RoundControl>("sound"); }

    ~HeaderTest() override { m_header.reset(); }

    std::unique_ptr<Header> m_header;
};

TEST_F(HeaderTest, TheControlsCarryTheirIdentifiersAndOpenTheirPanels)
{
    openHeader();
    QAbstractButton* shelf = find("shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->accessibleName(), QStringLiteral("나의 책상")) << "the desk's name, verbatim";
    EXPECT_EQ(shelf->accessibleDescription(), localized("책상 이름을 바꾸거나 다른 책상을 열어요."));
    ASSERT_NE(find<StarCandyChip>("prizes"), nullptr);
    ASSERT_NE(sound(), nullptr);
    EXPECT_EQ(sound()->label(), localized("소리 끄기"));
    EXPECT_EQ(sound()->toolTip(), localized("소리 끄기"));
    ASSERT_NE(find<RoundControl>("settings"), nullptr);
    EXPECT_EQ(find<RoundControl>("settings")->accessibleName(), localized("설정"));
    EXPECT_EQ(find<RoundControl>("settings")->symbol(), QStringLiteral("gearshape.fill"));

    QTest::mouseClick(shelf, Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::collection);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    QTest::mouseClick(find("settings"), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::settings);
    // Reading the cues also clears them: after two clicks there is one entry here, not two.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    QTest::mouseClick(find("prizes"), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::prizes) << "the chip opens its panel whatever was open";
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1")));
}

TEST_F(HeaderTest, WithReduceMotionEveryHeaderButtonDarkensButDoesNotShrink)
{
    openHeader();
    // The checks use EXPECT because ASSERT needs a function that returns void. Skipping a null
    // button lets the remaining ones still be tested.
    const auto presses = [this] {
        std::vector<Press*> all;
        for (const char* identifier : {"shelf", "prizes", "sound", "settings"}) {
            auto* button = find<PressButton>(identifier);
            EXPECT_NE(button, nullptr) << identifier;
            if (button)
                all.push_back(&button->press());
        }
        return all;
    };
    for (Press* press : presses())
        EXPECT_FALSE(press->reducesMotion());
    m_frames.setReducesMotion(true);
    for (Press* press : presses())
        EXPECT_TRUE(press->reducesMotion());

    // A button pressed under reduce motion keeps its size and still darkens.
    auto* settings = find<PressButton>("settings");
    QTest::mousePress(settings, Qt::LeftButton, {}, settings->rect().center());
    // Scale and darkening take a time, so the state one second on can be read without waiting or
    // moving a clock.
    const Date later = settings->press().now().addingSeconds(1);
    EXPECT_EQ(settings->press().scale(later), 1);
    EXPECT_DOUBLE_EQ(settings->press().darkening(later), Press::kPressedBrightness);
    QTest::mouseRelease(settings, Qt::LeftButton, {}, settings->rect().center());

    m_frames.setReducesMotion(false);
    for (Press* press : presses())
        EXPECT_FALSE(press->reducesMotion());
}

TEST_F(HeaderTest, TheDeskButtonFollowsTheCurrentDesksName)
{
    openHeader();
    // The desk is copied, renamed and written back. Nothing here tells the header, so it has to
    // pick up the change from the game.
    WorkbenchProbe::commit(*m_game, [](Shelf& shelf) {
        Desk desk = shelf.current();
        desk.name = QStringLiteral("작은 다락방");
        shelf.updateCurrent(desk);
    });
    EXPECT_EQ(find("shelf")->accessibleName(), QStringLiteral("작은 다락방"));
}

struct Spacing {
    double height;
    int spacing;
    int padding;
    double side;
};

class HeaderSpacingTest : public HeaderTest, public ::testing::WithParamInterface<Spacing> {};

TEST_P(HeaderSpacingTest, SpacingPaddingAndControlsFollowTheHeightClass)
{
    const Spacing expected = GetParam();
    openHeader(expected.height);
    auto* row = qobject_cast<QHBoxLayout*>(m_header->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->spacing(), expected.spacing);
    EXPECT_EQ(row->contentsMargins().left(), expected.padding);
    EXPECT_EQ(row->contentsMargins().right(), expected.padding);
    EXPECT_EQ(sound()->side(), expected.side);
    EXPECT_EQ(find<RoundControl>("settings")->side(), expected.side);

    // Moving to another class and back gives the same controls, still answering.
    openHeader(expected.height);
    // Crosses the step at 705 and returns: 600 goes to 800 and back, 1006 goes to 600 and back.
    m_header->setLayoutMetrics(Layout(QSizeF(460, expected.height < 705 ? 800 : 600)));
    m_header->setLayoutMetrics(Layout(QSizeF(460, expected.height)));
    EXPECT_EQ(sound()->side(), expected.side);
    QTest::mouseClick(find("settings"), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::settings);
}

// Two steps show in the rows. Padding grows from 14 to 20 between 600 and 620, while spacing and
// side grow from 5 and 37 to 7 and 42 between 700 and 705.
INSTANTIATE_TEST_SUITE_P(Heights, HeaderSpacingTest,
                         ::testing::Values(Spacing{600, 5, 14, 37}, Spacing{620, 5, 20, 37}, Spacing{700, 5, 20, 37},
                                           Spacing{705, 7, 20, 42}, Spacing{1006, 7, 20, 42}),
                         [](const ::testing::TestParamInfo<Spacing>& info) {
                             // Test names must be unique, and the cast drops fractions, so rows at
                             // 705 and 705.5 would clash.
                             return "height" + std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(HeaderTest, TheSoundSwitchStoresItselfOnceAndClicksOnlyWhenTurnedOn)
{
    openHeader(makeSaving());
    QTest::mouseClick(sound(), Qt::LeftButton);
    EXPECT_FALSE(m_game->feedback().sound());
    EXPECT_EQ(sound()->symbol(), QStringLiteral("speaker.slash.fill"));
    EXPECT_EQ(sound()->label(), localized("소리 켜기"));
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("sound")), false);
    // The count runs through the whole test, 1 here and 2 after the second click, so a click that
    // saved twice would show.
    EXPECT_EQ(m_preferences.writes(QStringLiteral("sound")), 1);
    EXPECT_THAT(cues(), IsEmpty()) << "no click once sound is off";

    QTest::mouseClick(sound(), Qt::LeftButton);
    EXPECT_TRUE(m_game->feedback().sound());
    EXPECT_EQ(sound()->symbol(), QStringLiteral("speaker.wave.2.fill"));
    EXPECT_EQ(sound()->label(), localized("소리 끄기"));
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("sound")), true);
    EXPECT_EQ(m_preferences.writes(QStringLiteral("sound")), 2);
    // The cue follows the state after the switch, so turning sound on is heard and turning it off
    // is not.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(HeaderTest, AfterAnUnreadableShelfTheSoundSettingIsStillStored)
{
    // QFile creates a file but not its folder. The broken text has to be on disk before
    // makeSaving() builds the game that reads it.
    QDir().mkpath(QFileInfo(shelfPath()).absolutePath());
    QFile file(shelfPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    openHeader(makeSaving());
    ASSERT_TRUE(m_game->readError());
    QTest::mouseClick(sound(), Qt::LeftButton);
    EXPECT_FALSE(m_game->feedback().sound());
    EXPECT_EQ(m_preferences.storedBool(QStringLiteral("sound")), false)
        << "preferences are not the shelf file, and the switch should stick";
}

TEST_F(HeaderTest, ALongDeskNameGivesWayToTheControls)
{
    openHeader(make(std::nullopt));
    WorkbenchProbe::commit(*m_game, [](Shelf& shelf) {
        Desk desk = shelf.current();
        desk.name = QStringLiteral("아주아주 길고 길어서 한 줄에 다 들어가지 않는 책상 이름");
        shelf.updateCurrent(desk);
    });
    // Narrower than the 460 the layout was made for, so the long name has even less room.
    // Processing events lets posted layout requests run before positions are read.
    m_header->resize(420, 58);
    QApplication::processEvents();
    RoundControl* settings = find<RoundControl>("settings");
    // frameRect is in the button's own coordinates, and adding its position gives header
    // coordinates. The right edge is due at 400, the width less 20 of padding.
    const QRectF frame = settings->frameRect().translated(settings->pos());
    EXPECT_NEAR(frame.right(), 420 - 20, 1) << "the settings button keeps its place at the right";
    EXPECT_LE(find("shelf")->geometry().right(), find("prizes")->geometry().left());
    EXPECT_TRUE(m_header->grab().save(pictureFolder() + QStringLiteral("/header-long-name.png")));
}

} // namespace
