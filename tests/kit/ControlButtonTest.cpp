/*
 * Reads a control button the way assistive technology does, through the interface Qt provides for
 * the widget, and checks how name, value and description show up there.
 */
#include "kit/ControlButton.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The empty paintEvent() is enough for a button that is queried but not looked at.
class Plain final : public ControlButton {
public:
    using ControlButton::ControlButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* accessible(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget); }

} // namespace

// The desktop's screen-reader bridge reads a control's name, description and text; a
// spoken value must reach it through one of them.
TEST(ControlButton, ASpokenValueIsOfferedAsText)
{
    Plain button;
    button.setAccessibleName(QStringLiteral("모니터"));
    QAccessibleInterface* face = accessible(button);
    // An assertion, because the pointer is dereferenced from here on.
    ASSERT_TRUE(face);
    EXPECT_EQ(face->textInterface(), nullptr) << "no value, nothing more to read";

    button.setAccessibleValue(QStringLiteral("꺼짐"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("꺼짐"));
    ASSERT_NE(face->textInterface(), nullptr);
    // An end of -1 has to yield the whole text, just as the character count does further down.
    EXPECT_EQ(face->textInterface()->text(0, -1), QStringLiteral("꺼짐"));
    EXPECT_EQ(face->textInterface()->characterCount(), 2);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("모니터")) << "the name stays the label";

    button.setAccessibleValue(QStringLiteral("별빛 하늘"));
    EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()), QStringLiteral("별빛 하늘"));
}

TEST(ControlButton, AHintIsDescribedOnlyWhenItSaysMoreThanTheName)
{
    Plain button;
    button.setAccessibleName(QStringLiteral("닫기"));
    // Equal to the name, so it must come back empty; otherwise the same words would be offered
    // twice.
    button.setAccessibleDescription(QStringLiteral("닫기"));
    EXPECT_TRUE(accessible(button)->text(QAccessible::Description).isEmpty());
    button.setAccessibleDescription(QStringLiteral("누르면 닫혀요."));
    EXPECT_EQ(accessible(button)->text(QAccessible::Description), QStringLiteral("누르면 닫혀요."));
}
