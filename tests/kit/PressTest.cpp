/*
 * Checks how a press animates a button's scale and shade, without waiting for real time. The
 * fixture sends mouse events to a QPushButton, moves a fake clock and hands out frames itself,
 * then asks Press for its values at the frame clock's current date. The tests cover a full press,
 * a reversal, reduced motion and a press with no clock at all. The darkening test works directly
 * on pixels, with no widget.
 */
#include "kit/Press.h"

#include "scene/CubicBezier.h"
#include "scene/FrameClock.h"

#include "fakes/FakeClock.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PressTest : public ::testing::Test {
protected:
    void press() { QTest::mousePress(&m_button, Qt::LeftButton); }
    void release() { QTest::mouseRelease(&m_button, Qt::LeftButton); }
    // Time has to move before the frame goes out, so that the frame sees the new date. One call
    // delivers one frame, however long the step.
    void step(double seconds)
    {
        m_clock.advance(seconds);
        m_frames.deliver();
    }
    Date now() const { return m_frames.now(); }

    FakeClock m_clock;
    FrameClock m_frames{m_clock};
    QPushButton m_button{QStringLiteral("끄기")};
    // Declared after the button and the frame clock it is given, so it is built after them and
    // destroyed before them.
    Press m_press{m_button, &m_frames};
};

TEST_F(PressTest, EasesOutToThePressedLookAndStopsItsFrames)
{
    press();
    EXPECT_DOUBLE_EQ(m_press.progress(now()), 0);
    EXPECT_TRUE(m_frames.isRunning());
    step(Press::kDuration / 2);
    const double half = CubicBezier::kEaseOut.value(0.5);
    // Dates near 2026 carry about a microsecond of precision.
    EXPECT_NEAR(m_press.progress(now()), half, 1e-5);
    EXPECT_GT(half, 0.5);
    // Half the duration has already passed, so a full one more runs beyond the end; the values
    // must stop at their pressed marks.
    step(Press::kDuration);
    EXPECT_DOUBLE_EQ(m_press.scale(now()), Press::kPressedScale);
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), Press::kPressedBrightness);
    EXPECT_FALSE(m_press.isAnimating());
    EXPECT_FALSE(m_frames.isRunning());
}

TEST_F(PressTest, LettingGoMidwayTurnsBackFromWhereItIs)
{
    press();
    step(Press::kDuration / 4);
    const double reached = m_press.progress(now());
    release();
    // No time has passed since the release, so the value must not jump.
    EXPECT_NEAR(m_press.progress(now()), reached, 1e-12);
    step(Press::kDuration / 2);
    EXPECT_LT(m_press.progress(now()), reached);
    step(Press::kDuration);
    EXPECT_DOUBLE_EQ(m_press.scale(now()), 1);
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), 0);
}

// Reduce motion leaves out only the shrinking: the shade still eases in and out over the
// same 0.12 s, since a change of shade moves nothing.
TEST_F(PressTest, ReducedMotionKeepsTheSizeButStillEasesTheDarkening)
{
    m_frames.setReducesMotion(true);
    press();
    EXPECT_DOUBLE_EQ(m_press.scale(now()), 1);
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), 0);
    EXPECT_TRUE(m_frames.isRunning());
    step(Press::kDuration / 2);
    EXPECT_DOUBLE_EQ(m_press.scale(now()), 1);
    EXPECT_NEAR(m_press.darkening(now()), Press::kPressedBrightness * CubicBezier::kEaseOut.value(0.5), 1e-6);
    step(Press::kDuration);
    EXPECT_DOUBLE_EQ(m_press.scale(now()), 1);
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), Press::kPressedBrightness);
    EXPECT_FALSE(m_frames.isRunning());
    release();
    step(Press::kDuration / 2);
    EXPECT_GT(m_press.darkening(now()), 0);
    EXPECT_LT(m_press.darkening(now()), Press::kPressedBrightness);
    step(Press::kDuration);
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), 0);
}

// Turning reduce motion on in the middle of a press drops the shrink at once and lets the
// darkening finish its ease.
TEST_F(PressTest, SwitchingToReducedMotionMidwayKeepsTheEaseOfTheShade)
{
    press();
    step(Press::kDuration / 3);
    const double shade = m_press.darkening(now());
    ASSERT_GT(shade, 0);
    m_frames.setReducesMotion(true);
    EXPECT_DOUBLE_EQ(m_press.scale(now()), 1);
    // No frame is delivered between the two readings, so the switch by itself must not alter the
    // shade.
    EXPECT_DOUBLE_EQ(m_press.darkening(now()), shade);
    EXPECT_TRUE(m_press.isAnimating());
}

TEST(Press, WithoutAClockEveryChangeIsImmediate)
{
    QPushButton button;
    Press press(button, nullptr);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(press.scale(press.now()), Press::kPressedScale);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(press.scale(press.now()), 1);
}

TEST(Press, DarkeningLowersEachComponentByItsShareOfTheOpacity)
{
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(200, 100, 5, 255));
    image.setPixel(1, 0, qPremultiply(qRgba(200, 100, 40, 128)));
    const QRgb halfBefore = image.pixel(1, 0);
    Press::darken(image, Press::kPressedBrightness);
    // 0.035 of 255 is 9 steps; a component never goes below zero.
    EXPECT_EQ(image.pixel(0, 0), qRgba(191, 91, 0, 255));
    const QRgb half = image.pixel(1, 0);
    EXPECT_EQ(qAlpha(half), 128);
    // The pixel is premultiplied, so the 9 steps shrink with its alpha: 9 × 128 / 255 is about
    // 4.5, which comes out as 5.
    EXPECT_EQ(qRed(halfBefore) - qRed(half), 5);
}

} // namespace
