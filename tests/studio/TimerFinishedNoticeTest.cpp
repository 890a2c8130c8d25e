/*
 * Tests the notice that shows a pill while the game holds a completed timer ID naming a desk whose
 * timer has finished. Setting the ID brings the pill up, and five seconds of scheduler time or a
 * click make the notice clear the ID in the game. An open panel or a running install only hides
 * the pill: the ID stays, and the five seconds start afresh when the pill returns. Most tests go
 * through open, which prepares two desks and then the notice, and use wait to step virtual time,
 * so none of them sleeps.
 */
#include "studio/TimerFinishedNotice.h"

#include "studio/FinishedPill.h"

#include "studio/FocusViewFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QDir>

#include <memory>

namespace {

// Two desks: the current one ("나의 책상") and a second one, both with every object placed.
class TimerFinishedNoticeTest : public FocusViewFixture {
protected:
    void open(const FocusSession& first, const FocusSession& second = FocusSession{})
    {
        start(deskWith(first));
        Desk other = deskWith(second);
        // The second desk needs an ID of its own, because the notice and the click both find their
        // desk by ID.
        other.id = QUuid::createUuid();
        other.name = QStringLiteral("작업실 책상");
        m_other = other.id;
        WorkbenchProbe::commit(*m_game, [other](Shelf& shelf) { shelf.desks.push_back(other); });
        m_first = m_game->currentDesk().id;
        m_notice = std::make_unique<TimerFinishedNotice>(services());
        // Drops the cues recorded during setup, so a later check for silence covers only the
        // test's own steps.
        cues();
    }
    // Both conditions must hold, so an expected false passes when the widget is hidden or when it
    // has no desk.
    bool pillShown() const { return m_notice->isVisible() && m_notice->pillDesk().has_value(); }
    // Steps virtual time; the notice's dismissal runs on the scheduler.
    void wait(double seconds) { m_scheduler.advance(seconds); }

    // Set only by open. Tests that call start directly have to take the ID from the desk itself.
    QUuid m_first;
    QUuid m_other;
    std::unique_ptr<TimerFinishedNotice> m_notice;
};

TEST_F(TimerFinishedNoticeTest, AFinishedPhaseShowsThePillWithTheDeskAndPhase)
{
    open(finished(FocusMode::work));
    // A finished session on the desk is not enough; the pill waits for the completed timer ID.
    EXPECT_FALSE(pillShown());
    m_game->setCompletedTimerID(m_first);
    ASSERT_TRUE(pillShown());
    EXPECT_EQ(m_notice->pill()->text(), QStringLiteral("나의 책상 · 집중 완료"));
    EXPECT_EQ(m_notice->pill()->accessibleName(), m_notice->pill()->text());

    const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
    // QImage::save creates no folders, so the path has to exist first.
    QDir().mkpath(folder);
    QImage image(m_notice->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xC9, 0xE4, 0xF0));
    // DrawChildren without DrawWindowBackground leaves out the notice's own background, so the
    // fill colour shows around the pill.
    m_notice->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/timer-finished-pill.png")));
}

// One reason for the pill to stay away: change edits a desk whose rest phase has finished, and
// name becomes part of the test name.
struct Hidden {
    const char* name;
    std::function<void(Desk&)> change;
};

class TimerFinishedNoticeHiddenTest : public TimerFinishedNoticeTest, public ::testing::WithParamInterface<Hidden> {};

TEST_P(TimerFinishedNoticeHiddenTest, NoPillUnlessTheDeskStillHasAFinishedTimer)
{
    Desk desk = deskWith(finished(FocusMode::rest));
    // The edit goes in before the game starts, so the notice never sees the desk in its finished
    // state.
    GetParam().change(desk);
    start(desk);
    m_notice = std::make_unique<TimerFinishedNotice>(services());
    m_game->setCompletedTimerID(m_game->currentDesk().id);
    EXPECT_FALSE(pillShown());
}

