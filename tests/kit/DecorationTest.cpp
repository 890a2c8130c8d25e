#include "kit/Decoration.h"
#include "kit/SpriteLabel.h"
#include "scene/ResourceBundle.h"
#include "scene/SpriteCache.h"

#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Art is decoration: a screen reader finds it invisible, with no name and nothing inside,
// while a plain widget beside it is still read.
TEST(Decoration, ArtIsHiddenFromScreenReaders)
{
    SpriteCache sprites(ResourceBundle::artDirectory());
    QWidget window;
    auto* sprite = new SpriteLabel(QStringLiteral("plant-0"), QSize(40, 40), sprites, &window);
    auto* text = new QLabel(QStringLiteral("화분"), &window);
    window.show();
    QAccessibleInterface* art = QAccessible::queryAccessibleInterface(sprite);
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->state().invisible);
    EXPECT_FALSE(art->state().focusable);
    EXPECT_TRUE(art->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(art->childCount(), 0);
    EXPECT_TRUE(Decoration::isHiddenFromAccessibility(sprite));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(text)->state().invisible);
    EXPECT_FALSE(Decoration::isHiddenFromAccessibility(text));
}

} // namespace
