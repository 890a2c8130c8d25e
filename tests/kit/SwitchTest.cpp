/*
 * Checks a switch's state apart from the position of its knob: the state flips at the click, while
 * the knob travels between 0 and 1 as frames are delivered. Tests advance the fixture's frames
 * with step() and read knobPosition() between steps.
 */
#include "kit/Switch.h"

#include "ControlWindow.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using SwitchTest = ControlWindow;

TEST_F(SwitchTest, AClickOrSpaceTogglesItAndTheKnobSlidesThere)
{
    auto* toggle = new Switch(&m_frames, &m_window);
    show(toggle);
    QSignalSpy toggled(toggle, &QAbstractButton::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggled.front().front().toBool());
    // The switch is already checked, but no frame has been delivered since, so the knob is still
    // on its way.
    EXPECT_LT(toggle->knobPosition(), 1);
    step(Switch::kDuration / 2);
    EXPECT_GT(toggle->knobPosition(), 0);
    step(Switch::kDuration);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);

    m_before->setFocus();
    QTest::keyClick(m_before, Qt::Key_Tab);
    ASSERT_TRUE(toggle->hasFocus());
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggled.count(), 2);
    step(Switch::kDuration * 2);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 0);
}

TEST_F(SwitchTest, SetCheckedAndReducedMotionMoveTheKnobAtOnce)
{
    auto* toggle = new Switch(&m_frames, &m_window);
    show(toggle);
    // A change made by code, not by the user, skips the slide.
    toggle->setChecked(true);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);
    m_frames.setReducesMotion(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 0);
    // With no slide to run, the click must leave the frame clock idle.
    EXPECT_FALSE(m_frames.isRunning());
}

TEST_F(SwitchTest, ScreenReadersReadACheckBoxWithItsState)
{
    auto* toggle = new Switch(&m_frames, &m_window);
    toggle->setAccessibleName(QStringLiteral("소리"));
    show(toggle);
    toggle->setChecked(true);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(toggle);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::CheckBox);
    EXPECT_TRUE(reader->state().checkable);
    EXPECT_TRUE(reader->state().checked);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("소리"));
}

} // namespace