INSTANTIATE_TEST_SUITE_P(
    Desks, TimerFinishedNoticeHiddenTest,
    ::testing::Values(Hidden{"noTimerOrClock",
                             [](Desk& desk) {
                                 // Both objects go in this one case, so it does not tell what
                                 // removing just one of them would do.
                                 desk.setChoice(std::nullopt, Decor::timer);
                                 desk.setChoice(std::nullopt, Decor::clock);
                             }},
                      Hidden{"restarted",
                             [](Desk& desk) {
                                 FocusSession session = desk.focusSession();
                                 // With nothing held and an end date set, the session is running
                                 // again and no longer finished.
                                 session.held.reset();
                                 session.end = Date{800000000};
                                 desk.setFocus(session);
                             }},
                      Hidden{"paused",
                             [](Desk& desk) {
                                 FocusSession session = desk.focusSession();
                                 session.held = 12;
                                 desk.setFocus(session);
                             }},
                      Hidden{"noSession", [](Desk& desk) { desk.focus.reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerFinishedNoticeTest, AnIdThatNamesNoDeskShowsNothing)
{
    open(finished(FocusMode::work));
    // A fresh UUID matches neither desk, so the lookup comes back empty.
    m_game->setCompletedTimerID(QUuid::createUuid());
    EXPECT_FALSE(pillShown());
}

TEST_F(TimerFinishedNoticeTest, LeftAloneThePillClearsTheIdAfterFiveSeconds)
{
    open(finished(FocusMode::work));
    m_game->setCompletedTimerID(m_first);
    wait(4.9);
    EXPECT_TRUE(pillShown());
    EXPECT_EQ(m_game->completedTimerID(), m_first);
    // 4.9 + 0.1 reaches the five seconds exactly. The timeout clears the ID in the game as well as
    // hiding the pill.
    wait(0.1);
    EXPECT_FALSE(pillShown());
    EXPECT_EQ(m_game->completedTimerID(), std::nullopt);
}

TEST_F(TimerFinishedNoticeTest, APanelHidesThePillWhichComesBackForAFullFiveSeconds)
{
    open(finished(FocusMode::work));
    m_game->setCompletedTimerID(m_first);
    wait(3);
    m_game->setPanel(Panel::settings);
    EXPECT_FALSE(pillShown());
    // The first wait would have ended here; hidden, the pill keeps its id.
    wait(3);
    EXPECT_EQ(m_game->completedTimerID(), m_first);

    m_game->setPanel(std::nullopt);
    ASSERT_TRUE(pillShown());
    // Counted from the return: had the 3 seconds before the panel been kept, the pill would be
    // gone after 2 more.
    wait(4.9);
    EXPECT_TRUE(pillShown());
    wait(0.1);
    EXPECT_EQ(m_game->completedTimerID(), std::nullopt);
}

TEST_F(TimerFinishedNoticeTest, AnInstallHidesThePillUntilItSettles)
{
    start(deskWith(finished(FocusMode::work)));
    Desk desk = m_game->currentDesk();
    desk.components.resize(3);
    WorkbenchProbe::commit(*m_game, [desk](Shelf& shelf) { shelf.updateCurrent(desk); });
    m_notice = std::make_unique<TimerFinishedNotice>(services());
    m_game->setCompletedTimerID(desk.id);
    ASSERT_TRUE(pillShown());
    wait(2);
    m_game->install(Part::cpu, 0);
    // Makes sure the install has really begun; otherwise the hidden pill below would prove nothing
    // about being busy.
    ASSERT_TRUE(m_game->busy());
    EXPECT_FALSE(pillShown());
    // The install settles on the same scheduler as the dismissal, so this one step moves both.
    wait(1);
    ASSERT_FALSE(m_game->busy());
    ASSERT_TRUE(pillShown());
    // Back with a fresh wait: 2 + 1 + 3 seconds would have run out the first one.
    wait(3);
    EXPECT_EQ(m_game->completedTimerID(), desk.id);
}

TEST_F(TimerFinishedNoticeTest, ANewerFinishedDeskRestartsTheWaitAndIsNotClearedByTheOldOne)
{
    open(finished(FocusMode::work), finished(FocusMode::rest));
    m_game->setCompletedTimerID(m_first);
    wait(2);
    m_game->setCompletedTimerID(m_other);
    EXPECT_EQ(m_notice->pill()->text(), QStringLiteral("작업실 책상 · 휴식 완료"));
    // 2 + 3 = 5 seconds since the first ID: a wait left over from it would clear the newer ID
    // here.
    wait(3);
    EXPECT_EQ(m_game->completedTimerID(), m_other);
    // 3 + 2 = 5 seconds since the second ID, so its own wait runs out now.
    wait(2);
    EXPECT_EQ(m_game->completedTimerID(), std::nullopt);
}

TEST_F(TimerFinishedNoticeTest, AClickOnAnotherDeskSwitchesToItAndOpensTheFocusPanel)
{
    open(FocusSession{}, finished(FocusMode::longRest));
    m_game->setCompletedTimerID(m_other);
    ASSERT_TRUE(pillShown());
    m_notice->pill()->click();
    EXPECT_EQ(m_game->currentDesk().id, m_other);
    EXPECT_EQ(m_game->panel(), Panel::focus);
    EXPECT_EQ(m_game->completedTimerID(), std::nullopt);
    EXPECT_FALSE(pillShown());
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(TimerFinishedNoticeTest, AClickOnTheCurrentDeskOpensThePanelWithoutACommit)
{
    open(finished(FocusMode::work));
    m_game->setCompletedTimerID(m_first);
    // Counting starts after the ID is set, so only commits caused by the click are seen. The desk
    // is already current, so there is no switch to commit.
    SignalCount commits(m_game.get(), &Workbench::shelfChanged);
    m_notice->pill()->click();
    EXPECT_EQ(commits.take(), 0);
    EXPECT_EQ(m_game->panel(), Panel::focus);
    // Closing the panel brings no pill back: the click cleared the id.
    m_game->setPanel(std::nullopt);
    EXPECT_FALSE(pillShown());
}

TEST_F(TimerFinishedNoticeTest, ALongDeskNameShrinksBeforeItIsCut)
{
    open(FocusSession{}, finished(FocusMode::work));
    WorkbenchProbe::commit(*m_game, [this](Shelf& shelf) {
        for (Desk& desk : shelf.desks) {
            if (desk.id == m_other)
                desk.name = QStringLiteral("아주아주아주아주긴책상이름");
        }
    });
    m_game->setCompletedTimerID(m_other);
    ASSERT_TRUE(pillShown());
    // The width the long name asks for; taking 40 off it forces the pill to give way.
    const int natural = m_notice->sizeHint().width();
    m_notice->resize(natural - 40, m_notice->height());
    // chipRect is in the pill's coordinates; adding the pill's position makes it comparable with
    // the notice's width.
    const QRectF chip = m_notice->pill()->chipRect().translated(m_notice->pill()->pos());
    // The chip must keep kSideRoom free at the right edge, with one pixel allowed for rounding.
    EXPECT_LE(chip.right(), m_notice->width() - TimerFinishedNotice::kSideRoom + 1);
    EXPECT_GE(m_notice->pill()->width(), m_notice->pill()->minimumSizeHint().width());
}

} // namespace
