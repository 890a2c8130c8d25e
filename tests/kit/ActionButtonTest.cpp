#include "kit/ActionButton.h"

#include "scene/FrameClock.h"

#include "fakes/FakeClock.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* name;
    double height;
    int size;
};

class ActionButtonTitle : public testing::TestWithParam<TitleCase> {};

// Below 50 points the title is set at 17, from 50 on at 19.
TEST_P(ActionButtonTitle, TakesItsSizeFromTheHeight)
{
    const TitleCase& c = GetParam();
    ActionButton button(QStringLiteral("설치하기"), QString(), c.height, false, nullptr);
    EXPECT_EQ(QFontInfo(button.titleFont()).pixelSize(), c.size);
    EXPECT_EQ(button.titleFont().weight(), QFont::ExtraBold);
    EXPECT_EQ(button.sizeHint().height(), static_cast<int>(c.height));
    button.resize(300, static_cast<int>(c.height));
    EXPECT_DOUBLE_EQ(button.titleScale(), 1);
    EXPECT_DOUBLE_EQ(button.faceRect().height(), c.height - ActionButton::kLip);
}

INSTANTIATE_TEST_SUITE_P(Heights, ActionButtonTitle,
                         testing::Values(TitleCase{"Height44", 44, 17}, TitleCase{"Height49", 49, 17},
                                         TitleCase{"Height50", 50, 19}, TitleCase{"Height56", 56, 19}),
                         [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// A long title shrinks as far as 0.77 and stays on one line, elided only past that.
TEST(ActionButton, ALongTitleShrinksToAtMostTheMinimumThenElides)
{
    const QString title = QStringLiteral("새 부품을 책상 위의 컴퓨터에 조립하기");
    ActionButton button(title, QStringLiteral("plus"), 50, false, nullptr);
    const int natural = button.sizeHint().width();
    button.resize(static_cast<int>(natural * 0.9), 50);
    EXPECT_LT(button.titleScale(), 1);
    EXPECT_GT(button.titleScale(), ActionButton::kMinimumScale);
    EXPECT_EQ(button.shownTitle(), title);
    button.resize(natural / 2, 50);
    EXPECT_DOUBLE_EQ(button.titleScale(), ActionButton::kMinimumScale);
    EXPECT_NE(button.shownTitle(), title);
    EXPECT_TRUE(button.shownTitle().endsWith(QChar(0x2026)));
    EXPECT_FALSE(button.shownTitle().contains(QLatin1Char('\n')));
}

// Without an icon the title stands alone in the middle of the face; with one, the icon
// and the title are centred as a row.
TEST(ActionButton, CentresItsRowOnTheFace)
{
    for (const QString& icon : {QString(), QStringLiteral("plus")}) {
        ActionButton button(QStringLiteral("확인"), icon, 50, false, nullptr);
        button.resize(260, 50);
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image);
        // The white of the row, on the orange face.
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.red() > 250 && pixel.green() > 235 && pixel.blue() > 225) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, left) << "no title drawn";
        EXPECT_NEAR((left + right) / 2.0, button.width() / 2.0, 2) << icon.toStdString();
    }
}

class ActionButtonPress : public testing::Test {
protected:
    void step(double seconds)
    {
        m_clock.advance(seconds);
        m_frames.deliver();
    }

    FakeClock m_clock;
    FrameClock m_frames{m_clock};
    ActionButton m_button{QStringLiteral("설치하기"), QString(), 56, false, &m_frames};
};

// Pressed, the face sinks 3 points onto its base (a 1-point lip) over 0.08 s; released it
// rises back over the same time.
TEST_F(ActionButtonPress, TheFaceSinksOntoItsBaseAndRises)
{
    m_button.resize(240, 56);
    EXPECT_DOUBLE_EQ(m_button.sink(), 0);
    QTest::mousePress(&m_button, Qt::LeftButton);
    step(ActionButton::kSinkDuration / 2);
    EXPECT_GT(m_button.sink(), 0);
    EXPECT_LT(m_button.sink(), ActionButton::kSink);
    step(ActionButton::kSinkDuration);
    EXPECT_DOUBLE_EQ(m_button.sink(), ActionButton::kSink);
    const double lip = (m_button.height() - m_button.faceRect().bottom());
    EXPECT_DOUBLE_EQ(lip, 1);
    EXPECT_FALSE(m_frames.isRunning());
    QTest::mouseRelease(&m_button, Qt::LeftButton);
    step(ActionButton::kSinkDuration / 2);
    EXPECT_GT(m_button.sink(), 0);
    step(ActionButton::kSinkDuration);
    EXPECT_DOUBLE_EQ(m_button.sink(), 0);
    EXPECT_DOUBLE_EQ(m_button.height() - m_button.faceRect().bottom(), ActionButton::kLip);
}

} // namespace
