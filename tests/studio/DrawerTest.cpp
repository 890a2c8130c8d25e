/*
 * Drives the drawer as a player does, by clicking, dragging and pressing controls found by
 * identifier, and reads the outcome from the workbench, the shown widgets and the cues. open
 * builds a workbench, an overlay host, a card drag and the drawer, wired to each other, and must
 * run before any helper that looks inside the drawer. Waits such as the seating of a part end when
 * settle runs the scheduler, so tests call it before they expect the next step. Parameterized
 * suites then compare the row sizes, the summary and the catalogue across heights of the game
 * screen.
 */
#include "studio/Drawer.h"

#include "desk/BuildReport.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/FittingLabel.h"
#include "kit/OverlayHost.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"
#include "studio/BuildSummary.h"
#include "studio/CardDrag.h"
#include "studio/DecorCatalogue.h"
#include "studio/InlineButton.h"
#include "studio/PartCard.h"

#include "workbench/WorkbenchFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Cream behind the drawer, as the game screen draws it, so pictures show the real look.
class DrawerBackground final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::cream); }
};

// A drawer on its own, sized to the drawer band of a game screen of the given height, in
// an overlay host for its alerts. The host stands for the game screen, the space the
// cards' drags are reported in: the drawer sits at the band's place in it.
class DrawerTest : public WorkbenchFixture {
protected:
    // The host keeps this width in all tests; what varies from one opening to the next is the
    // height, which decides the layout.
    static constexpr double kWidth = 460;

    // Goes through a Shelf, so the desk starts in the state the shelf gives a newly added one. It
    // is returned by value, because the shelf ends with this call.
    static Desk newDesk()
    {
        Shelf shelf;
        shelf.addDesk(localized("나의 책상"));
        return shelf.current();
    }

    // May be called several times in one test: each call starts over with a new workbench, host,
    // drag and drawer, and no selection, tab or panel carries over.
    void open(const Desk& desk, double height = 700)
    {
        // The old widgets hold pointers to the old workbench, so the host and everything in it go
        // before make replaces it. m_drawer points into that host and is cleared with it.
        m_drawer = nullptr;
        m_host.reset();
        m_game = make(std::nullopt, desk);
        m_layout = Layout(QSizeF(kWidth, height));
        m_host = std::make_unique<OverlayHost>();
        auto* game = new DrawerBackground();
        m_host->setContent(game);
        m_host->resize(static_cast<int>(kWidth), static_cast<int>(height));
        // The drag works in the coordinates of the content widget, and it needs the stage frame to
        // tell whether a card is held over its target.
        m_drag = new CardDrag(*m_game, m_art.anchors(), game);
        m_drag->setStageFrame(m_layout.stageFrame());
        m_drawer = new Drawer(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art}, game);
        m_drawer->setLayoutMetrics(m_layout);
        m_drawer->setCardDrag(m_drag);
        // The band lies at the bottom of the screen: its top is the height less the drawer's
        // height. toRect rounds the result to whole pixels.
        m_drawer->setGeometry(QRectF(0, height - m_layout.drawerHeight(), kWidth, m_layout.drawerHeight()).toRect());
        m_host->show();
        // Reading the cues empties their record, so a test's first check of them starts from its
        // own actions.
        cues();
    }

    // Changes the height under a living drawer, unlike open, so the workbench keeps its tab, part
    // and selection. This is how tests reach a change of layout while something is already shown
    // or hidden.
    void resizeTo(double height)
    {
        m_layout = Layout(QSizeF(kWidth, height));
        m_host->resize(static_cast<int>(kWidth), static_cast<int>(height));
        m_drawer->setLayoutMetrics(m_layout);
        m_drawer->setGeometry(QRectF(0, height - m_layout.drawerHeight(), kWidth, m_layout.drawerHeight()).toRect());
    }

    // The one shown widget with the identifier; identifiers repeat only across
    // alternatives that are never shown together.
    template <typename T = QAbstractButton>
    T* shown(const QString& identifier) const
    {
        // Null when nothing with the identifier is shown, so callers that go on to use the result
        // check it first or rely on an earlier isShown.
        T* found = nullptr;
        for (T* candidate : m_drawer->findChildren<T*>(identifier)) {
            // Visibility is asked relative to the host: a widget counts as hidden when it or a
            // parent below the host is hidden, whatever the state of the host's own window.
            if (!candidate->isVisibleTo(m_host.get()))
                continue;
            // A second match records a failure without stopping the test; the later match is then
            // the one returned.
            EXPECT_EQ(found, nullptr) << "two shown controls are called " << identifier.toStdString();
            found = candidate;
        }
        return found;
    }
    // Looks among all widgets, while click and a plain shown accept buttons only, so labels and
    // containers can be asked for here too.
    bool isShown(const QString& identifier) const { return shown<QWidget>(identifier) != nullptr; }

    void click(const QString& identifier)
    {
        QAbstractButton* button = shown(identifier);
        // A fatal assertion in a helper returns from the helper alone. The test is marked as
        // failed but runs on, so its following checks may fail as well.
        ASSERT_NE(button, nullptr) << identifier.toStdString() << " is not shown";
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    QRect geometryInDrawer(const QString& identifier) const
    {
        // An identifier that is not shown gives an empty rectangle, which then fails the
        // comparison of the caller instead of crashing.
        const QWidget* widget = shown<QWidget>(identifier);
        if (!widget)
            return {};
        return QRect(widget->mapTo(m_drawer, QPoint(0, 0)), widget->size());
    }

    void savePicture(const QString& name)
    {
        // The folder comes from the build. mkpath also succeeds when it exists already, so the
        // order in which tests run does not matter.
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_drawer->grab().save(folder + QStringLiteral("/drawer-") + name + QStringLiteral(".png")));
    }

    // Finishes the seating and the power-on waits.
    void settle() { m_scheduler.runAll(); }

    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    Layout m_layout{QSizeF(kWidth, 700)};
    // Declared after the workbench, the clock and the art caches, and therefore destroyed before
    // them, while the pointers its widgets hold are still valid.
    std::unique_ptr<OverlayHost> m_host;
    // Not owned here: the drawer and the drag belong to the content widget and are deleted along
    // with the host.
    Drawer* m_drawer = nullptr;
    CardDrag* m_drag = nullptr;
};

