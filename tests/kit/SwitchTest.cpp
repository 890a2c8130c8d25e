#include "kit/SegmentedPicker.h"
#include "kit/Switch.h"

#include "kit/ControlButton.h"
#include "scene/FrameClock.h"

#include "fakes/FakeClock.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window with a button before and after the control, so Tab has somewhere to go.
class ControlWindow : public testing::Test {
protected:
    void show(QWidget* control)
    {
        auto* row = new QHBoxLayout(&m_window);
        // Made after the control, so it follows the control in the focus chain.
        m_after = new QPushButton(QStringLiteral("뒤"), &m_window);
        row->addWidget(m_before);
        row->addWidget(control);
        row->addWidget(m_after);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_before->setFocus();
    }
    void step(double seconds)
    {
        m_clock.advance(seconds);
        m_frames.deliver();
    }

    FakeClock m_clock;
    FrameClock m_frames{m_clock};
    QWidget m_window;
    QPushButton* m_before = new QPushButton(QStringLiteral("앞"), &m_window);
    QPushButton* m_after = nullptr;
};

using SwitchTest = ControlWindow;

TEST_F(SwitchTest, AClickOrSpaceTogglesItAndTheKnobSlidesThere)
{
    auto* toggle = new Switch(&m_frames, &m_window);
    show(toggle);
    QSignalSpy toggled(toggle, &QAbstractButton::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggled.front().front().toBool());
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
    toggle->setChecked(true);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);
    toggle->setReduceMotion(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 0);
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

using SegmentedPickerTest = ControlWindow;

TEST_F(SegmentedPickerTest, AClickChoosesTheSegmentUnderIt)
{
    auto* picker = new SegmentedPicker({QStringLiteral("FHD"), QStringLiteral("QHD"), QStringLiteral("4K")}, &m_window);
    show(picker);
    m_window.resize(500, 80);
    QSignalSpy changed(picker, &SegmentedPicker::currentChanged);
    QTest::mouseClick(picker->segment(2), Qt::LeftButton);
    EXPECT_EQ(picker->current(), 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toInt(), 2);
    QTest::mouseClick(picker->segment(2), Qt::LeftButton);
    EXPECT_EQ(picker->current(), 2);
    EXPECT_TRUE(picker->segment(2)->isChecked());
    EXPECT_EQ(changed.count(), 1);
}

// Tab reaches the chosen segment only; the arrows, Home and End choose and carry the focus.
TEST_F(SegmentedPickerTest, TheKeyboardReachesAndChoosesEverySegment)
{
    auto* picker = new SegmentedPicker({QStringLiteral("일"), QStringLiteral("이"), QStringLiteral("삼")}, &m_window);
    show(picker);
    picker->setCurrent(1);
    QSignalSpy changed(picker, &SegmentedPicker::currentChanged);
    QTest::keyClick(m_before, Qt::Key_Tab);
    ASSERT_TRUE(picker->segment(1)->hasFocus());
    QTest::keyClick(picker->segment(1), Qt::Key_Right);
    EXPECT_EQ(picker->current(), 2);
    EXPECT_TRUE(picker->segment(2)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(picker->current(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(picker->current(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(picker->current(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(picker->current(), 2);
    EXPECT_EQ(changed.count(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(m_after->hasFocus()) << "Tab leaves the picker instead of walking its segments";
    QTest::keyClick(m_after, Qt::Key_Backtab);
    EXPECT_TRUE(picker->segment(2)->hasFocus());
}

TEST_F(SegmentedPickerTest, EachSegmentIsARadioButtonForScreenReaders)
{
    auto* picker = new SegmentedPicker({QStringLiteral("작게"), QStringLiteral("크게")}, &m_window);
    show(picker);
    picker->setCurrent(1);
    for (int index = 0; index < picker->count(); ++index) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(picker->segment(index));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), QAccessible::RadioButton);
        EXPECT_EQ(reader->text(QAccessible::Name), picker->segments()[index]);
        EXPECT_EQ(reader->state().checked, index == 1);
    }
    // Pressing through the reader chooses a segment as a click does.
    QAccessible::queryAccessibleInterface(picker->segment(0))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(picker->current(), 0);
}

} // namespace
