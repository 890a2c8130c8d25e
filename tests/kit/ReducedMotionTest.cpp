#include "kit/ActionButton.h"
#include "kit/RoundControl.h"
#include "kit/Switch.h"

#include "ControlWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The controls that own an animation, each made on the window's frame clock and told
// nothing else: the clock's one switch is all they have to go by.
enum class Kind { roundControl, toggle, actionButton };

struct MotionCase {
    const char* name;
    Kind kind;
    // Whether the control still moves while the clock reduces motion.
    bool movesWhenReduced;
};

class ReducedMotionTest : public ControlWindow, public testing::WithParamInterface<MotionCase> {
protected:
    QAbstractButton* make()
    {
        switch (GetParam().kind) {
        case Kind::roundControl:
            return new RoundControl(QStringLiteral("xmark"), QStringLiteral("닫기"), 37, &m_frames, &m_window);
        case Kind::toggle: return new Switch(&m_frames, &m_window);
        case Kind::actionButton:
            return new ActionButton(QStringLiteral("부품 설치하기"), QString(), 56, false, &m_frames, &m_window);
        }
        return nullptr;
    }

    // Uses the control as a person would and tells whether its drawing moved on the way:
    // a held round control shrinks, a clicked switch slides its knob, a held chunky
    // button sinks over a few frames.
    bool moves(QAbstractButton& control)
    {
        const QPoint centre = control.rect().center();
        switch (GetParam().kind) {
        case Kind::roundControl: {
            auto& press = static_cast<RoundControl&>(control).press();
            QTest::mousePress(&control, Qt::LeftButton, {}, centre);
            step(1);
            const bool shrank = press.scale(press.now()) < 1;
            QTest::mouseRelease(&control, Qt::LeftButton, {}, centre);
            step(1);
            return shrank;
        }
        case Kind::toggle: {
            auto& toggle = static_cast<Switch&>(control);
            QTest::mouseClick(&control, Qt::LeftButton, {}, centre);
            const bool sliding = toggle.knobPosition() != (toggle.isChecked() ? 1 : 0);
            step(1);
            return sliding;
        }
        case Kind::actionButton: {
            auto& button = static_cast<ActionButton&>(control);
            QTest::mousePress(&control, Qt::LeftButton, {}, centre);
            const bool sinking = button.sink() < ActionButton::kSink;
            step(1);
            QTest::mouseRelease(&control, Qt::LeftButton, {}, centre);
            step(1);
            return sinking;
        }
        }
        return false;
    }
};

TEST_P(ReducedMotionTest, FlippingTheClocksSwitchReachesAControlNobodyTold)
{
    QAbstractButton* control = make();
    show(control);
    EXPECT_TRUE(moves(*control));
    m_frames.setReducesMotion(true);
    EXPECT_EQ(moves(*control), GetParam().movesWhenReduced);
    m_frames.setReducesMotion(false);
    EXPECT_TRUE(moves(*control)) << "the control follows the switch back";
}

// The chunky button's sink answers the press itself, so reduced motion leaves it as it is.
INSTANTIATE_TEST_SUITE_P(Controls, ReducedMotionTest,
                         testing::Values(MotionCase{"roundControl", Kind::roundControl, false},
                                         MotionCase{"switch", Kind::toggle, false},
                                         MotionCase{"actionButton", Kind::actionButton, true}),
                         [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

} // namespace