// Walks through the whole build on one drawer. Each turn of the loop relies on the one before
// having moved the workbench on to the next part, which is why the part is asserted first and a
// wrong one ends the test.
TEST_F(DrawerTest, ANewDeskIsBuiltFromTheFirstCardOfEveryPartUpToTheSummary)
{
    open(newDesk());
    for (const Part part : kAllParts) {
        SCOPED_TRACE(rawValue(part).toStdString());
        ASSERT_EQ(m_game->part(), part);
        // buildPosition counts from zero, while the spoken step counts from one: the first part
        // reads as step 1 of 8 and the last as step 8 of 8.
        const int step = buildPosition(part) + 1;
        EXPECT_EQ(shown(QStringLiteral("steps"))->accessibleName(),
                  localized("부품 목록, %1$@, 8단계 중 %2$@단계", title(part), step));
        // No card chosen: the prompt stands where the primary button goes.
        ASSERT_TRUE(isShown(QStringLiteral("pickPrompt")));
        EXPECT_FALSE(isShown(QStringLiteral("primary")));

        click(QStringLiteral("item-0"));
        EXPECT_EQ(m_game->selection(), 0);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(shown(QStringLiteral("item-0")))->state().selected);
        EXPECT_FALSE(isShown(QStringLiteral("pickPrompt")));
        ASSERT_TRUE(isShown(QStringLiteral("primary")));
        EXPECT_EQ(shown<ActionButton>(QStringLiteral("primary"))->title(), m_game->actionTitle());

        if (part == Part::fan) {
            // The cooler goes in with its thermal paste, through the paste panel.
            m_game->setPanel(Panel::paste);
            // applyPaste installs the option selected by the click above, so after it the cooler
            // passes the same check as the other parts. One filled cell is enough of a pattern for
            // that.
            ThermalPattern paste;
            paste.cells[84] = 2;
            m_game->applyPaste(paste);
        } else {
            click(QStringLiteral("primary"));
        }
        // The desk holds the part at once, before the scheduler runs. settle then ends the
        // seating, and the next turn of the loop finds the next part.
        EXPECT_EQ(m_game->currentDesk().installedOption(part), 0);
        settle();
    }
    EXPECT_EQ(m_game->part(), std::nullopt);
    EXPECT_TRUE(m_game->currentDesk().paste.has_value());
    ASSERT_TRUE(isShown(QStringLiteral("buildSummary")));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("summaryTitle"))->accessibleName(), localized("전원을 켜 볼까요?"));
    EXPECT_FALSE(isShown(QStringLiteral("item-0")));
    // The summary has no cards, so the primary button powers the PC on.
    EXPECT_EQ(shown<ActionButton>(QStringLiteral("primary"))->title(), localized("전원 켜기"));
    click(QStringLiteral("primary"));
    settle();
    EXPECT_TRUE(m_game->currentDesk().powered);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("summaryTitle"))->accessibleName(), localized("조립 완료"));
    EXPECT_EQ(shown<ActionButton>(QStringLiteral("primary"))->title(), localized("책상 감상하기"));
}

