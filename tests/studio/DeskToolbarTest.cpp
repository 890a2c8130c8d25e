/*
 * Checks which buttons the desk toolbar shows for the objects on a desk, where their chips sit,
 * what the timer button says, and that the memo button does nothing while the workbench is busy.
 * open starts a workbench on the given desk and builds a toolbar 500 points wide over it, so it
 * comes first in each test. State then flows from the workbench to the buttons, and presses flow
 * back as the open panel and a cue.
 */
#include "studio/DeskToolbar.h"

#include "kit/RoundControl.h"
#include "studio/FocusButton.h"

#include "studio/FocusViewFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <vector>

using testing::ElementsAreArray;

namespace {

class DeskToolbarTest : public FocusViewFixture {
protected:
    void open(const Desk& desk, bool hasReadout = false)
    {
        start(desk);
        m_toolbar = std::make_unique<DeskToolbar>(services(), hasReadout);
        m_toolbar->resize(500, m_toolbar->sizeHint().height());
        m_toolbar->show();
        // Reading the cues also empties their record, so a later check sees those of the test's
        // own actions.
        cues();
    }
    // The shown buttons' identifiers from the leading edge.
    std::vector<QString> shownButtons() const
    {
        std::vector<QWidget*> shown;
        // Direct children only, so a widget nested inside a button does not count as a button of
        // its own.
        for (QWidget* child : m_toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(m_toolbar.get()))
                shown.push_back(child);
        }
        // Sorted by horizontal centre, since the order of the children need not match the order on
        // screen.
        std::ranges::sort(shown, {}, [](const QWidget* widget) { return widget->geometry().center().x(); });
        std::vector<QString> names;
        for (const QWidget* widget : shown)
            names.push_back(widget->objectName());
        return names;
    }

    std::unique_ptr<DeskToolbar> m_toolbar;
};

struct Objects {
    const char* name;
    std::vector<Decor> objects;
    // Expected identifiers in order from the leading edge; the comparison is ordered, and an empty
    // list means no button at all.
    std::vector<const char*> buttons;
};

class DeskToolbarObjectsTest : public DeskToolbarTest, public ::testing::WithParamInterface<Objects> {};

TEST_P(DeskToolbarObjectsTest, ShowsOneButtonPerPlacedObjectWithAPanel)
{
    Desk desk = deskHolding({});
    for (const Decor slot : GetParam().objects)
        desk.setChoice(0, slot);
    open(desk);
    std::vector<QString> expected;
    for (const char* button : GetParam().buttons)
        expected.push_back(QString::fromLatin1(button));
    EXPECT_THAT(shownButtons(), ElementsAreArray(expected));
}

// Timer and clock lead to the same button, so placing both still gives one. In the last case the
// clock is placed last, yet its button comes first: the order belongs to the toolbar, not to the
// placing.
INSTANTIATE_TEST_SUITE_P(
    Desks, DeskToolbarObjectsTest,
    ::testing::Values(Objects{"nothing", {Decor::plant, Decor::mug}, {}},
                      Objects{"timer", {Decor::timer}, {"openTimer"}},
                      Objects{"timerAndClock", {Decor::timer, Decor::clock}, {"openTimer"}},
                      Objects{"memo", {Decor::memo}, {"openMemo"}},
                      Objects{"screen", {Decor::screen}, {"openDisplay"}},
                      Objects{"all", {Decor::screen, Decor::memo, Decor::clock}, {"openTimer", "openMemo", "openDisplay"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeskToolbarTest, TheChipsSitSevenPointsApartFromTheLeadingEdge)
{
    open(deskHolding({Decor::timer, Decor::memo, Decor::screen}));
    auto* timer = m_toolbar->timerButton();
    auto* memo = m_toolbar->memoButton();
    auto* display = m_toolbar->displayButton();
    // chipRect is in the button's own coordinates; adding the button's position brings the three
    // chips into the toolbar's, where the gaps can be compared.
    const QRectF timerChip = timer->chipRect().translated(timer->pos());
    const QRectF memoChip = memo->chipRect().translated(memo->pos());
    const QRectF displayChip = display->chipRect().translated(display->pos());
    EXPECT_NEAR(timerChip.left(), m_toolbar->rowRect().left(), 1);
    EXPECT_NEAR(memoChip.left() - timerChip.right(), DeskToolbar::kSpacing, 1);
    EXPECT_NEAR(displayChip.left() - memoChip.right(), DeskToolbar::kSpacing, 1);
    EXPECT_NEAR(memoChip.center().y(), timerChip.center().y(), 1);

    // A running timer widens its chip; the others move along.
    m_game->toggleFocus();
    pass(1);
    EXPECT_EQ(timer->text(), QStringLiteral("24:59"));
    const QRectF wider = timer->chipRect().translated(timer->pos());
    EXPECT_NEAR(memo->chipRect().translated(memo->pos()).left() - wider.right(), DeskToolbar::kSpacing, 1);
}

TEST_F(DeskToolbarTest, AnIdleTimerSaysPomodoroAndARunningOneCountsDown)
{
    open(deskHolding({Decor::clock}));
    FocusButton* timer = m_toolbar->timerButton();
    EXPECT_EQ(timer->symbol(), QStringLiteral("timer"));
    EXPECT_EQ(timer->text(), QStringLiteral("포모도로"));
    m_game->toggleFocus();
    pass(1);
    EXPECT_EQ(timer->text(), QStringLiteral("24:59"));
}

TEST_F(DeskToolbarTest, BesideALargeReadoutTheTimerButtonStaysPlain)
{
    // This timer is running too, but with the readout flag set the button keeps its idle text
    // instead of counting down.
    open(deskWith(running(FocusMode::rest, 200)), true);
    FocusButton* timer = m_toolbar->timerButton();
    EXPECT_EQ(timer->look(), FocusButton::Look::plain);
    EXPECT_EQ(timer->symbol(), QStringLiteral("timer"));
    EXPECT_EQ(timer->text(), QStringLiteral("포모도로"));
    EXPECT_THAT(shownButtons(), testing::Contains(QStringLiteral("openTimer")).Times(1));
}

TEST_F(DeskToolbarTest, TheMemoButtonWaitsWhileTheWorkbenchIsBusy)
{
    Desk desk = deskWithParts(3);
    desk.setChoice(0, Decor::memo);
    open(desk);
    m_game->install(Part::cpu, 0);
    ASSERT_TRUE(m_game->busy());
    // Drops the cues of the install, so the empty list below speaks for the button press alone.
    cues();
    m_toolbar->memoButton()->click();
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_TRUE(cues().isEmpty());

    m_scheduler.runAll();
    ASSERT_FALSE(m_game->busy());
    cues();
    m_toolbar->memoButton()->click();
    EXPECT_EQ(m_game->panel(), Panel::memo);
    EXPECT_EQ(cues(), QStringList{QStringLiteral("select 1")});
    m_game->setPanel(std::nullopt);
    m_toolbar->displayButton()->click();
    EXPECT_EQ(m_game->panel(), Panel::display);
}

} // namespace
