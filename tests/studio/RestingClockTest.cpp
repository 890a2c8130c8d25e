/*
 * Checks a clock view that shows the time of day while the focus timer is idle, and a countdown or
 * a finished message otherwise. Each test opens a desk in a chosen timer state, then reads the
 * view's content() and its quick button. The tests move time through the fixture's clock and
 * change state through the game or the view's buttons. Three of them also save a picture for the
 * eye.
 */
#include "studio/RestingClock.h"

#include "kit/RoundControl.h"
#include "scene/Palette.h"
#include "studio/ClockReadout.h"

#include "studio/FocusViewFixture.h"

#include <QDir>

#include <memory>

namespace {

class RestingClockTest : public FocusViewFixture {
protected:
    // The game is started before the view, which is built on its services. The closing cues()
    // discards what opening recorded, so a later check sees the cues of the test's own action.
    void open(const Desk& desk)
    {
        start(desk);
        m_view = std::make_unique<RestingClock>(services());
        m_view->show();
        cues();
    }
    const RestingClock::Content& content() const { return m_view->content(); }
    bool quickShown() const { return m_view->quickTimer()->isVisibleTo(m_view.get()); }
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        QImage image(m_view->size(), QImage::Format_ARGB32_Premultiplied);
        // DrawChildren without the window background flag leaves this opaque fill in place behind
        // the text.
        image.fill(QColor(0xC9, 0xE4, 0xF0));
        m_view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(image.save(folder + u'/' + name + QStringLiteral(".png")));
    }

    std::unique_ptr<RestingClock> m_view;
};

struct WallClock {
    const char* name;
    int hour;
    int minute;
    const char* time;
};

class RestingClockWallTest : public RestingClockTest, public ::testing::WithParamInterface<WallClock> {};

TEST_P(RestingClockWallTest, AnIdleTimerShowsTheTimeOfDayInTwentyFourHours)
{
    // The date is set before open(), so the first content already carries it. 26 December 2026 is
    // a Saturday, and five past one has to read 01:05 with its leading zero.
    m_clock.setDate(localDate(2026, 12, 26, GetParam().hour, GetParam().minute));
    open(Desk::starter());
    EXPECT_TRUE(content().wallClock);
    EXPECT_EQ(content().time, QString::fromLatin1(GetParam().time));
    EXPECT_EQ(content().date, QStringLiteral("12월 26일"));
    EXPECT_EQ(content().weekday, QStringLiteral("토요일"));
    EXPECT_FALSE(quickShown());
}

INSTANTIATE_TEST_SUITE_P(Times, RestingClockWallTest,
                         ::testing::Values(WallClock{"afternoon", 13, 5, "13:05"},
                                           WallClock{"smallHours", 1, 5, "01:05"},
                                           WallClock{"midnight", 0, 0, "00:00"},
                                           WallClock{"lastMinute", 23, 59, "23:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestingClockTest, TheWallClockFollowsTheReadingAndTheMood)
{
    m_clock.setDate(localDate(2026, 3, 1, 13, 5));
    Desk desk = Desk::starter();
    desk.mood = Mood::day;
    open(desk);
    EXPECT_EQ(content().color, Palette::ink);
    EXPECT_EQ(content().date, QStringLiteral("3월 1일"));
    EXPECT_EQ(content().weekday, QStringLiteral("일요일"));
    // Moving the clock alone leaves the text at 13:05. The view follows the game's reading, which
    // has to be given the new date before 13:06 appears.
    m_clock.advance(60);
    EXPECT_EQ(content().time, QStringLiteral("13:05"));
    m_game->reading().setDate(m_clock.now());
    EXPECT_EQ(content().time, QStringLiteral("13:06"));
    picture(QStringLiteral("resting-clock-day"));

    // Two steps lead from day through sunset to night, where the text changes from ink to cream.
    m_game->cycleMood();
    m_game->cycleMood();
    ASSERT_EQ(m_game->currentDesk().mood, Mood::night);
    EXPECT_EQ(content().color, Palette::cream);
}

TEST_F(RestingClockTest, ARunningPhaseCountsDownBesideItsGlyph)
{
    open(deskWith(running(FocusMode::work, 1500), Mood::sunset));
    EXPECT_FALSE(content().wallClock);
    EXPECT_EQ(content().readout, QStringLiteral("25:00"));
    EXPECT_EQ(content().glyph, Glyph::Kind::tomato);
    EXPECT_FALSE(content().finished);
    ASSERT_TRUE(quickShown());
    EXPECT_EQ(m_view->quickTimer()->symbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(m_view->quickTimer()->label(), QStringLiteral("일시 정지"));
    picture(QStringLiteral("resting-clock-running"));

    // The end passing before the tick finishes the phase reads zero.
    pass(1530);
    // 1530 seconds have gone by in a phase of 1500. The 30 seconds over are held at zero and not
    // counted below it.
    EXPECT_EQ(content().readout, QStringLiteral("00:00"));

    // The quick button is the workbench's one toggle: here it finishes the phase that ran out.
    m_view->quickTimer()->click();
    EXPECT_TRUE(content().finished);
}

TEST_F(RestingClockTest, APausedRestOffersToResume)
{
    open(deskWith(paused(FocusMode::rest, 61)));
    // 61 seconds left are one minute and one second, both padded to two digits.
    EXPECT_EQ(content().readout, QStringLiteral("01:01"));
    EXPECT_EQ(content().glyph, Glyph::Kind::plant);
    EXPECT_EQ(m_view->quickTimer()->symbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(m_view->quickTimer()->label(), QStringLiteral("이어 하기"));
    m_view->quickTimer()->click();
    EXPECT_TRUE(m_game->currentDesk().focusSession().isRunning());
    EXPECT_EQ(m_view->quickTimer()->symbol(), QStringLiteral("pause.fill"));
}

TEST_F(RestingClockTest, AFinishedLongRestSaysSoAndOffersTheNextMode)
{
    open(deskWith(finished(FocusMode::longRest)));
    EXPECT_TRUE(content().finished);
    EXPECT_EQ(content().readout, QStringLiteral("긴 휴식 완료"));
    EXPECT_EQ(content().glyph, Glyph::Kind::heart);
    // The play symbol is the same as for a paused timer, but here it starts the next work phase,
    // so the label is what tells the two apart.
    EXPECT_EQ(m_view->quickTimer()->symbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(m_view->quickTimer()->label(), QStringLiteral("집중 시작"));
    picture(QStringLiteral("resting-clock-finished"));
}

TEST_F(RestingClockTest, TheReadoutOpensTheFocusPanelSilently)
{
    open(Desk::starter());
    m_view->readoutButton()->click();
    // The click is seen in the game's panel; the view itself opens nothing that this test could
    // look at.
    EXPECT_EQ(m_game->panel(), Panel::focus);
    EXPECT_TRUE(cues().isEmpty());
}

} // namespace