TEST_F(DrawerTest, CardsReadAsButtonsWithTheirDetailLockAndHint)
{
    Desk desk = newDesk();
    open(desk);
    // Item identifiers count the options of the part from zero, so item-0 is cases[0] and item-1
    // is cases[1]. On a new desk the first is free to use and the second is locked.
    const std::vector<Item>& cases = Hardware::items(Part::chassis);
    PartCard* owned = shown<PartCard>(QStringLiteral("item-0"));
    PartCard* locked = shown<PartCard>(QStringLiteral("item-1"));
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(owned->accessibleName(), cases[0].name + QStringLiteral(", ") + cases[0].detail());
    EXPECT_EQ(owned->accessibleDescription(), localized("선택한 뒤 아래 버튼을 누르거나 위로 끌어 올리세요."));
    // The lock is told at the end of the name, and the description changes from how to install the
    // card to what a press does instead.
    EXPECT_EQ(locked->accessibleName(), cases[1].name + QStringLiteral(", ") + cases[1].detail() + localized(", 잠김"));
    EXPECT_EQ(locked->accessibleDescription(), localized("별사탕 뽑기 열기"));
    EXPECT_EQ(locked->badge(), PartCard::Badge::lock);
    EXPECT_DOUBLE_EQ(locked->artOpacity(), PartCard::kLockedOpacity);
    EXPECT_DOUBLE_EQ(locked->artSaturation(), PartCard::kLockedSaturation);

    // The press action of assistive technology chooses the card like a click.
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(owned);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::Button);
    ASSERT_NE(card->actionInterface(), nullptr);
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_game->selection(), 0);
    EXPECT_EQ(owned->badge(), PartCard::Badge::check);
    EXPECT_TRUE(card->state().selected);

    // A locked model opens the prizes instead of being chosen.
    click(QStringLiteral("item-1"));
    EXPECT_EQ(m_game->panel(), Panel::prizes);
    // Still 0 from the press on the first card: opening the prizes leaves the selection alone.
    EXPECT_EQ(m_game->selection(), 0);
}

// The order of press, short move, long move and release matters: the card is lifted only once the
// pointer has travelled the drag distance from the press, and the release decides what becomes of
// it.
TEST_F(DrawerTest, DraggingACardLiftsItsArtAndDroppingOnTheStageInstallsIt)
{
    open(newDesk());
    PartCard* card = shown<PartCard>(QStringLiteral("item-0"));
    ASSERT_NE(card, nullptr);
    const QPoint start = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, start);
    // Less than the drag distance: still a press.
    QTest::mouseMove(card, start + QPoint(0, -5));
    EXPECT_FALSE(m_game->lifted().has_value());
    const QRectF stage = m_layout.stageFrame();
    // The stage frame is in the coordinates of the drawer's parent, but mouse events take the
    // card's own. The mapped point lies above the card, so its y is negative.
    const QPoint onStage = card->mapFrom(m_drawer->parentWidget(), stage.center().toPoint());
    QTest::mouseMove(card, onStage);
    ASSERT_TRUE(m_game->lifted().has_value());
    EXPECT_EQ(m_game->lifted()->option, 0);
    EXPECT_TRUE(m_game->lifted()->overTarget);
    EXPECT_TRUE(card->content().lifted);
    EXPECT_DOUBLE_EQ(card->artOpacity(), PartCard::kLiftedOpacity);
    // Releasing over the target ends the lift and installs the option right away, without the
    // primary button. The step to the next part is checked after settle.
    QTest::mouseRelease(card, Qt::LeftButton, Qt::NoModifier, onStage);
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_EQ(m_game->currentDesk().installedOption(Part::chassis), 0);
    settle();
    EXPECT_EQ(m_game->part(), Part::power);
}

