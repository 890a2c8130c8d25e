/*
 * Drives a FocusPanel over a workbench and checks what its widgets show and what their clicks
 * store in the desk's focus session. A test prepares a Desk, hands it to open(), then looks
 * widgets up by object name, so those names are part of what is tested. Time has two sources: the
 * wall clock m_clock and the workbench's reading. The panel has to follow the reading, which moves
 * only when a test sets it. Parameter tables cover finished phases, the minute limits and the
 * dots.
 */
#include "panels/FocusPanel.h"

#include "desk/Desk.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/RoundControl.h"
#include "kit/SegmentedPicker.h"
#include "kit/Switch.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "panels/FocusDial.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"
#include "workbench/ClockReading.h"
#include "workbench/FocusNotices.h"

#include "workbench/WorkbenchFixture.h"

#include <QDir>
#include <QGraphicsOpacityEffect>

#include <memory>

namespace {

class FocusPanelTest : public WorkbenchFixture {
protected:
    // saving: a workbench on the default shelf file, the only kind whose notices work.
    void open(const Desk& desk, bool saving = false)
    {
        // The panel gets a raw pointer to this workbench. A second open() in one test would free
        // the old workbench while the old panel still points at it, so open once per test.
        m_game = saving ? makeSaving(desk) : make(std::nullopt, desk);
        m_panel = std::make_unique<FocusPanel>(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art});
        m_panel->resize(430, 1000);
        m_panel->show();
        // Drops the cues recorded while opening, so that a test's own cues() call reports only
        // what its clicks caused.
        cues();
    }
    // Starts from the starter desk because its timer and clock have to be there for the controls
    // to act; the test that removes both shows every control changing nothing.
    static Desk deskWith(const FocusSession& session)
    {
        Desk desk = Desk::starter();
        desk.setFocus(session);
        return desk;
    }
    // Moves the wall clock and the reading along, as the tick does.
    void pass(double seconds)
    {
        // The clock goes first, since the reading takes its date from it; in the other order the
        // reading would lag behind by this step.
        m_clock.advance(seconds);
        m_game->reading().setDate(m_clock.now());
    }

    // Looks a child up by type and object name. A miss is recorded as a failure, yet the null is
    // still returned, so callers that dereference at once rely on both type and name matching.
    template <typename T>
    T* find(const char* name) const
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool shown(const char* name) const
    {
        // isVisibleTo() asks whether the widget would show if the panel did, so the answer depends
        // on what is hidden inside the panel and not on a window being on screen.
        const QWidget* widget = find<QWidget>(name);
        return widget && widget->isVisibleTo(m_panel.get());
    }
    const FocusDial::Content& dial() const { return find<FocusDial>("dial")->content(); }
    QString remaining() const { return find<DigitLabel>("remaining")->text(); }
    QString minutes() const { return find<DigitLabel>("duration")->text(); }
    QString message() const { return find<WrappedLabel>("statusMessage")->text(); }
    ActionButton* toggle() const { return find<ActionButton>("toggleTimer"); }
    Switch* notify() const { return find<Switch>("notify"); }
    int filledDots() const
    {
        int filled = 0;
        for (int i = 0; i < FocusPanel::kDotCount; ++i) {
            const QWidget* dot = m_panel->findChild<QWidget*>(QStringLiteral("dot-") + QString::number(i));
            EXPECT_NE(dot, nullptr);
            // The filled ones come first.
            if (dot && dot->property("filled").toBool()) {
                // filled equals i only while no gap has been passed: with dots on, off, on, the
                // third is reached at i = 2 with filled = 1 and fails.
                EXPECT_EQ(filled, i) << "dot " << i << " is filled after an empty one";
                ++filled;
            }
        }
        return filled;
    }
    static double opacity(const QWidget* widget)
    {
        // Without an opacity effect, or with an effect of another kind, the cast gives null and
        // the widget counts as fully opaque.
        const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }
    // Saves what the panel looks like to a folder set at build time. Nothing is compared; the test
    // fails only if the image can't be written.
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_panel->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    // Declared last so that it is destroyed first, while the workbench, the frame clock and the
    // art caches it was given still exist.
    std::unique_ptr<FocusPanel> m_panel;
};

