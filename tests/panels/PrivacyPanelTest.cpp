/*
 * Opens the privacy page and checks it both as a screen reader walks it and as its labels hold the
 * text. The accessibility tree is flattened into a list of roles and names in tree order, so a
 * test can look at an entry's neighbour or compare two pages entry by entry. Every test has to
 * call open() first, since the helpers query the panel it stores.
 */
#include "panels/PrivacyPanel.h"

#include "desk/Localized.h"
#include "kit/OverlayHost.h"
#include "kit/PanelPage.h"
#include "kit/WrappedLabel.h"
#include "scene/FrameClock.h"

#include "PanelFixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

struct Readable {
    QAccessible::Role role;
    QString name;
};

// What a screen reader walks through, in tree order, leaving out what reports itself invisible.
void collect(QAccessibleInterface* item, std::vector<Readable>& found)
{
    // Returning here drops the item's whole subtree, so a visible child of an invisible parent is
    // left out too.
    if (!item || item->state().invisible)
        return;
    // The parent goes in before its children; the tests on neighbouring entries rely on this
    // order.
    found.push_back({item->role(), item->text(QAccessible::Name)});
    for (int index = 0; index < item->childCount(); ++index)
        collect(item->child(index), found);
}

class PrivacyPanelTest : public PanelFixture {
protected:
    void open(const Desk& desk = Desk::starter())
    {
        m_game = make(std::nullopt, desk);
        m_panel = showScrolling<PrivacyPanel>();
    }
    std::vector<Readable> readable() const
    {
        std::vector<Readable> found;
        collect(QAccessible::queryAccessibleInterface(m_panel), found);
        return found;
    }
    std::vector<QString> headings() const
    {
        std::vector<QString> names;
        for (const Readable& item : readable()) {
            if (item.role == QAccessible::Heading)
                names.push_back(item.name);
        }
        return names;
    }

    PrivacyPanel* m_panel = nullptr;
};

TEST_F(PrivacyPanelTest, ScreenReadersFindTheFiveHeadingsEachBeforeItsParagraph)
{
    open();
    picture(QStringLiteral("privacy"));
    // The whole text fits the sheet, so there is nothing to scroll into.
    auto* page = qobject_cast<PanelPage*>(m_host->content());
    ASSERT_NE(page, nullptr);
    // The content may be as tall as the viewport or as the panel's needed height plus two end
    // margins, whichever is larger. Anything taller would be blank space.
    EXPECT_LE(page->content()->height(),
              std::max(page->viewport()->height(), m_panel->heightForWidth(m_panel->width()) + 2 * PanelPage::kEndMargin));
    EXPECT_THAT(headings(), ElementsAre(localized("개인정보 수집 및 이용"), localized("이 기기에 저장되는 정보"),
                                        localized("알림과 이미지 공유"), localized("보관 및 삭제"), localized("문의")));
    // Each heading is read once, as a heading, and its paragraph comes right after it.
    const std::vector<Readable> items = readable();
    // Sections count from 1, matching the object names "paragraph-1" and onwards.
    for (int section = 1; section <= PrivacyPanel::kSectionCount; ++section) {
        const auto* paragraph = m_panel->findChild<WrappedLabel*>(QStringLiteral("paragraph-") + QString::number(section));
        ASSERT_NE(paragraph, nullptr);
        const auto at = std::ranges::find_if(items, [&](const Readable& item) {
            return item.role == QAccessible::StaticText && item.name == paragraph->text();
        });
        ASSERT_NE(at, items.end()) << section;
        // std::prev below needs an entry in front of the paragraph.
        ASSERT_NE(at, items.begin());
        EXPECT_EQ(std::prev(at)->role, QAccessible::Heading) << section;
        // Counts the heading's name over all roles, so a heading also exposed as plain text would
        // give 2 and fail.
        EXPECT_EQ(std::ranges::count_if(items, [&](const Readable& item) { return item.name == std::prev(at)->name; }),
                  1)
            << section;
    }
}

TEST_F(PrivacyPanelTest, TheTextNamesThisProgramWithTheRightParticleAndNoStorePage)
{
    open();
    const QString first = m_panel->findChild<WrappedLabel*>(QStringLiteral("paragraph-1"))->text();
    EXPECT_TRUE(first.startsWith(QStringLiteral("다락별은 회원가입 없이 사용할 수 있어요.")));
    EXPECT_EQ(m_panel->findChild<WrappedLabel*>(QStringLiteral("paragraph-5"))->text(),
              localized("개인정보 관련 문의는 다락별 프로젝트 페이지의 이슈 게시판에 남겨 주세요."));
    for (const WrappedLabel* label : m_panel->findChildren<WrappedLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("App Store")));
        // 다락별 ends in a consonant and takes 은, so 는 would be the wrong particle.
        EXPECT_FALSE(label->text().contains(QStringLiteral("다락별는")));
        // Every line is whole words.
        EXPECT_EQ(label->shownLines().join(u' '), label->text());
    }
}

TEST_F(PrivacyPanelTest, TheSectionsDoNotDependOnTheShelf)
{
    open();
    // Held by value, because the second open() points m_panel at another page.
    const std::vector<Readable> starter = readable();
    Desk empty = deskWithParts(0);
    empty.decor.clear();
    // A page that quoted the note would show it as a differing name below.
    empty.note = QStringLiteral("비밀 메모");
    open(empty);
    const std::vector<Readable> bare = readable();
    ASSERT_EQ(bare.size(), starter.size());
    for (std::size_t index = 0; index < bare.size(); ++index)
        EXPECT_EQ(bare[index].name, starter[index].name);
}

} // namespace
