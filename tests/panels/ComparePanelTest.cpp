/*
 * Runs the comparison page against a real workbench and checks which models it lays out, which one
 * it highlights and what its controls do to the workbench. A test first calls start to build the
 * workbench, then open to pick a part and build the page over it. From there it reads the page
 * through widgets found by object name and through the cues collected since the last reading. The
 * advice sentences have their own table of cases, which calls a static function with a desk and a
 * model and needs neither workbench nor page.
 */
#include "panels/ComparePanel.h"

#include "desk/BuildReport.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/ControlButton.h"
#include "kit/WrappedLabel.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ComparePanelTest : public WorkbenchFixture {
protected:
    // Pictures are grabbed at this size, and the last test measures the layout against it, so
    // changing it changes what that test proves.
    static constexpr QSize kSheet{440, 580};

    // A workbench on the desk, owning the given extra models.
    void start(const Desk& desk, const std::set<QString>& extra = {})
    {
        m_game = make(std::nullopt, desk);
        WorkbenchProbe::commit(*m_game, [&](Shelf& shelf) {
            // The book is a local value, so the insertion takes effect only once it is assigned
            // back. The extra ids join whatever the book already owns.
            PrizeBook book = shelf.prizeBook();
            book.owned.insert(extra.begin(), extra.end());
            shelf.inventory = book;
        });
    }

    // The drawer on the part with a card chosen, then the comparison opened over it.
    void open(Part part, std::optional<int> choose = std::nullopt)
    {
        // The part comes first because the card number counts within the current part. The page is
        // built last, since it takes its first highlight from the selection it finds in the
        // workbench.
        m_game->goToPart(part);
        if (choose)
            m_game->chooseCard(*choose);
        m_game->setPanel(Panel::compare);
        m_panel = std::make_unique<ComparePanel>(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art});
        m_panel->resize(kSheet);
        m_panel->show();
        // Reading the cues also empties them. Dropping the ones from opening here lets a test
        // expect exactly the cues of its own actions.
        cues();
    }

    // Null when nothing on the page has that name; callers that dereference the result rely on the
    // widget being there.
    QWidget* widget(const QString& name) const { return m_panel->findChild<QWidget*>(name); }
    bool shown(const QString& name) const
    {
        // A missing widget counts as not shown, so a false result covers both hidden and never
        // built. Visibility is asked relative to the page, which leaves the state of the page's
        // own window out of it.
        QWidget* found = widget(name);
        return found && found->isVisibleTo(m_panel.get());
    }
    bool shown(const char* name) const { return shown(QString::fromLatin1(name)); }
    // Null for an option whose card is not on the current page; cards() depends on that to find
    // out what the page holds.
    ControlButton* card(int option) const
    {
        return m_panel->findChild<ControlButton*>(QStringLiteral("compare-%1").arg(option));
    }
    // The options whose cards are on the page, and those carrying the check.
    std::vector<int> cards() const
    {
        std::vector<int> options;
        // Probes options 0 to 5, which covers two pages of three and gives the result in ascending
        // order. A part with more than six models would need a higher bound.
        for (int option = 0; option < 6; ++option) {
            if (card(option))
                options.push_back(option);
        }
        return options;
    }
    std::vector<int> checked() const
    {
        std::vector<int> options;
        // cards() has already left out the missing options, so card(option) is not null here.
        for (const int option : cards()) {
            if (card(option)->isAccessibleSelected())
                options.push_back(option);
        }
        return options;
    }
    // The label names the page that a press leads to, not the current one: the other three on page
    // 0, the first three on page 1.
    QString nextLabel() const { return widget(QStringLiteral("compareNext"))->accessibleName(); }
    QString advice() const { return m_panel->findChild<WrappedLabel*>(QStringLiteral("specAdvice"))->text(); }

    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        // Let the layouts catch up with what was just shown and hidden.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
        // The picture is written for people to look at and is not compared with anything; only a
        // failure to save it fails the test.
        EXPECT_TRUE(m_panel->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    // Entry i is the option installed for part i, in part order, so a shorter list is a desk with
    // its later parts still missing. The desk counts as powered only when every part has an entry.
    static Desk withOptions(std::vector<std::int64_t> components)
    {
        Desk desk = Desk::starter();
        desk.components = std::move(components);
        desk.powered = desk.components.size() == kAllParts.size();
        return desk;
    }

    // Declaration order matters here: members are destroyed in reverse, so the page goes before
    // the workbench, the frame clock and the art caches it was given pointers to.
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<ComparePanel> m_panel;
};

// The prize book records ownership by these ids, not by option numbers.
QString id(Part part, int option) { return HardwareKey{part, option}.id(); }