TEST_F(DrawerTest, PartsWithSixModelsTurnPagesAndPartsWithThreeShowProgressInTallScreens)
{
    // Takes the first part with more than three models and the first with at most three from the
    // hardware list, so the test names no part that a change of the list could turn into the other
    // kind.
    std::optional<Part> paged;
    std::optional<Part> single;
    for (const Part part : kAllParts) {
        const std::size_t count = Hardware::items(part).size();
        if (count > 3 && !paged)
            paged = part;
        if (count <= 3 && !single)
            single = part;
    }
    ASSERT_TRUE(paged.has_value());
    for (const double height : {650.0, 800.0}) {
        SCOPED_TRACE(height);
        // Installing as many parts as come before the paged one leaves the drawer standing at
        // exactly that part.
        open(deskWithParts(buildPosition(*paged)), height);
        InlineButton* toggle = shown<InlineButton>(QStringLiteral("nextModels"));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->accessibleName(), localized("다른 3종"));
        // Holds at 800 as well, a height at which a part with a single page does show its
        // progress: the page toggle takes precedence.
        EXPECT_FALSE(isShown(QStringLiteral("buildProgress")));
        click(QStringLiteral("nextModels"));
        EXPECT_EQ(m_game->partPage(), 1);
        EXPECT_EQ(shown<InlineButton>(QStringLiteral("nextModels"))->accessibleName(), localized("처음 3종"));
        // Identifiers follow the option, not the place on the page, so the second page starts with
        // item-3.
        EXPECT_TRUE(isShown(QStringLiteral("item-3")));
        EXPECT_FALSE(isShown(QStringLiteral("item-0")));
        click(QStringLiteral("nextModels"));
        EXPECT_EQ(m_game->partPage(), 0);
    }
    if (single) {
        // 704 is the last height without the progress and 705 the first with it. The drawer is
        // resized rather than reopened, so the change has to reach widgets that are already shown.
        open(deskWithParts(buildPosition(*single)), 704);
        EXPECT_FALSE(isShown(QStringLiteral("buildProgress")));
        EXPECT_FALSE(isShown(QStringLiteral("nextModels")));
        resizeTo(705);
        EXPECT_TRUE(isShown(QStringLiteral("buildProgress")));
    }
    // The steps button and the comparison open their panels with the cue.
    open(deskWithParts(7));
    EXPECT_EQ(shown(QStringLiteral("steps"))->accessibleName(), localized("부품 목록, %1$@, 8단계 중 %2$@단계", title(Part::fan), 8));
    click(QStringLiteral("compare"));
    EXPECT_EQ(m_game->panel(), Panel::compare);
    EXPECT_EQ(cues(), QStringList{QStringLiteral("select 1")});
    EXPECT_EQ(shown(QStringLiteral("compare"))->accessibleName(), localized("%1$@ 사양 비교", title(Part::fan)));
}

TEST_F(DrawerTest, TheSummaryOpensTheReportWithACueThePartsListSilentlyAndItsPartTiles)
{
    open(Desk::starter(), 800);
    ASSERT_TRUE(isShown(QStringLiteral("buildSummary")));
    for (const Part part : BuildSummary::kTileParts)
        EXPECT_TRUE(isShown(QStringLiteral("summary-") + rawValue(part)));
    // evaluate returns an optional, and the dereference relies on the starter desk being complete.
    // The expected line is built from the report, so it does not depend on the figures of
    // particular models.
    const BuildReport report = *BuildReport::evaluate(m_game->currentDesk());
    EXPECT_EQ(shown<FittingLabel>(QStringLiteral("loadLine"))->text(),
              localized("예상 부하 %1$@ W / %2$@ W   ·   SSD %3$@", report.load, report.power, report.storage));

    click(QStringLiteral("steps"));
    EXPECT_EQ(m_game->panel(), Panel::steps);
    // The parts list opens without a cue. Reading the cues here also means that the list below
    // holds the report's cue and nothing earlier.
    EXPECT_TRUE(cues().isEmpty());
    click(QStringLiteral("report"));
    EXPECT_EQ(m_game->panel(), Panel::report);
    EXPECT_EQ(cues(), QStringList{QStringLiteral("select 1")});

    m_game->setPanel(std::nullopt);
    click(QStringLiteral("summary-memory"));
    EXPECT_EQ(m_game->part(), Part::memory);
    // A tile leads back to the cards of its part with the installed option already selected, and
    // the cards take the place of the summary.
    EXPECT_EQ(m_game->selection(), m_game->currentDesk().installedOption(Part::memory));
    EXPECT_FALSE(isShown(QStringLiteral("buildSummary")));
}

TEST_F(DrawerTest, TheScreenSlotSaysItNeedsPowerAndOffersItsToolOnlyOncePlaced)
{
    open(newDesk());
    click(QStringLiteral("decorate"));
    click(QStringLiteral("decor-screen"));
    EXPECT_EQ(shown<FittingLabel>(QStringLiteral("decorCaption"))->text(), localized("PC를 켜면 화면이 나와요"));
    EXPECT_FALSE(isShown(QStringLiteral("decorTool")));
    EXPECT_EQ(shown(QStringLiteral("decorBack"))->accessibleName(),
              localized("소품 목록으로 돌아가기, %1$@", title(Decor::screen)));

    Desk powered = Desk::starter();
    // Takes the screen off a powered desk, which separates the two reasons for a caption: before
    // it was the missing power, now it is the empty slot.
    powered.decor.erase(rawValue(Decor::screen));
    open(powered);
    click(QStringLiteral("decorate"));
    click(QStringLiteral("decor-screen"));
    EXPECT_EQ(shown<FittingLabel>(QStringLiteral("decorCaption"))->text(), localized("세 가지 중 하나를 골라요"));
    click(QStringLiteral("item-0"));
    click(QStringLiteral("primary"));
    // Placing the screen returned the drawer to the catalogue, so the slot has to be opened again
    // before its tool can be seen.
    click(QStringLiteral("decor-screen"));
    EXPECT_FALSE(isShown(QStringLiteral("decorCaption")));
    click(QStringLiteral("decorTool"));
    EXPECT_EQ(m_game->panel(), Panel::display);
}

