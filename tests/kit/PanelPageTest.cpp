#include "kit/PanelPage.h"

#include "scene/Palette.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The page keeps its column's margins and spacing, keeps short content at the top,
// centres what is narrower than the column and scrolls only when the content is taller.
TEST(PanelPage, LaysTheColumnOutAndScrollsOnlyWhenNeeded)
{
    PanelPage page;
    page.resize(400, 500);
    auto* wide = new QWidget;
    wide->setFixedHeight(40);
    auto* narrow = new QWidget;
    narrow->setFixedSize(100, 40);
    page.column()->addWidget(wide);
    page.column()->addWidget(narrow);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(wide->geometry(), QRect(PanelPage::kSideMargin, PanelPage::kEndMargin,
                                      400 - 2 * PanelPage::kSideMargin, 40));
    EXPECT_EQ(narrow->geometry(), QRect((400 - 100) / 2, PanelPage::kEndMargin + 40 + PanelPage::kSpacing, 100, 40));
    EXPECT_FALSE(page.verticalScrollBar()->isVisible());
    EXPECT_EQ(page.content()->palette().color(QPalette::Window), Palette::cream);

    auto* tall = new QWidget;
    tall->setFixedHeight(900);
    page.column()->addWidget(tall);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_TRUE(page.verticalScrollBar()->isVisible());
    EXPECT_GT(page.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(page.horizontalScrollBar()->maximum(), 0);
}

} // namespace
