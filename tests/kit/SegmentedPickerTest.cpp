/*
 * Drives a segmented picker by mouse, keyboard and accessibility interface, and checks that all
 * three routes change the same current index. The ControlWindow fixture supplies the window and a
 * focusable widget on each side of the picker, so Tab can be followed in and out. A spy on
 * currentChanged separates real changes from repeated choices.
 */
#include "kit/SegmentedPicker.h"

#include "kit/ControlButton.h"

#include "ControlWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>

namespace {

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
    // Choosing the chosen segment again must neither uncheck it nor emit a second signal.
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
    // Set before the spy is created, so this change is not in its count.
    picker->setCurrent(1);
    QSignalSpy changed(picker, &SegmentedPicker::currentChanged);
    QTest::keyClick(m_before, Qt::Key_Tab);
    ASSERT_TRUE(picker->segment(1)->hasFocus());
    QTest::keyClick(picker->segment(1), Qt::Key_Right);
    EXPECT_EQ(picker->current(), 2);
    EXPECT_TRUE(picker->segment(2)->hasFocus());
    // Keys go to whichever segment now has the focus. Index 2 is the last, so Right stays there
    // instead of wrapping to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(picker->current(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(picker->current(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(picker->current(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(picker->current(), 2);
    // The changes are 1 to 2, 2 to 0 and 0 to 2; the Right and Left pressed at the ends emit
    // nothing.
    EXPECT_EQ(changed.count(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(m_after->hasFocus()) << "Tab leaves the picker instead of walking its segments";
    QTest::keyClick(m_after, Qt::Key_Backtab);
    // Coming back from behind lands on the chosen segment, just as Tab did from the front.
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
