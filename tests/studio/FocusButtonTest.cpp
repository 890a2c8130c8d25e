/*
 * Checks the focus timer's button against a desk's session: the symbol and text for a mode and
 * state, where its time comes from, which part of it takes clicks, and its size. open() starts a
 * workbench on a desk and shows a button built on the fixture's services. The parameterised test
 * runs a table of sessions through it, while the use tests open one desk and then move the clock,
 * click or measure.
 */
#include "studio/FocusButton.h"

#include "kit/Chip.h"

#include "studio/FocusViewFixture.h"

#include <QTest>

#include <memory>

namespace {

using State = FocusViewFixture::State;

struct Shown {
    const char* name;
    FocusMode mode;
    State state;
    // Time left if running, time held if paused, unused for idle and finished. A negative value
    // puts the end before the clock's now, as in endPassed, which must read 00:00.
    double seconds;
    bool wide;
    const char* symbol;
    const char* text;
};

class FocusButtonTest : public FocusViewFixture, public ::testing::WithParamInterface<Shown> {
protected:
    void open(const Desk& desk, bool wide)
    {
        // services() hands out a raw pointer to the workbench, so start() has to make it first.
        start(desk);
        m_button = std::make_unique<FocusButton>(services(), wide);
        m_button->resize(m_button->sizeHint());
        m_button->show();
        // Drops the cues gathered while opening, so a later cues() tells only of the test's own
        // actions.
        cues();
    }

    // Goes before the fixture's workbench, which it uses, because members of a derived class are
    // destroyed first.
    std::unique_ptr<FocusButton> m_button;
};

TEST_P(FocusButtonTest, ShowsTheStateSymbolAndTheReadout)
{
    open(deskWith(session(GetParam().mode, GetParam().state, GetParam().seconds)), GetParam().wide);
    EXPECT_EQ(m_button->symbol(), QString::fromLatin1(GetParam().symbol));
    EXPECT_EQ(m_button->text(), QString::fromUtf8(GetParam().text));
}

// The symbol is picked in order: finished, paused, resting, else the timer.
INSTANTIATE_TEST_SUITE_P(
    Sessions, FocusButtonTest,
    ::testing::Values(Shown{"idleNarrow", FocusMode::work, State::idle, 0, false, "timer", "25:00"},
                      Shown{"idleWide", FocusMode::work, State::idle, 0, true, "timer", "포모도로"},
                      Shown{"idleRestWide", FocusMode::rest, State::idle, 0, true, "cup.and.saucer.fill", "포모도로"},
                      Shown{"runningWorkWide", FocusMode::work, State::running, 1499, true, "timer", "24:59"},
                      Shown{"runningRest", FocusMode::rest, State::running, 300, false, "cup.and.saucer.fill", "05:00"},
                      Shown{"runningLongRest", FocusMode::longRest, State::running, 61, false, "cup.and.saucer.fill",
                            "01:01"},
                      Shown{"endPassed", FocusMode::work, State::running, -30, false, "timer", "00:00"},
                      Shown{"pausedWork", FocusMode::work, State::paused, 61, true, "pause.fill", "01:01"},
                      Shown{"pausedRest", FocusMode::rest, State::paused, 5, false, "pause.fill", "00:05"},
                      Shown{"finishedWork", FocusMode::work, State::finished, 0, false, "checkmark.circle.fill",
                            "집중 완료"},
                      Shown{"finishedLongRestWide", FocusMode::longRest, State::finished, 0, true,
                            "checkmark.circle.fill", "긴 휴식 완료"}),
    [](const auto& info) { return std::string(info.param.name); });

class FocusButtonUseTest : public FocusButtonTest {};

TEST_F(FocusButtonUseTest, FollowsTheReadingNotTheWallClock)
{
    open(deskWith(running(FocusMode::work, 1500)), false);
    m_clock.advance(61);
    EXPECT_EQ(m_button->text(), QStringLiteral("25:00"));
    // The button learns of the 61 seconds here: 1500 - 61 = 1439, which is 23:59.
    m_game->reading().setDate(m_clock.now());
    EXPECT_EQ(m_button->text(), QStringLiteral("23:59"));
    EXPECT_EQ(m_button->accessibleValue(), QStringLiteral("23:59"));
}

TEST_F(FocusButtonUseTest, OpensTheFocusPanelSilentlyFromTheChipOnly)
{
    open(Desk::starter(), true);
    // The shadow around the chip takes no click.
    QTest::mouseClick(m_button.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(m_game->panel(), std::nullopt);
    QTest::mouseClick(m_button.get(), Qt::LeftButton, {}, m_button->chipRect().center().toPoint());
    EXPECT_EQ(m_game->panel(), Panel::focus);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(FocusButtonUseTest, TheChipIsAtLeastAFingerWideAndShadowsFitTheWidget)
{
    open(Desk::starter(), false);
    EXPECT_GE(m_button->chipSize().width(), FocusButton::kLeastWidth);
    EXPECT_DOUBLE_EQ(m_button->chipSize().height(), FocusButton::kHeight);
    const QRectF shadows = m_button->chipRect().marginsAdded(Chip::shadowMargins());
    // The chip's rectangle is fractional and the widget's is in whole pixels, so the shadows may
    // overhang by half a pixel on a side.
    EXPECT_TRUE(QRectF(m_button->rect()).contains(shadows.adjusted(0.5, 0.5, -0.5, -0.5)));
}

} // namespace