TEST_F(FocusPanelTest, ADeskWithoutASessionShowsTheDefaultIdleWorkPhase)
{
    open(Desk::starter());
    EXPECT_EQ(remaining(), QStringLiteral("25:00"));
    EXPECT_EQ(dial().status, QStringLiteral("집중 준비"));
    EXPECT_EQ(dial().glyph, Glyph::Kind::tomato);
    // Progress is the share of the phase still left, so a phase that hasn't started has a full
    // ring.
    EXPECT_DOUBLE_EQ(dial().progress, 1.0);
    EXPECT_EQ(dial().tint, Palette::tangerine);
    EXPECT_TRUE(shown("durationRow"));
    EXPECT_EQ(minutes(), QStringLiteral("25분"));
    EXPECT_FALSE(shown("statusMessage"));
    EXPECT_FALSE(shown("resetTimer"));
    EXPECT_EQ(toggle()->title(), QStringLiteral("집중 시작"));
    EXPECT_EQ(toggle()->icon(), QStringLiteral("play.fill"));
    EXPECT_EQ(filledDots(), 0);
    EXPECT_EQ(find<FittingLabel>("completed")->text(), QStringLiteral("집중 0회 완료"));
    EXPECT_TRUE(find<SegmentedPicker>("modes")->isEnabled());
    EXPECT_EQ(find<SegmentedPicker>("modes")->current(), 0);
    picture(QStringLiteral("focus-idle"));
}

TEST_F(FocusPanelTest, StartingRunsTheDialDownFromTheReadingNotTheSystemClock)
{
    open(Desk::starter());
    toggle()->click();
    EXPECT_EQ(cues(), QStringList{QStringLiteral("bead 1")});
    EXPECT_FALSE(find<SegmentedPicker>("modes")->isEnabled());
    EXPECT_TRUE(shown("resetTimer"));
    EXPECT_FALSE(shown("durationRow"));
    EXPECT_EQ(message(), QStringLiteral("다른 일을 해도 타이머는 계속 흘러요."));
    EXPECT_EQ(toggle()->title(), QStringLiteral("일시 정지"));
    EXPECT_EQ(toggle()->icon(), QStringLiteral("pause.fill"));
    EXPECT_EQ(dial().status, QStringLiteral("집중 중"));

    // The wall clock moves on, but nothing changes until the reading does.
    m_clock.advance(360);
    EXPECT_EQ(remaining(), QStringLiteral("25:00"));
    m_game->reading().setDate(m_clock.now());
    EXPECT_EQ(remaining(), QStringLiteral("19:00"));
    // 360 of the 1500 seconds are gone, which leaves 1140: 19 minutes on the label and 0.76 of the
    // ring.
    EXPECT_DOUBLE_EQ(dial().progress, 1140.0 / 1500.0);
    picture(QStringLiteral("focus-running"));

    // An end that passed before the tick finished the phase reads zero, not a negative time.
    pass(1200);
    // In total 360 + 1200 = 1560 seconds have passed, one minute more than the phase lasts, and
    // both values stop at zero.
    EXPECT_EQ(remaining(), QStringLiteral("00:00"));
    EXPECT_DOUBLE_EQ(dial().progress, 0.0);
}

TEST_F(FocusPanelTest, PausedShowsTheHeldTimeAndResumes)
{
    FocusSession session;
    session.mode = FocusMode::rest;
    // held is the time left in a stopped phase, in seconds. 61 reads as 01:01, which also shows
    // that both halves are padded to two digits.
    session.held = 61;
    open(deskWith(session));
    EXPECT_EQ(remaining(), QStringLiteral("01:01"));
    EXPECT_EQ(dial().status, QStringLiteral("휴식 일시 정지"));
    EXPECT_EQ(dial().glyph, Glyph::Kind::plant);
    EXPECT_EQ(dial().tint, FocusPanel::kRestTint);
    EXPECT_EQ(message(), QStringLiteral("잠시 멈췄어요."));
    EXPECT_EQ(toggle()->title(), QStringLiteral("이어 하기"));
    EXPECT_FALSE(find<SegmentedPicker>("modes")->isEnabled());

    // Reset drops the held time but stays in the rest mode, so the duration row comes back with 5
    // minutes and not the 25 of a focus.
    find<RoundControl>("resetTimer")->click();
    EXPECT_TRUE(m_game->currentDesk().focusSession().isIdle());
    EXPECT_FALSE(shown("resetTimer"));
    EXPECT_EQ(minutes(), QStringLiteral("5분"));
}

// A phase that has run out. completed counts the finished focus phases, status is the dial's text,
// and next names the mode that the message and the button announce.
struct Finished {
    const char* name;
    FocusMode mode;
    std::int64_t completed;
    const char* status;
    const char* next;
};

class FocusPanelFinishedTest : public FocusPanelTest, public ::testing::WithParamInterface<Finished> {};