// One slot and where to find it: tab and count are identifiers of the tab button and of the count
// label, and counted is the noun in that label's text, translated before use.
struct DecorCase {
    const char* name;
    const char* tab;
    Decor slot;
    const char* count;
    const char* counted;
};

class DrawerDecorTest : public DrawerTest, public ::testing::WithParamInterface<DecorCase> {};

// Takes one slot through its whole life on a single desk: empty, variant 1, variant 2, empty
// again. Each step starts from the catalogue that the previous one returned to, so the steps
// cannot be reordered.
TEST_P(DrawerDecorTest, ASlotIsPlacedSwappedAndRemovedThroughItsCards)
{
    const DecorCase& decor = GetParam();
    const QString tile = QStringLiteral("decor-") + rawValue(decor.slot);
    open(newDesk());
    click(QString::fromLatin1(decor.tab));
    ASSERT_TRUE(isShown(QStringLiteral("decorCatalogue")));
    EXPECT_FALSE(isShown(QStringLiteral("pickPrompt")));
    // Looks the label up anew on each call, so the count is read from whatever the drawer shows at
    // that moment.
    const auto placedCount = [&] { return shown<QWidget>(QString::fromLatin1(decor.count))->accessibleName(); };
    const QString counted = localized(decor.counted);
    EXPECT_EQ(placedCount(), localized("%1$@ %2$@개 배치", counted, 0));
    EXPECT_EQ(shown<ControlButton>(tile)->accessibleValue(), localized("비어 있음"));

    // Place variant 1.
    click(tile);
    EXPECT_EQ(m_game->decor(), decor.slot);
    EXPECT_TRUE(isShown(QStringLiteral("pickPrompt")));
    EXPECT_FALSE(isShown(QStringLiteral("removeDecor")));
    // The art name is the slot's raw value followed by the variant, so the mug's item-1 shows
    // thumb-mug1.
    EXPECT_EQ(shown<PartCard>(QStringLiteral("item-1"))->content().art,
              QStringLiteral("thumb-") + rawValue(decor.slot) + QStringLiteral("1"));
    click(QStringLiteral("item-1"));
    click(QStringLiteral("primary"));
    EXPECT_EQ(m_game->currentDesk().choice(decor.slot), 1);
    ASSERT_TRUE(isShown(QStringLiteral("decorCatalogue")));
    EXPECT_EQ(placedCount(), localized("%1$@ %2$@개 배치", counted, 1));
    EXPECT_EQ(shown<ControlButton>(tile)->accessibleValue(), localized("%1$@ 배치됨", items(decor.slot)[1].name));

    // Swap it for variant 2.
    click(tile);
    // The slot opens with its placed variant selected. While that stays so, the primary button
    // offers to keep it; choosing another card turns the same button into the swap.
    EXPECT_TRUE(shown<PartCard>(QStringLiteral("item-1"))->content().selected);
    EXPECT_EQ(shown<ActionButton>(QStringLiteral("primary"))->title(), localized("그대로 두기"));
    EXPECT_TRUE(isShown(QStringLiteral("removeDecor")));
    click(QStringLiteral("item-2"));
    click(QStringLiteral("primary"));
    EXPECT_EQ(m_game->currentDesk().choice(decor.slot), 2);

    // Remove it again.
    click(tile);
    click(QStringLiteral("removeDecor"));
    EXPECT_EQ(m_game->currentDesk().choice(decor.slot), std::nullopt);
    EXPECT_TRUE(isShown(QStringLiteral("decorCatalogue")));

    // The back button returns without a change; the finish button goes to the build tab.
    click(tile);
    click(QStringLiteral("decorBack"));
    EXPECT_EQ(m_game->decor(), std::nullopt);
    click(QStringLiteral("primary"));
    EXPECT_EQ(m_game->tab(), WorkTab::build);
}