// ---- pages and the highlight ---------------------------------------------------------

TEST_F(ComparePanelTest, APartWithThreeModelsHasOnePageAndThreeColumns)
{
    start(Desk::starter());
    open(Part::board);
    EXPECT_EQ(m_panel->pageOptions(), (std::vector<int>{0, 1, 2}));
    EXPECT_THAT(cards(), ElementsAre(0, 1, 2));
    EXPECT_FALSE(shown("compareNext"));
    // The row count comes from the page's own labels, so the test keeps working when a spec row is
    // added. Each column is then checked at its first and last row.
    const int rows = static_cast<int>(m_panel->specLabels().size());
    ASSERT_GT(rows, 0);
    for (int option = 0; option < 3; ++option) {
        EXPECT_TRUE(widget(QStringLiteral("spec-%1-0").arg(option))) << option;
        EXPECT_TRUE(widget(QStringLiteral("spec-%1-%2").arg(option).arg(rows - 1))) << option;
    }
    // Row indexes run from 0 to rows - 1, so a cell at index rows would be one without a label.
    EXPECT_FALSE(widget(QStringLiteral("spec-0-%1").arg(rows)));
    const Item& board = Hardware::items(Part::board)[1];
    // A cell's name repeats the model and the label before the value, so it makes sense when a
    // screen reader reaches it alone.
    EXPECT_EQ(widget(QStringLiteral("spec-1-0"))->accessibleName(),
              board.name + QStringLiteral(", ") + board.product->facts[0].label + QStringLiteral(", ")
                  + board.product->facts[0].value);
    // The installed model is highlighted from the drawer and shows no swap preview.
    EXPECT_EQ(m_panel->highlighted(), 0);
    EXPECT_EQ(card(0)->accessibleName(), localized("%1$@ 장착 중", Hardware::items(Part::board)[0].name));
    EXPECT_FALSE(shown("swapPreview"));
    EXPECT_TRUE(shown("specAdvice"));
    EXPECT_TRUE(shown("useCompared"));
    picture(QStringLiteral("compare-board"));
}

TEST_F(ComparePanelTest, TurningThePageOfSixModelsFollowsTheDrawersSelection)
{
    start(Desk::starter(), {id(Part::gpu, 4)});
    open(Part::gpu, 4);
    // The drawer's selection lies on the other page: the detail describes it, no card is checked.
    EXPECT_EQ(m_panel->page(), 0);
    // With three cards to a page, option 4 sits on page 1 among options 3 to 5, yet the comparison
    // opens on page 0.
    EXPECT_THAT(cards(), ElementsAre(0, 1, 2));
    EXPECT_EQ(nextLabel(), localized("다른 3종"));
    EXPECT_EQ(m_panel->highlighted(), 4);
    EXPECT_THAT(checked(), IsEmpty());
    // The expected text comes from the page's own function, so this checks that the detail
    // describes option 4, not how the sentence is worded.
    EXPECT_EQ(advice(), m_panel->specAdvice(Hardware::items(Part::gpu)[4], 4));

    // Tapping another model on this page moves the highlight; turning the page reads the selection again.
    m_panel->highlight(1);
    QTest::mouseClick(static_cast<QAbstractButton*>(widget(QStringLiteral("compareNext"))), Qt::LeftButton);
    EXPECT_EQ(m_panel->page(), 1);
    EXPECT_THAT(cards(), ElementsAre(3, 4, 5));
    EXPECT_EQ(nextLabel(), localized("처음 3종"));
    // The highlight is 4 again because highlight(1) never wrote to the drawer's selection. Had it
    // done so, page 1 would have no card for the selection and nothing would be highlighted.
    EXPECT_EQ(m_panel->highlighted(), 4);
    EXPECT_THAT(checked(), ElementsAre(4));
    // One cue for moving the highlight to 1 and one for turning the page; picking up the selection
    // again adds none.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1"), QStringLiteral("bead 1")));
    picture(QStringLiteral("compare-gpu-page2"));

    QTest::mouseClick(static_cast<QAbstractButton*>(widget(QStringLiteral("compareNext"))), Qt::LeftButton);
    EXPECT_EQ(m_panel->page(), 0);
    // Selection 4 has no card on page 0, and after a turn that leaves nothing highlighted. This
    // differs from opening, where the detail describes the selection even though its card is on
    // the other page.
    EXPECT_EQ(m_panel->highlighted(), std::nullopt);
    EXPECT_THAT(checked(), IsEmpty());
    EXPECT_TRUE(shown("comparePlaceholder"));
    EXPECT_FALSE(shown("specAdvice"));
    EXPECT_FALSE(shown("useCompared"));
    EXPECT_FALSE(shown("comparedPrizes"));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1")));
    picture(QStringLiteral("compare-gpu-placeholder"));
}