TEST_P(FocusPanelFinishedTest, AFinishedPhaseShowsAFullRingAndNamesTheNextMode)
{
    FocusSession session;
    session.mode = GetParam().mode;
    session.completed = GetParam().completed;
    // Zero seconds held marks the phase as finished; a session whose held is left alone is idle,
    // and 61 seconds held was a pause.
    session.held = 0;
    open(deskWith(session));
    // The ring is full again although no time is left, so a finished phase can't be drawn from the
    // remaining time alone.
    EXPECT_DOUBLE_EQ(dial().progress, 1.0);
    EXPECT_EQ(dial().glyph, Glyph::Kind::heart);
    EXPECT_EQ(remaining(), QStringLiteral("00:00"));
    EXPECT_EQ(dial().status, QString::fromUtf8(GetParam().status));
    EXPECT_EQ(message(), QStringLiteral("수고했어요. 다음은 %1 시간이에요.").arg(QString::fromUtf8(GetParam().next)));
    EXPECT_EQ(toggle()->title(), QString::fromUtf8(GetParam().next) + QStringLiteral(" 시작"));
    EXPECT_TRUE(find<SegmentedPicker>("modes")->isEnabled());
    EXPECT_TRUE(shown("resetTimer"));
}

// The count decides what follows a focus: after the third comes the short rest, after the fourth
// the long one. Either rest leads back to focus. The name becomes the test's suffix, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phases, FocusPanelFinishedTest,
                         ::testing::Values(Finished{"fourthFocus", FocusMode::work, 4, "집중 완료", "긴 휴식"},
                                           Finished{"thirdFocus", FocusMode::work, 3, "집중 완료", "휴식"},
                                           Finished{"rest", FocusMode::rest, 3, "휴식 완료", "집중"},
                                           Finished{"longRest", FocusMode::longRest, 4, "긴 휴식 완료", "집중"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mode with its length in minutes, and whether the minus and plus buttons should be enabled at
// that length.
struct Limit {
    const char* name;
    FocusMode mode;
    std::int64_t minutes;
    bool shorter;
    bool longer;
};

class FocusPanelLimitTest : public FocusPanelTest, public ::testing::WithParamInterface<Limit> {};

TEST_P(FocusPanelLimitTest, AStepButtonPastTheLimitIsDisabledAndFaint)
{
    FocusSession session;
    session.mode = GetParam().mode;
    // Only the mode under test gets the tested length. If the buttons went by another mode's
    // minutes, rest at 45 would compare as work at 25 and leave the plus button enabled.
    session.workMinutes = GetParam().mode == FocusMode::work ? GetParam().minutes : 25;
    session.restMinutes = GetParam().mode == FocusMode::rest ? GetParam().minutes : 5;
    session.longMinutes = GetParam().mode == FocusMode::longRest ? GetParam().minutes : 15;
    open(deskWith(session));
    auto* shorter = find<RoundControl>("shorter");
    auto* longer = find<RoundControl>("longer");
    EXPECT_EQ(shorter->isEnabled(), GetParam().shorter);
    EXPECT_EQ(longer->isEnabled(), GetParam().longer);
    EXPECT_DOUBLE_EQ(opacity(shorter), GetParam().shorter ? 1.0 : FocusPanel::kDisabledOpacity);
    EXPECT_DOUBLE_EQ(opacity(longer), GetParam().longer ? 1.0 : FocusPanel::kDisabledOpacity);
    if (!GetParam().shorter)
        picture(QStringLiteral("focus-shortest"));

    // A disabled button changes nothing when clicked; an enabled one moves the minutes by one.
    shorter->click();
    // From 2 the minus button leads to 1; at 1 it is disabled and the value stays 1. Only minus is
    // clicked here, as plus has its own test.
    const std::int64_t expected = GetParam().minutes - (GetParam().shorter ? 1 : 0);
    EXPECT_EQ(m_game->currentDesk().focusSession().minutes(GetParam().mode), expected);
    EXPECT_EQ(minutes(), QStringLiteral("%1분").arg(expected));
}

// Lengths at a limit and one step inside it: work runs from 1 to 90 minutes, and both rests end at
// 45.
INSTANTIATE_TEST_SUITE_P(Minutes, FocusPanelLimitTest,
                         ::testing::Values(Limit{"workAtOne", FocusMode::work, 1, false, true},
                                           Limit{"workAtTwo", FocusMode::work, 2, true, true},
                                           Limit{"workAtEightyNine", FocusMode::work, 89, true, true},
                                           Limit{"workAtNinety", FocusMode::work, 90, true, false},
                                           Limit{"restAtFortyFour", FocusMode::rest, 44, true, true},
                                           Limit{"restAtFortyFive", FocusMode::rest, 45, true, false},
                                           Limit{"longRestAtFortyFive", FocusMode::longRest, 45, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusPanelTest, ThePlusButtonStopsAtTheLimit)
{
    FocusSession session;
    session.workMinutes = 89;
    open(deskWith(session));
    auto* longer = find<RoundControl>("longer");
    longer->click();
    EXPECT_EQ(minutes(), QStringLiteral("90분"));
    EXPECT_FALSE(longer->isEnabled());
    // The second click meets a disabled button and has to leave 90 in the stored session, not just
    // on the label.
    longer->click();
    EXPECT_EQ(m_game->currentDesk().focusSession().workMinutes, 90);
}

struct Dots {
    std::int64_t completed;
    int filled;
};

class FocusPanelDotsTest : public FocusPanelTest, public ::testing::WithParamInterface<Dots> {};

// completed keeps growing while the dots start over, and a full set stays full until the first
// focus of the next one: 4 fills four dots, 5 fills one.
TEST_P(FocusPanelDotsTest, TheDotsCountTheCurrentSetOfFour)
{
    FocusSession session;
    session.completed = GetParam().completed;
    open(deskWith(session));
    EXPECT_EQ(filledDots(), GetParam().filled);
    EXPECT_EQ(find<FittingLabel>("completed")->text(), QStringLiteral("집중 %1회 완료").arg(GetParam().completed));
}

// Apart from zero, the values follow (completed - 1) % 4 + 1. For 8 that is 7 % 4 + 1 = 4, for 9
// it is 8 % 4 + 1 = 1. A plain completed % 4 would empty the row at 4 and 8.
INSTANTIATE_TEST_SUITE_P(Completed, FocusPanelDotsTest,
                         ::testing::Values(Dots{0, 0}, Dots{1, 1}, Dots{2, 2}, Dots{3, 3}, Dots{4, 4}, Dots{5, 1},
                                           Dots{8, 4}, Dots{9, 1}),
                         [](const auto& info) { return "completed" + std::to_string(info.param.completed); });

TEST_F(FocusPanelTest, ChoosingAModeSelectsItThroughTheWorkbench)
{
    open(Desk::starter());
    auto* modes = find<SegmentedPicker>("modes");
    modes->segment(2)->click();
    EXPECT_EQ(m_game->currentDesk().focusSession().mode, FocusMode::longRest);
    EXPECT_EQ(minutes(), QStringLiteral("15분"));
    // Both rests share one tint; the status text is what tells them apart.
    EXPECT_EQ(dial().tint, FocusPanel::kRestTint);
    EXPECT_EQ(dial().status, QStringLiteral("긴 휴식 준비"));
    EXPECT_EQ(modes->current(), 2);
}

TEST_F(FocusPanelTest, WithoutATimerOrClockTheControlsChangeNothing)
{
    Desk desk = Desk::starter();
    desk.setChoice(std::nullopt, Decor::timer);
    desk.setChoice(std::nullopt, Decor::clock);
    open(desk);
    toggle()->click();
    find<RoundControl>("longer")->click();
    find<SegmentedPicker>("modes")->segment(1)->click();
    // Compares the whole session with a default one, so a started phase, a changed length or a
    // changed mode would each fail.
    EXPECT_TRUE(m_game->currentDesk().focusSession() == FocusSession{});
    EXPECT_TRUE(cues().isEmpty());
    // Segment 1 was clicked, but the picker has to go back to the mode the workbench kept.
    EXPECT_EQ(find<SegmentedPicker>("modes")->current(), 0);
    EXPECT_EQ(minutes(), QStringLiteral("25분"));
}

TEST_F(FocusPanelTest, TheSwitchTurnsOnOnlyWhenTheNotificationServiceAnswers)
{
    open(Desk::starter(), true);
    // This local hides the helper toggle(), which is the start button; here it is the notice
    // switch.
    Switch* toggle = notify();
    EXPECT_FALSE(toggle->isChecked());
    toggle->click();
    // Asked, not answered: the switch stays where allowed is and waits.
    EXPECT_EQ(m_notifications.waitingAnswers(), 1u);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());

    // The answer takes effect before answer() returns, as the switch is checked without running
    // any events.
    m_notifications.answer(Authorization::granted);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(shown("noticeFailure"));

    // Turning notices off needs no answer from the service, so the switch changes at once.
    toggle->click();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(m_game->notices().isAllowed());
}

TEST_F(FocusPanelTest, WithoutANotificationServiceTheSwitchStaysOffAndSaysSo)
{
    open(Desk::starter(), true);
    notify()->click();
    // A failed answer also ends the wait: the switch stays off but is enabled again, which makes
    // the second request below possible.
    m_notifications.answer(Authorization::failed);
    EXPECT_FALSE(notify()->isChecked());
    EXPECT_TRUE(notify()->isEnabled());
    ASSERT_TRUE(shown("noticeFailure"));
    EXPECT_EQ(find<WrappedLabel>("noticeFailure")->text(),
              QStringLiteral("알림을 예약하지 못했어요. 설정을 확인해 주세요."));

    // The next request clears the message while it waits.
    notify()->click();
    EXPECT_FALSE(shown("noticeFailure"));
    m_notifications.answer(Authorization::granted);
    EXPECT_TRUE(notify()->isChecked());
}

} // namespace