// Each tab is covered twice, with a slot among the tiles and with one in the header, because both
// must behave alike. The names become part of the test names, so they have to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Slots, DrawerDecorTest,
                         ::testing::Values(DecorCase{"DeskMug", "decorate", Decor::mug, "decorCount", "소품"},
                                           DecorCase{"DeskTimerInTheHeader", "decorate", Decor::timer, "decorCount", "소품"},
                                           DecorCase{"WallFrame", "wall", Decor::frame, "wallCount", "벽 장식"},
                                           DecorCase{"WallpaperInTheHeader", "wall", Decor::paper, "wallCount", "벽 장식"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawerTest, TheWallIsClearedOnlyAfterTheConfirmation)
{
    open(Desk::starter());
    click(QStringLiteral("wall"));
    // A copy, so it still describes the full wall after the workbench has changed its own desk.
    const Desk before = m_game->currentDesk();
    ASSERT_FALSE(before.placedWallDecor().empty());
    click(QStringLiteral("clearWall"));
    ASSERT_EQ(m_host->alerts().size(), 1U);
    Alert* alert = m_host->alerts().front();
    EXPECT_EQ(alert->title(), localized("벽을 비울까요?"));
    EXPECT_EQ(alert->spec().message, localized("벽지와 장식만 치워요. 책상 위 소품과 조립한 PC는 그대로 남아요."));
    ASSERT_TRUE(alert->press(localized("취소")));
    // No event loop runs in the test, so deletions put off until later have to be delivered by
    // hand. Without this the cancelled alert could still be listed, and the count of one after the
    // second click would not hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_host->alerts().empty());
    EXPECT_EQ(m_game->currentDesk(), before);

    click(QStringLiteral("clearWall"));
    ASSERT_EQ(m_host->alerts().size(), 1U);
    ASSERT_TRUE(m_host->alerts().front()->press(localized("벽만 비우기")));
    // Clearing must touch the wall alone: the objects on the desk and the installed parts are
    // compared with the copy taken before.
    const Desk after = m_game->currentDesk();
    EXPECT_TRUE(after.placedWallDecor().empty());
    EXPECT_EQ(after.placedDeskTopDecor(), before.placedDeskTopDecor());
    EXPECT_EQ(after.components, before.components);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("wallCount"))->accessibleName(), localized("%1$@ %2$@개 배치", localized("벽 장식"), 0));
    EXPECT_FALSE(isShown(QStringLiteral("clearWall")));
}

TEST_F(DrawerTest, AStoredVariantOutsideTheThreeShowsAThumbnailOfTheThree)
{
    // The variant is clamped to 0 to 2: 7 becomes 2, -1 becomes 0, and an empty slot shows variant
    // 0.
    EXPECT_EQ(DecorCatalogue::thumbnailName(Decor::mug, 7), QStringLiteral("thumb-mug2"));
    EXPECT_EQ(DecorCatalogue::thumbnailName(Decor::mug, -1), QStringLiteral("thumb-mug0"));
    EXPECT_EQ(DecorCatalogue::thumbnailName(Decor::mug, std::nullopt), QStringLiteral("thumb-mug0"));
    Desk desk = newDesk();
    // Written straight into the map, the way a stored desk could hold it, so the drawer meets the
    // number 7 itself.
    desk.decor[rawValue(Decor::mug)] = 7;
    open(desk);
    click(QStringLiteral("decorate"));
    EXPECT_EQ(shown<ControlButton>(QStringLiteral("decor-mug"))->accessibleValue(),
              localized("%1$@ 배치됨", items(Decor::mug)[2].name));
    // Drawing the catalogue once makes it paint the tile with the out-of-range variant; the
    // picture itself is not compared.
    m_drawer->grab();
}

TEST_F(DrawerTest, TheWallpaperButtonKeepsItsNaturalWidthInANarrowHeader)
{
    open(Desk::starter());
    click(QStringLiteral("wall"));
    // Narrow enough that the header's other texts have to shrink.
    m_drawer->setGeometry(QRect(m_drawer->pos(), QSize(300, m_drawer->height())));
    auto* paper = shown<InlineButton>(QStringLiteral("decor-paper"));
    ASSERT_NE(paper, nullptr);
    EXPECT_DOUBLE_EQ(paper->shownScale(), 1);
    EXPECT_GE(paper->width(), paper->sizeHint().width());
    // On this tab the primary button is an inline button in the header, so it competes for the
    // width with the wallpaper button, and it is the one that gives way.
    EXPECT_LT(shown<InlineButton>(QStringLiteral("primary"))->shownScale(), 1);
}

// The summary's looks at one height of the game screen.
struct SummaryCase {
    const char* name;
    double height;
    double rowSpacing;
    double artHeight;
    double tilePadding;
    // Whether the load line is shown at this height.
    bool loadLine;
};

