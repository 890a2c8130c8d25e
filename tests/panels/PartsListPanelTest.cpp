/*
 * Checks what the parts list shows for a new, a complete and a powered desk, and where pressing
 * its rows and buttons takes the workbench. Each test hands a desk to open(), which builds a
 * workbench and a page around it, then finds controls by object name and reads their text,
 * accessible value and visibility. Clicks are judged by the workbench's state and by the cues
 * sounded since the last call of cues(), which also empties the record.
 */
#include "panels/PartsListPanel.h"

#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/PanelPage.h"
#include "kit/WrappedLabel.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The parts list in the sheet's scroll page, as the panel sheet shows it.
class PartsListPanelTest : public WorkbenchFixture {
protected:
    // The panel becomes a child of the page's content, so m_panel stays valid just as long as
    // m_page holds that page.
    void open(const Desk& desk)
    {
        // The old page goes first, because its panel was given a raw pointer to the workbench that
        // the next line replaces.
        m_page.reset();
        m_game = make(std::nullopt, desk);
        m_page = std::make_unique<PanelPage>();
        m_page->resize(440, 900);
        m_panel = new PartsListPanel(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art},
                                     m_page->content());
        m_page->column()->addWidget(m_panel);
        m_page->show();
        // Drops the cues of the setup, so that a test sees those of its own actions.
        cues();
    }

    template <typename T = QAbstractButton>
    T* find(const QString& identifier) const
    {
        return m_panel->findChild<T*>(identifier);
    }
    // A missing widget counts as not shown, so a false result does not prove that the widget
    // exists. Visibility is asked relative to the page, which leaves the state of the window
    // itself out of it.
    bool isShown(const QString& identifier) const
    {
        const QWidget* widget = find<QWidget>(identifier);
        return widget && widget->isVisibleTo(m_page.get());
    }
    QAbstractButton* row(Part part) const { return find(QStringLiteral("step-") + rawValue(part)); }

    void savePicture(const QString& name)
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_page->grab().save(folder + QStringLiteral("/parts-list-") + name + QStringLiteral(".png")));
    }

    // Returned by value, since the shelf that made the desk ends with the call.
    static Desk newDesk()
    {
        Shelf shelf;
        shelf.addDesk(localized("나의 책상"));
        return shelf.current();
    }

    // Members are destroyed in reverse order, so the page and its panel go before the workbench,
    // frame clock and art they were given pointers to.
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<PanelPage> m_page;
    PartsListPanel* m_panel = nullptr;
};

TEST_F(PartsListPanelTest, ANewDeskHasOnlyTheCaseToBuildAndNothingToReport)
{
    open(newDesk());
    EXPECT_EQ(find<FittingLabel>(QStringLiteral("partsCount"))->text(), localized("%1$@ / 8개 장착", 0));
    EXPECT_EQ(find<WrappedLabel>(QStringLiteral("partsHint"))->text(), hint(Part::chassis));
    EXPECT_FALSE(isShown(QStringLiteral("partsReport")));
    EXPECT_FALSE(isShown(QStringLiteral("finishedBuild")));
    ASSERT_NE(row(Part::chassis), nullptr);
    EXPECT_TRUE(row(Part::chassis)->isEnabled());
    // The lookup yields the Qt base class, while accessibleValue() belongs to ControlButton, so
    // the rows must be ControlButtons for this cast to hold.
    EXPECT_EQ(static_cast<ControlButton*>(row(Part::chassis))->accessibleValue(), localized("다음 부품"));
    for (const Part part : kAllParts) {
        if (part == Part::chassis)
            continue;
        SCOPED_TRACE(rawValue(part).toStdString());
        ASSERT_NE(row(part), nullptr);
        EXPECT_FALSE(row(part)->isEnabled());
        EXPECT_EQ(static_cast<ControlButton*>(row(part))->accessibleValue(), localized("조립 대기"));
    }
    savePicture(QStringLiteral("new"));

    // The next part's row opens the build tab on it, with no model chosen.
    m_game->setPanel(Panel::steps);
    QTest::mouseClick(row(Part::chassis), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->part(), Part::chassis);
    EXPECT_EQ(m_game->selection(), std::nullopt);
    // A waiting row cannot be pressed.
    m_game->setPanel(Panel::steps);
    QTest::mouseClick(row(Part::gpu), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::steps);
}

TEST_F(PartsListPanelTest, ACompleteBuildOffersTheReportAndEveryInstalledPart)
{
    Desk desk = Desk::starter();
    desk.powered = false;
    // Components are indexed by build position and hold an option's index. Option 4 makes the
    // row's text and the page it opens differ from those of a first model.
    desk.components[buildPosition(Part::gpu)] = 4;
    open(desk);
    EXPECT_EQ(find<FittingLabel>(QStringLiteral("partsCount"))->text(), localized("%1$@ / 8개 장착", 8));
    EXPECT_EQ(find<WrappedLabel>(QStringLiteral("partsHint"))->text(), localized("원하는 부품을 눌러 바꿀 수 있어요."));
    EXPECT_TRUE(isShown(QStringLiteral("partsReport")));
    EXPECT_FALSE(isShown(QStringLiteral("finishedBuild")));
    const Item& gpu = Hardware::items(Part::gpu)[4];
    auto* gpuRow = static_cast<ControlButton*>(row(Part::gpu));
    // The model is appended after a dot when the item has a product; otherwise the name stands
    // alone.
    EXPECT_EQ(gpuRow->accessibleValue(),
              gpu.name + (gpu.product ? QStringLiteral("  ·  ") + gpu.product->model : QString()));
    EXPECT_EQ(gpuRow->accessibleDescription(), gpu.detail());

    // An installed row opens the build tab on that model's page with it chosen.
    m_game->setPanel(Panel::steps);
    QTest::mouseClick(gpuRow, Qt::LeftButton);
    EXPECT_EQ(m_game->part(), Part::gpu);
    EXPECT_EQ(m_game->selection(), 4);
    EXPECT_EQ(m_game->partPage(), 1);
    EXPECT_EQ(m_game->panel(), std::nullopt);

    m_game->setPanel(Panel::steps);
    // The row's click may have left cues behind; emptying them here lets the check below speak for
    // the report button alone.
    cues();
    QTest::mouseClick(find(QStringLiteral("partsReport")), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::report);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(PartsListPanelTest, APoweredBuildOpensTheFinishedBuildView)
{
    open(Desk::starter());
    EXPECT_TRUE(isShown(QStringLiteral("partsReport")));
    ASSERT_TRUE(isShown(QStringLiteral("finishedBuild")));
    savePicture(QStringLiteral("powered"));
    m_game->setPanel(Panel::steps);
    // Set beforehand so that the click has something to clear; without it the closeUp() check
    // would pass by default.
    m_game->setCloseUp(true);
    QTest::mouseClick(find(QStringLiteral("finishedBuild")), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->tab(), WorkTab::build);
    EXPECT_EQ(m_game->part(), std::nullopt);
    EXPECT_FALSE(m_game->closeUp());
    // Nothing was emptied since open(), so this also requires the setup calls above to be silent.
    EXPECT_EQ(cues(), QStringList{QStringLiteral("select 1")});
}

} // namespace
