/*
 * Checks the sheet around a panel page: its clamped size, its title and close control, the kind of
 * page each panel gets and its own light palette. The fixture holds one PanelContent at a time
 * over one game. A test that needs a particular desk makes the game first, because the content is
 * built on services over it.
 */
#include "studio/PanelContent.h"

#include "desk/Localized.h"
#include "kit/PanelPage.h"
#include "kit/RoundControl.h"
#include "panels/MonitorPanel.h"
#include "scene/Palette.h"
#include "studio/PanelTable.h"

#include "GameFixture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

struct SheetSize {
    QSizeF screen;
    QSize sheet;
};

class SheetSizeTest : public ::testing::TestWithParam<SheetSize> {};

TEST_P(SheetSizeTest, TheSheetKeepsBetweenItsSmallestAndLargestSize)
{
    EXPECT_EQ(PanelContent::sheetSize(GetParam().screen), GetParam().sheet);
}

// The sheet is the screen's width less 16 and its full height, held between 400 x 520 and 440 x
// 640. So 430 x 600 gives 414 x 600, while 620 x 1006 runs into both upper limits.
INSTANTIATE_TEST_SUITE_P(Screens, SheetSizeTest,
                         ::testing::Values(SheetSize{{300, 400}, {400, 520}}, SheetSize{{1000, 900}, {440, 640}},
                                           SheetSize{{430, 600}, {414, 600}}, SheetSize{{420, 556}, {404, 556}},
                                           SheetSize{{620, 1006}, {440, 640}}),
                         [](const ::testing::TestParamInfo<SheetSize>& info) {
                             // Test names take letters, digits and underscores, so the fractional
                             // sizes are cut to integers, as in screen430x600.
                             return "screen" + std::to_string(static_cast<int>(info.param.screen.width())) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.height()));
                         });

class PanelContentTest : public GameFixture {
protected:
    // Replaces the previous content, so a reference from an earlier call dangles after the next
    // one. The fixture owns the content even when a parent is passed.
    PanelContent& openContent(Panel panel, QWidget* parent = nullptr)
    {
        // A game the test has already set up is kept, with its desk; otherwise a default one is
        // made.
        if (!m_game)
            m_game = make(std::nullopt);
        m_content = std::make_unique<PanelContent>(viewServices(), panel, parent);
        m_content->resize(440, 640);
        return *m_content;
    }
    // Runs before the base fixture is torn down, so the content goes while the base's members
    // still exist.
    ~PanelContentTest() override { m_content.reset(); }

    // Whether the page is the scroll container holding nothing.
    static bool isEmptyScrollArea(const PanelContent& content)
    {
        // The scroll page is tested first because the column is read through it, and it is null
        // for panels that scroll themselves.
        return content.scrollPage() && !content.page() && content.scrollPage()->column()->count() == 0;
    }

    std::unique_ptr<PanelContent> m_content;
};

struct PanelRow {
    Panel panel;
    const char* title;
    // With no part selected and a desk without a build report.
    bool scrolls;
};