class DrawerSummaryTest : public DrawerTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(DrawerSummaryTest, TheSummaryTakesItsHeightClassLooks)
{
    const SummaryCase& row = GetParam();
    // The metrics are first checked as a plain calculation from the layout; the drawer opened
    // afterwards shows whether the summary really follows them.
    const BuildSummary::Metrics look = BuildSummary::metrics(Layout(QSizeF(kWidth, row.height)));
    EXPECT_DOUBLE_EQ(look.rowSpacing, row.rowSpacing);
    EXPECT_DOUBLE_EQ(look.artHeight, row.artHeight);
    EXPECT_DOUBLE_EQ(look.tilePadding, row.tilePadding);
    open(Desk::starter(), row.height);
    ASSERT_TRUE(isShown(QStringLiteral("buildSummary")));
    EXPECT_EQ(isShown(QStringLiteral("loadLine")), row.loadLine);
}

// Compact differs from medium in its spacing and padding, 5 against 10, with the same art height
// of 32. Tall keeps the spacing, enlarges the art to 51 and adds the load line.
INSTANTIATE_TEST_SUITE_P(Heights, DrawerSummaryTest,
                         ::testing::Values(SummaryCase{"Compact600", 600, 5, 32, 5, false},
                                           SummaryCase{"Medium700", 700, 10, 32, 10, false},
                                           SummaryCase{"Tall710", 710, 10, 51, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of the drawer at one height of the game screen.
struct MetricCase {
    const char* name;
    double height;
    double tabBar;
    double header;
    double cardRow;
    double actionRow;
    // Covers the same space as header, card row, gap and action row together. At 600 that is 38 +
    // 110 + 44 = 192, so a catalogue of 202 leaves a gap of 10; at 705 it is 237 of 253, a gap of
    // 16.
    double catalogue;
    bool stackedTiles;
};

class DrawerMetricTest : public DrawerTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(DrawerMetricTest, RowsFillTheBandAtEachHeightClass)
{
    const MetricCase& row = GetParam();
    const Layout layout(QSizeF(kWidth, row.height));
    const Drawer::Metrics metrics = Drawer::metrics(layout);
    // The band is filled in two ways, by the rows of the build tab and by the catalogue. Both sums
    // must come to the drawer's height, so a change to one row has to be balanced in both.
    EXPECT_DOUBLE_EQ(metrics.tabBar + metrics.header + metrics.cardRow + metrics.gap + metrics.actionRow + metrics.bottom,
                     layout.drawerHeight());
    EXPECT_DOUBLE_EQ(metrics.tabBar + metrics.catalogue + metrics.bottom, layout.drawerHeight());

    open(deskWithParts(2), row.height);
    // Three tabs share the width between the side margins: a margin of 14 gives (460 - 28) / 3 =
    // 144 points each, and one of 20 gives 140.
    const double side = row.height < Layout::kMediumFrom ? 14 : 20;
    EXPECT_EQ(geometryInDrawer(QStringLiteral("build")), QRectF(side, 0, (kWidth - 2 * side) / 3, row.tabBar).toRect());
    EXPECT_EQ(geometryInDrawer(QStringLiteral("buildHeader")).height(), static_cast<int>(row.header));
    const QRect card = geometryInDrawer(QStringLiteral("item-0"));
    EXPECT_EQ(card.top(), static_cast<int>(row.tabBar + row.header));
    EXPECT_EQ(card.height(), static_cast<int>(row.cardRow));
    const QRect prompt = geometryInDrawer(QStringLiteral("pickPrompt"));
    EXPECT_EQ(prompt.height(), static_cast<int>(row.actionRow));
    // QRect::bottom is the last row inside the rectangle, so one is added to get the edge. From
    // there the bottom margin must reach the end of the drawer.
    EXPECT_EQ(prompt.bottom() + 1 + static_cast<int>(metrics.bottom), qRound(layout.drawerHeight()));
    click(QStringLiteral("item-0"));
    EXPECT_EQ(shown<ActionButton>(QStringLiteral("primary"))->buttonHeight(), row.actionRow);

    click(QStringLiteral("decorate"));
    const QRect catalogue = geometryInDrawer(QStringLiteral("decorCatalogue"));
    EXPECT_EQ(catalogue.top(), static_cast<int>(row.tabBar));
    EXPECT_EQ(catalogue.height(), static_cast<int>(row.catalogue));
    EXPECT_EQ(DecorCatalogue::metrics(layout).stacked, row.stackedTiles);
    // Three rows of tiles under the header fill the catalogue.
    const QRect lastTile = geometryInDrawer(QStringLiteral("decor-books"));
    EXPECT_NEAR(lastTile.bottom() + 1, catalogue.bottom() + 1, 1);
}

// 620 and 704 expect the same rows, and 705 switches to the tall ones. From 705 to 1006 only the
// card row grows, from 126 to 186, and the catalogue grows by the same 60.
INSTANTIATE_TEST_SUITE_P(Heights, DrawerMetricTest,
                         ::testing::Values(MetricCase{"Compact600", 600, 43, 38, 110, 44, 202, false},
                                           MetricCase{"Medium620", 620, 49, 45, 125, 49, 229, false},
                                           MetricCase{"Medium704", 704, 49, 45, 125, 49, 229, false},
                                           MetricCase{"Tall705", 705, 59, 54, 126, 57, 253, true},
                                           MetricCase{"Tall1006", 1006, 59, 54, 186, 57, 313, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures of each tab at three heights, for a person to look at; each rides along with
// a check that the tab shows what it should.
class DrawerPictureTest : public DrawerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DrawerPictureTest, EachTabAtThisHeight)
{
    const int height = GetParam();
    const QString suffix = QString::number(height);
    Desk desk = Desk::starter();
    // Three parts are left, so the build tab shows cards rather than the summary, and the power
    // goes off to match. The erased books give the catalogue an empty tile beside the filled ones.
    desk.components.resize(3);
    desk.powered = false;
    desk.decor.erase(rawValue(Decor::books));
    open(desk, height);
    click(QStringLiteral("item-0"));
    EXPECT_TRUE(isShown(QStringLiteral("primary")));
    savePicture(QStringLiteral("build-") + suffix);

    click(QStringLiteral("decorate"));
    EXPECT_TRUE(isShown(QStringLiteral("decorCatalogue")));
    savePicture(QStringLiteral("desk-") + suffix);
    click(QStringLiteral("decor-screen"));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("decorCaption")), nullptr);
    EXPECT_TRUE(isShown(QStringLiteral("decorTool")));
    savePicture(QStringLiteral("desk-screen-") + suffix);

    click(QStringLiteral("wall"));
    EXPECT_TRUE(isShown(QStringLiteral("clearWall")));
    savePicture(QStringLiteral("wall-") + suffix);

    // The summary needs a complete desk, so the drawer is opened again with the unchanged starter.
    open(Desk::starter(), height);
    EXPECT_TRUE(isShown(QStringLiteral("buildSummary")));
    EXPECT_EQ(isShown(QStringLiteral("loadLine")), height >= Layout::kTallFrom);
    savePicture(QStringLiteral("summary-") + suffix);
}

INSTANTIATE_TEST_SUITE_P(Heights, DrawerPictureTest, ::testing::Values(600, 650, 800),
                         [](const auto& info) { return std::to_string(info.param); });

// The decor catalogue is brought in line only when it is shown. One shown again, after
// the height and its tab changed while it was away, draws what a drawer opened on that
// tab at that height draws.
struct CatalogueReturn {
    const char* name;
    const char* away;
    const char* back;
    double height;
};

class DrawerCatalogueReturnTest : public DrawerTest, public ::testing::WithParamInterface<CatalogueReturn> {};

TEST_P(DrawerCatalogueReturnTest, ACatalogueShownAgainDrawsWhatAFreshOneDraws)
{
    const CatalogueReturn& row = GetParam();
    // A missing catalogue records a failure and gives a null image, so the test goes on to its
    // assertion without using a null pointer.
    const auto catalogue = [&] {
        QWidget* shownCatalogue = shown<QWidget>(QStringLiteral("decorCatalogue"));
        EXPECT_NE(shownCatalogue, nullptr);
        return shownCatalogue ? shownCatalogue->grab().toImage() : QImage();
    };
    // Opens at 700. The catalogue is shown once, hidden behind the build tab, and only then does
    // the height change, so it misses the change until it is shown again.
    open(newDesk());
    click(QString::fromLatin1(row.away));
    click(QStringLiteral("build"));
    resizeTo(row.height);
    click(QString::fromLatin1(row.back));
    const QImage returned = catalogue();
    open(newDesk(), row.height);
    click(QString::fromLatin1(row.back));
    const QImage fresh = catalogue();
    // Two null images would compare equal, so without this check a catalogue absent from both
    // drawers would pass the comparison.
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(returned.size(), fresh.size());
    EXPECT_TRUE(returned == fresh);
}

// The cases change the height alone (700 to 620), the tab and the height (700 to 800), and the tab
// alone, so a failure shows which of the two was not brought in line.
INSTANTIATE_TEST_SUITE_P(Returns, DrawerCatalogueReturnTest,
                         ::testing::Values(CatalogueReturn{"deskAgainShorter", "decorate", "decorate", 620},
                                           CatalogueReturn{"wallAfterDeskTaller", "decorate", "wall", 800},
                                           CatalogueReturn{"deskAfterWallSameHeight", "wall", "decorate", 700}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