TEST_F(ComparePanelTest, TappingACardOrACellHighlightsItsModelOnce)
{
    start(Desk::starter());
    open(Part::memory);
    QTest::mouseClick(card(2), Qt::LeftButton);
    EXPECT_EQ(m_panel->highlighted(), 2);
    EXPECT_THAT(checked(), ElementsAre(2));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    // Cells are named by option, then row. This one is in the column of model 2, which is already
    // highlighted, so the click changes nothing and gives no cue.
    QTest::mouseClick(static_cast<QAbstractButton*>(widget(QStringLiteral("spec-2-3"))), Qt::LeftButton);
    EXPECT_THAT(cues(), IsEmpty());
    QTest::mouseClick(static_cast<QAbstractButton*>(widget(QStringLiteral("spec-1-3"))), Qt::LeftButton);
    EXPECT_EQ(m_panel->highlighted(), 1);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    // Options outside the part never become the highlight.
    m_panel->highlight(6);
    m_panel->highlight(-1);
    EXPECT_EQ(m_panel->highlighted(), 1);
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(ComparePanelTest, AnOwnedModelIsChosenInTheDrawerWithItsSwapPreview)
{
    start(Desk::starter(), {id(Part::gpu, 4)});
    open(Part::gpu);
    // The card of option 4 is not on the first page; highlight accepts any option of the part,
    // whether or not its card is showing.
    m_panel->highlight(4);
    cues();
    ASSERT_TRUE(shown("swapPreview"));
    const auto metric = BuildReport::swapMetric(m_game->currentDesk(), Part::gpu, 4);
    // The metric is optional and is dereferenced below, so the test has to stop here without one.
    ASSERT_TRUE(metric);
    // The unit is the third argument and is used twice, after the current value and after the
    // candidate, which is why it comes before the candidate.
    EXPECT_EQ(widget(QStringLiteral("swapPreview"))->accessibleName(),
              localized("%1$@, 현재 %2$@ %3$@, 교체하면 %4$@ %3$@", metric->label, metric->current, metric->unit,
                        metric->candidate));
    auto* use = m_panel->findChild<ActionButton*>(QStringLiteral("useCompared"));
    EXPECT_EQ(use->title(), localized("%1$@ 선택", Hardware::items(Part::gpu)[4].name));
    EXPECT_FALSE(shown("comparedPrizes"));
    picture(QStringLiteral("compare-gpu-owned"));
    QTest::mouseClick(use, Qt::LeftButton);
    // One press closes the comparison, selects the model in the drawer and turns the drawer to the
    // page that holds it, all with a single cue.
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->selection(), 4);
    EXPECT_EQ(m_game->partPage(), 1);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(ComparePanelTest, ALockedModelLeadsToThePrizes)
{
    // No extra models are given here, so option 2 is not owned and the detail offers the prizes in
    // place of the choose button.
    start(Desk::starter());
    open(Part::gpu);
    m_panel->highlight(2);
    cues();
    EXPECT_FALSE(shown("useCompared"));
    ASSERT_TRUE(shown("comparedPrizes"));
    auto* prizes = m_panel->findChild<ActionButton*>(QStringLiteral("comparedPrizes"));
    EXPECT_EQ(prizes->title(), localized("잠긴 부품 · 뽑기 보기"));
    EXPECT_EQ(prizes->icon(), QStringLiteral("lock.fill"));
    picture(QStringLiteral("compare-gpu-locked"));
    QTest::mouseClick(prizes, Qt::LeftButton);
    // The prizes take the place of the comparison in the workbench's single panel slot.
    EXPECT_EQ(m_game->panel(), Panel::prizes);
    EXPECT_THAT(cues(), IsEmpty());
}

// ---- advice --------------------------------------------------------------------------

struct AdviceCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Indexed by part, with the case at 0 and the board at 2. So {0} is a case alone, and {0, 0}
    // stops just before the board.
    std::vector<std::int64_t> components;
    Part part;
    // The model being looked at, which need not be the one installed on the desk.
    int option;
    // Empty: the model's own note.
    const char* sentence;
};

class CompareAdviceTest : public testing::TestWithParam<AdviceCase> {};