class PanelRowTest : public PanelContentTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(PanelRowTest, EachPanelHasItsTitleAndItsKindOfPage)
{
    m_game = make(std::nullopt);
    const PanelRow& row = GetParam();
    PanelContent& content = openContent(row.panel);
    EXPECT_EQ(content.title(), QString::fromUtf8(row.title));
    // The title is checked in the content and again in the label, so a label that is not filled
    // from it would show up.
    EXPECT_EQ(content.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QString::fromUtf8(row.title));
    EXPECT_EQ(content.scrollPage() != nullptr, row.scrolls);
    EXPECT_EQ(content.closeControl()->objectName(), QStringLiteral("closeSheet"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPanel, PanelRowTest,
    ::testing::Values(PanelRow{Panel::settings, "설정", true}, PanelRow{Panel::collection, "내 책상", true},
                      PanelRow{Panel::steps, "부품 목록", true}, PanelRow{Panel::widget, "홈 화면 위젯", true},
                      PanelRow{Panel::share, "책상 이미지", true}, PanelRow{Panel::paste, "서멀 바르기", false},
                      PanelRow{Panel::compare, "사양 비교", true}, PanelRow{Panel::report, "내 PC 성능", true},
                      PanelRow{Panel::prizes, "별사탕 뽑기", false}, PanelRow{Panel::display, "모니터 화면", false},
                      PanelRow{Panel::focus, "포모도로", false}, PanelRow{Panel::memo, "메모 보드", false},
                      PanelRow{Panel::privacy, "개인정보 처리방침", true}),
    [](const ::testing::TestParamInfo<PanelRow>& info) {
        // The titles hold Korean letters and spaces, which do not fit test names, so the panel's
        // raw value names the case.
        return "raw" + std::to_string(rawValue(info.param.panel));
    });

TEST_F(PanelContentTest, TheHeaderShowsTheTitleAndTheCloseControl)
{
    PanelContent& content = openContent(Panel::settings);
    auto* title = content.findChild<QLabel*>(QStringLiteral("sheetTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), localized("설정"));
    EXPECT_EQ(title->font().pixelSize(), 24);
    RoundControl* close = content.closeControl();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->objectName(), QStringLiteral("closeSheet"));
    EXPECT_EQ(close->label(), localized("닫기"));
    EXPECT_EQ(close->symbol(), QStringLiteral("xmark"));
    EXPECT_EQ(close->side(), 37);
    EXPECT_FALSE(close->press().reducesMotion());

    // openContent() does not set the game's panel, so one is set here for the click to clear.
    m_game->setPanel(Panel::settings);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_TRUE(cues().isEmpty()) << "closing plays no cue";
}

TEST_F(PanelContentTest, WithReduceMotionTheCloseControlDoesNotShrink)
{
    m_game = make(std::nullopt);
    m_frames.setReducesMotion(true);
    PanelContent& content = openContent(Panel::memo);
    EXPECT_TRUE(content.closeControl()->press().reducesMotion());
    m_frames.setReducesMotion(false);
    EXPECT_FALSE(content.closeControl()->press().reducesMotion()) << "the open sheet follows a change";
}

TEST_F(PanelContentTest, PagesWithNothingToShowAreEmptyScrollAreas)
{
    // The comparison without a selected part, the report of an unfinished build, and the
    // widget panel that has no page on this platform.
    m_game = make(std::nullopt, deskWithParts(3));
    for (const Panel panel : {Panel::widget, Panel::report}) {
        PanelContent& content = openContent(panel);
        EXPECT_TRUE(isEmptyScrollArea(content)) << rawValue(panel);
        EXPECT_EQ(content.title(), PanelTable::title(panel));
    }
    // The content was built over the game that is about to be replaced, so it has to go first.
    m_content.reset();
    m_game = make(std::nullopt, Desk::starter());
    ASSERT_EQ(m_game->part(), std::nullopt) << "a finished build selects no part";
    PanelContent& content = openContent(Panel::compare);
    EXPECT_TRUE(isEmptyScrollArea(content));
    EXPECT_EQ(content.title(), localized("사양 비교"));
}

TEST_F(PanelContentTest, PagesThatScrollThemselvesSitDirectlyUnderTheHeader)
{
    PanelContent& content = openContent(Panel::display);
    EXPECT_EQ(content.scrollPage(), nullptr);
    ASSERT_NE(qobject_cast<MonitorPanel*>(content.page()), nullptr);
    EXPECT_EQ(content.page()->parentWidget(), &content);

    // This call destroys the display sheet, so `content` must not be used below.
    PanelContent& settings = openContent(Panel::settings);
    ASSERT_NE(settings.scrollPage(), nullptr);
    ASSERT_NE(settings.page(), nullptr);
    // A scrolled page hangs somewhere below the scroll page and not directly under the sheet, so
    // ancestry is tested instead of the direct parent.
    EXPECT_TRUE(settings.scrollPage()->isAncestorOf(settings.page()));
}

TEST_F(PanelContentTest, TheSheetStaysLightInsideADarkWindow)
{
    QWidget window;
    QPalette night = window.palette();
    night.setColor(QPalette::Window, QColor(30, 30, 30));
    night.setColor(QPalette::WindowText, Qt::white);
    night.setColor(QPalette::Text, Qt::white);
    window.setPalette(night);
    PanelContent& content = openContent(Panel::settings, &window);
    EXPECT_EQ(content.palette().color(QPalette::WindowText), Palette::ink);
    EXPECT_EQ(content.palette().color(QPalette::Text), Palette::ink);
    EXPECT_EQ(content.palette().color(QPalette::Window), Palette::cream);
    EXPECT_EQ(content.palette().color(QPalette::Highlight), Palette::tangerine);
    // The window lives on the stack and deletes its children, and m_content owns the sheet too.
    // Resetting here takes the sheet out of the window first; otherwise it would be deleted twice.
    m_content.reset();
}

} // namespace
