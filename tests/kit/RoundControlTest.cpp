/*
 * Checks where a round control accepts clicks and how its visible chip, its click frame and the
 * shadow around them relate. Click cases are offsets from the frame's centre, turned into widget
 * pixels. The other tests read chipRect() and frameRect() in widget coordinates, and add pos() to
 * compare them with places in the parent.
 */
#include "kit/RoundControl.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct HitCase {
    const char* name;
    // The chip's diameter in points. The accepted circle is the larger of this and 44 across, so a
    // 60-point chip takes clicks up to 30 points out: 29 along an axis is in, (27, 27) is 38.2
    // out.
    double side;
    // The click's offset from the control's centre, in points.
    double dx;
    double dy;
    bool accepted;
};

class RoundControlHit : public testing::TestWithParam<HitCase> {};

// The click lands in a circle of at least 44 points about the chip's centre: anywhere in
// it counts, even outside a smaller chip, and the corners of the square do not.
TEST_P(RoundControlHit, AcceptsTheCircleAndRefusesTheCorner)
{
    const HitCase& c = GetParam();
    RoundControl control(QStringLiteral("xmark"), QStringLiteral("닫기"), c.side, nullptr);
    control.resize(control.sizeHint());
    QSignalSpy clicked(&control, &QAbstractButton::clicked);
    const QPointF centre = control.frameRect().center();
    // Rounding down picks the pixel that contains the point; a bare cast would round negative
    // values toward zero instead.
    const QPoint at(static_cast<int>(std::floor(centre.x() + c.dx)), static_cast<int>(std::floor(centre.y() + c.dy)));
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(clicked.count(), c.accepted ? 1 : 0);
}

// 44 / 2 = 22: 21 points out along an axis is in; the square's corner (21, 21) is 29.7 out.
INSTANTIATE_TEST_SUITE_P(
    Points, RoundControlHit,
    testing::Values(HitCase{"Centre37", 37, 0, 0, true}, HitCase{"InsideChip37", 37, 15, 0, true},
                    HitCase{"OutsideChipInsideTarget37", 37, 20.5, 0, true},
                    HitCase{"BelowChipInsideTarget37", 37, 0, 20.5, true},
                    HitCase{"DiagonalInsideTarget37", 37, 14.5, -14.5, true},
                    HitCase{"CornerOfTheSquare37", 37, 20.5, 20.5, false},
                    HitCase{"OtherCornerOfTheSquare37", 37, -21, -21, false},
                    HitCase{"ShadowBelow37", 37, 0, 25, false}, HitCase{"Edge60", 60, 29, 0, true},
                    HitCase{"Corner60", 60, 27, 27, false}, HitCase{"Corner44", 44, -20, 20, false}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(RoundControl, DrawsASmallChipInsideAFullTargetWithItsLabelForPeopleAndReaders)
{
    RoundControl control(QStringLiteral("xmark"), QStringLiteral("닫기"), 37, nullptr);
    // The symbol scales with the chip: 16.28 is 0.44 of 37.
    EXPECT_DOUBLE_EQ(control.symbolSize(), 16.28);
    EXPECT_DOUBLE_EQ(control.frameSide(), RoundControl::kMinimumTarget);
    control.resize(control.sizeHint());
    // The widget is larger than its 44-point frame, because the outsets add room around it for the
    // shadow.
    EXPECT_EQ(control.sizeHint(), QSize(44, 44).grownBy(RoundControl::outsets()));
    EXPECT_DOUBLE_EQ(control.chipRect().width(), 37);
    EXPECT_EQ(control.chipRect().center(), control.frameRect().center());
    EXPECT_EQ(control.toolTip(), QStringLiteral("닫기"));
    EXPECT_EQ(control.accessibleName(), QStringLiteral("닫기"));
    control.setFrameGeometry(QRect(100, 50, 44, 44));
    EXPECT_EQ(control.frameRect().translated(control.pos()), QRectF(100, 50, 44, 44));
}

// Laid out through its frame item, a row spaces the controls' frames, not their shadows.
TEST(RoundControl, LaysOutByItsFrame)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(8);
    auto* first = new RoundControl(QStringLiteral("xmark"), QStringLiteral("닫기"), 37, nullptr, &row);
    auto* second = new RoundControl(QStringLiteral("gear"), QStringLiteral("설정"), 37, nullptr, &row);
    layout->addItem(first->frameItem());
    layout->addItem(second->frameItem());
    layout->addStretch();
    // 5 + 44 + 5 = 54, so the height leaves the frames exactly 44 points.
    row.resize(300, 54);
    row.show();
    // Applies the layout now rather than when a posted layout request is handled.
    layout->activate();
    const QRectF firstFrame = first->frameRect().translated(first->pos());
    const QRectF secondFrame = second->frameRect().translated(second->pos());
    EXPECT_EQ(firstFrame, QRectF(10, 5, 44, 44));
    EXPECT_EQ(secondFrame, QRectF(10 + 44 + 8, 5, 44, 44));
    EXPECT_EQ(layout->sizeHint().height(), 54);

    // 52 is above the 44-point minimum, so the frame grows with the chip, and the layout must pick
    // up the new size.
    first->setSide(52);
    layout->activate();
    EXPECT_DOUBLE_EQ(first->chipRect().width(), 52);
    EXPECT_EQ(first->frameRect().translated(first->pos()).size(), QSizeF(52, 52));
}

} // namespace