TEST_P(CompareAdviceTest, NamesWhatTheDeskDoesToTheModel)
{
    const AdviceCase& row = GetParam();
    Desk desk = Desk::starter();
    // Only the components are replaced; everything else, including whether the desk is powered,
    // stays as in the starter desk.
    desk.components = row.components;
    const Item& item = Hardware::items(row.part)[static_cast<std::size_t>(row.option)];
    // A row without a sentence expects the model's note, and a model without a note falls back to
    // its spec.
    const QString expected = *row.sentence ? QString::fromUtf8(row.sentence) : item.note.value_or(item.spec);
    // For example, card 0 is 184 mm long and case 0 takes 300 mm, which leaves 116 mm. Memory 2
    // could run at 6000 MT/s, but on board 0 it is held to 5600.
    EXPECT_EQ(ComparePanel::advice(desk, row.part, item, row.option), expected);
}

// Board 0 is 포레스트 (5600 MT/s, Gen4), board 1 블라썸 (6000 MT/s, Gen4), board 2 오로라 (Gen5);
// memory 2 runs at 6000 MT/s and memory 0 at 5200; drive 4 is Gen5 and drive 1 Gen4; case 0
// takes 300 mm cards and card 0 is 184 mm long.
INSTANTIATE_TEST_SUITE_P(
    Desks, CompareAdviceTest,
    testing::Values(
        AdviceCase{"MemoryFasterThanTheBoard", {0, 0, 0, 0, 0, 0, 0, 0}, Part::memory, 2,
                   "포레스트 보드에 장착하면 5600 MT/s로 동작해요. 더 빠른 메모리도 이 속도에 맞춰져요."},
        AdviceCase{"MemorySlowerThanTheBoard", {0, 0, 0, 0, 0, 0, 0, 0}, Part::memory, 0, ""},
        AdviceCase{"MemoryAsFastAsTheBoard", {0, 0, 1, 0, 0, 0, 0, 0}, Part::memory, 2, ""},
        AdviceCase{"Gen5DriveOnAGen4Board", {0, 0, 0, 0, 0, 0, 0, 0}, Part::ssd, 4,
                   "포레스트 보드에서는 Gen4로 연결돼요. 이 조합의 예상 읽기 속도는 최대 7400 MB/s예요."},
        AdviceCase{"Gen4DriveOnAGen4Board", {0, 0, 0, 0, 0, 0, 0, 0}, Part::ssd, 1, ""},
        AdviceCase{"Gen5DriveOnAGen5Board", {0, 0, 2, 0, 0, 0, 0, 0}, Part::ssd, 4, ""},
        AdviceCase{"CardInTheCase", {0, 0, 0, 0, 0, 0, 0, 0}, Part::gpu, 0,
                   "작고 가벼운 그래픽카드예요. FHD 게임에 어울려요. 케이스 안에 116 mm가 남아요."},
        AdviceCase{"CardInACaseWithoutABoard", {0}, Part::gpu, 0,
                   "작고 가벼운 그래픽카드예요. FHD 게임에 어울려요. 케이스 안에 116 mm가 남아요."},
        AdviceCase{"CardWithoutACase", {}, Part::gpu, 0, ""},
        AdviceCase{"MemoryWithoutABoard", {0, 0}, Part::memory, 2, ""},
        AdviceCase{"DriveWithoutABoard", {0, 0}, Part::ssd, 4, ""}),
    [](const testing::TestParamInfo<AdviceCase>& info) { return std::string(info.param.name); });

TEST_F(ComparePanelTest, TheDetailShowsTheAdviceForTheDesk)
{
    // A complete desk on board 0, which is Gen4, with the Gen5 drive 4 owned, so both the advice
    // and the swap preview have something to say.
    start(withOptions({0, 0, 0, 0, 0, 0, 0, 0}), {id(Part::ssd, 4)});
    open(Part::ssd, 4);
    EXPECT_EQ(advice(), QStringLiteral("포레스트 보드에서는 Gen4로 연결돼요. 이 조합의 예상 읽기 속도는 최대 7400 MB/s예요."));
    picture(QStringLiteral("compare-ssd-advice"));
    // At the sheet's size the whole detail stays in view and the table keeps room for rows.
    for (const char* name : {"swapPreview", "specAdvice", "useCompared"}) {
        // The widget may sit several parents deep, so its corner is mapped into the page's
        // coordinates. The whole box must lie inside the page, so a widget cut off at an edge
        // fails.
        const QRect box(widget(QString::fromLatin1(name))->mapTo(m_panel.get(), QPoint()),
                        widget(QString::fromLatin1(name))->size());
        EXPECT_TRUE(m_panel->rect().contains(box)) << name;
    }
    EXPECT_GE(widget(QStringLiteral("specTable"))->height(), 3 * ComparePanel::kCellHeight);
    EXPECT_EQ(m_panel->findChild<WrappedLabel*>(QStringLiteral("specAdvice"))->shownLines().size(), 2);
}

} // namespace
