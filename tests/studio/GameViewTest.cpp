/*
 * Runs a whole game screen in a real window on a workbench with a fake clock and scheduler, and
 * checks its layout, sheets, alerts, input blocking, swaps and pixels. A typical test opens a view
 * on a desk, changes the workbench directly or clicks through the window, then reads the result
 * from the view and the workbench. The clock moves when a test calls advance(), and the
 * workbench's delayed work runs on m_scheduler.runAll(). The frame tests put a second view on the
 * same workbench and compare the two after each step.
 */
#include "GameFixture.h"

#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/PanelPage.h"
#include "kit/RoundControl.h"
#include "panels/MonitorPanel.h"
#include "studio/CardDrag.h"
#include "studio/CelebrationOverlay.h"
#include "studio/Drawer.h"
#include "studio/Header.h"
#include "studio/Inspection.h"
#include "studio/PanelTable.h"
#include "studio/Stage.h"
#include "workbench/WorkbenchProbe.h"

#include <QBackingStore>
#include <QFile>
#include <QKeyEvent>

#include <functional>

namespace {

class GameViewTest : public GameFixture {
protected:
    // A starter desk that is switched off, so that powerOn() has something to do: it makes the
    // workbench busy and starts the confetti.
    static Desk unpowered()
    {
        Desk desk = Desk::starter();
        desk.powered = false;
        return desk;
    }

    // Esc as the keyboard sends it: to the widget holding the focus inside the sheet.
    void pressEscape()
    {
        // With no focus, or with the focus outside the sheet, the key goes to the sheet itself.
        // The middle test keeps isAncestorOf() from being called on a null sheet.
        QWidget* target = QApplication::focusWidget();
        if (!target || !m_view->panelContent() || !m_view->panelContent()->isAncestorOf(target))
            target = m_view->panelContent();
        // With no sheet open this fails and leaves the helper, but the calling test carries on.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
    }
};

TEST_F(GameViewTest, TheBandsFillTheScreenFromTheLayoutOverTheSky)
{
    openView(Desk::starter(), {460, 716});
    const Layout layout(QSizeF(460, 716));
    EXPECT_EQ(m_view->header()->geometry(), QRect(0, 0, 460, 58));
    EXPECT_EQ(m_view->stage()->geometry().top(), 58);
    EXPECT_EQ(m_view->stage()->geometry().height(), qRound(layout.stageHeight()));
    // The sum is rounded, not its parts: heights of 58.4 and 300.4 would put the drawer at 359,
    // where rounding each first would give 358.
    EXPECT_EQ(m_view->drawer()->geometry().top(), qRound(layout.headerHeight() + layout.stageHeight()));
    EXPECT_EQ(m_view->header()->layoutMetrics().size(), QSizeF(460, 716));
    EXPECT_EQ(m_view->cardDrag()->stageFrame(), layout.stageFrame());

    // A resize of the shown view has to reach the header's geometry and the frame the card drag
    // works with, not just the first layout.
    m_view->resize(420, 556);
    EXPECT_EQ(m_view->header()->geometry().height(), 45);
    EXPECT_EQ(m_view->cardDrag()->stageFrame(), Layout(QSizeF(420, 556)).stageFrame());
}

// A hidden studio lets its sky, its shadows and the art made for the desk go; shown again,
// with the program's caches emptied too, it draws every pixel as it did before.
TEST_F(GameViewTest, ShownAgainAfterHidingItDrawsTheSamePixels)
{
    Desk desk = Desk::starter();
    desk.mood = Mood::night;
    openView(desk, {460, 716});
    const QImage before = m_view->grab().toImage();
    m_view->hide();
    QCoreApplication::processEvents();
    // Checked before m_art.release() below, so the zero comes from hiding the view and not from
    // the test emptying the cache.
    EXPECT_EQ(m_art.renders().totalCost(), 0);
    m_art.release();
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    QCoreApplication::processEvents();
    const QImage after = m_view->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    // The fake clock stands still between the two grabs, so animation can't account for a
    // difference.
    EXPECT_EQ(after, before);
}

// A shown studio makes its sky and its drawer's shadow ahead on other threads; its first
// frame is the one it draws with both made at the first paint instead (as after a resize).
TEST_F(GameViewTest, ItsFirstFrameIsTheOneItDrawsWithNothingMadeAhead)
{
    for (const Mood mood : {Mood::day, Mood::night}) {
        Desk desk = Desk::starter();
        desk.mood = mood;
        openView(desk, {460, 716});
        const QImage first = m_view->grab().toImage();
        m_view->resize(440, 700);
        QCoreApplication::processEvents();
        // The image is dropped: the point is to paint once at another size, so that going back to
        // 460 by 716 makes the sky and shadow anew.
        m_view->grab();
        m_view->resize(460, 716);
        QCoreApplication::processEvents();
        const QImage again = m_view->grab().toImage();
        ASSERT_EQ(again.size(), first.size());
        EXPECT_EQ(again, first) << "mood " << rawValue(mood);
    }
}

TEST_F(GameViewTest, WhileBusyTheBandsTakeNoClicksButTheSheetAndTheAlertsDo)
{
    openView(unpowered());
    // Proves first that a click does reach the header. Without this, the checks below that nothing
    // happens could pass on clicks that miss.
    clickThroughWindow(control("settings"));
    ASSERT_EQ(m_game->panel(), Panel::settings) << "a click through the window reaches the header";
    m_game->closePanel();

    m_game->powerOn();
    // The workbench stays busy until the scheduler runs the steps powerOn() left with it, near the
    // end of this test.
    ASSERT_TRUE(m_game->busy());
    EXPECT_TRUE(m_view->header()->isEnabled()) << "nothing is greyed";
    for (const char* identifier : {"settings", "shelf", "sound", "prizes"}) {
        clickThroughWindow(control(identifier));
        EXPECT_EQ(m_game->panel(), std::nullopt) << identifier;
    }
    // The loop clicked the sound control too; had the click got through, the sound would now be
    // off.
    EXPECT_TRUE(m_game->feedback().sound());

    // Set on the workbench directly, as the header that would open a sheet takes no clicks now.
    m_game->setPanel(Panel::display);
    ASSERT_NE(m_view->panelContent(), nullptr);
    clickThroughWindow(m_view->panelContent()->findChild<QAbstractButton*>(QStringLiteral("closeSheet")));
    EXPECT_EQ(m_game->panel(), std::nullopt) << "the sheet is not affected";

    // Raises the flag without a real failed save; the view answers with the alert that is clicked
    // next.
    WorkbenchProbe::setWriteError(*m_game, true);
    ASSERT_EQ(alerts().size(), 1u);
    clickThroughWindow(alerts().front()->button(localized("닫기")));
    EXPECT_TRUE(alerts().empty()) << "the alerts are not affected";
    EXPECT_FALSE(m_game->writeError());

    // Runs the delayed steps to their end, after which the same click as at the start must work
    // again.
    m_scheduler.runAll();
    ASSERT_FALSE(m_game->busy());
    clickThroughWindow(control("settings"));
    EXPECT_EQ(m_game->panel(), Panel::settings);
}

TEST_F(GameViewTest, TheOpenSheetBlocksTheScreenBehindIt)
{
    openView();
    m_game->setPanel(Panel::display);
    PanelContent* sheet = m_view->panelContent();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(m_view->overlay()->sheet(), sheet);
    EXPECT_EQ(sheet->accessibleName(), localized("모니터 화면"));
    EXPECT_NE(sheet->page(), nullptr);
    EXPECT_NE(qobject_cast<MonitorPanel*>(sheet->page()), nullptr);
    EXPECT_EQ(sheet->size(), QSize(440, 640));

    // The sound control lies beside the sheet, on the scrim: a click there does nothing,
    // and neither the scrim nor the control closes the sheet.
    clickThroughWindow(control("sound"));
    EXPECT_TRUE(m_game->feedback().sound());
    EXPECT_EQ(m_game->panel(), Panel::display);
    // The same pointer as before the click, so the sheet was neither closed nor made again.
    EXPECT_EQ(m_view->panelContent(), sheet);
    // The picture is for looking at: the test checks that it could be written, not what it shows.
    EXPECT_TRUE(m_view->grab().save(pictureFolder() + QStringLiteral("/game-monitor-sheet.png")));
}

TEST_F(GameViewTest, EveryOpeningAndEverySwitchMakesAFreshSheet)
{
    openView();
    m_game->setPanel(Panel::settings);
    // A QPointer turns null when its object is deleted, which is how the test sees that a sheet is
    // really gone and not just hidden.
    QPointer<PanelContent> first = m_view->panelContent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->panel(), Panel::settings);

    m_game->setPanel(Panel::privacy);
    // Replaced sheets are deleted through a posted event, so without this call the old one would
    // still be alive at the next check.
    settleDeletions();
    EXPECT_FALSE(first) << "the settings sheet went";
    QPointer<PanelContent> second = m_view->panelContent();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->panel(), Panel::privacy);
    EXPECT_EQ(second->title(), localized("개인정보 처리방침"));

    m_game->closePanel();
    settleDeletions();
    EXPECT_FALSE(second);
    EXPECT_EQ(m_view->panelContent(), nullptr);
    EXPECT_EQ(m_view->overlay()->sheet(), nullptr);

    m_game->setPanel(Panel::privacy);
    EXPECT_NE(m_view->panelContent(), nullptr);
}

TEST_F(GameViewTest, TheSheetFollowsTheScreensSize)
{
    // The expected sizes are the smaller of 440 and the width less 16, by the smaller of 640 and
    // the height: 420 by 556 gives 404 by 556, 620 by 1006 gives the full 440 by 640, and 430 by
    // 600 gives 414 by 600.
    openView(Desk::starter(), {420, 556});
    m_game->setPanel(Panel::settings);
    ASSERT_NE(m_view->panelContent(), nullptr);
    EXPECT_EQ(m_view->panelContent()->size(), QSize(404, 556));
    m_view->resize(620, 1006);
    EXPECT_EQ(m_view->panelContent()->size(), QSize(440, 640));
    const QPoint corner = m_view->panelContent()->mapTo(m_view.get(), QPoint());
    EXPECT_EQ(corner, QPoint((620 - 440) / 2, (1006 - 640) / 2)) << "centred on the screen";
    EXPECT_TRUE(m_view->grab().save(pictureFolder() + QStringLiteral("/game-tall-sheet.png")));
    m_view->resize(430, 600);
    EXPECT_EQ(m_view->panelContent()->size(), QSize(414, 600));
}

// Runs once for each listed panel; paste is the one case in which Esc must leave the sheet open.
class EscapeTest : public GameViewTest, public ::testing::WithParamInterface<Panel> {};

TEST_P(EscapeTest, EscClosesTheSheetUnlessThermalPasteIsBeingPainted)
{
    const Panel panel = GetParam();
    openView();
    m_view->activateWindow();
    // Qt reports a focus widget only while one of the program's windows is active, and
    // pressEscape() looks for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    m_game->setPanel(panel);
    ASSERT_NE(m_view->panelContent(), nullptr);
    EXPECT_EQ(m_view->panelContent()->title(), PanelTable::title(panel));
    // Empties the list after opening, so that the check at the end speaks of closing alone.
    cues();

    pressEscape();
    if (panel == Panel::paste) {
        EXPECT_EQ(m_game->panel(), Panel::paste);
        EXPECT_NE(m_view->panelContent(), nullptr);
        clickThroughWindow(m_view->panelContent()->closeControl());
        EXPECT_EQ(m_game->panel(), std::nullopt) << "the close control still closes it";
    } else {
        EXPECT_EQ(m_game->panel(), std::nullopt);
        EXPECT_EQ(m_view->panelContent(), nullptr);
    }
    EXPECT_TRUE(cues().isEmpty()) << "closing plays no cue";
}

std::string panelName(const ::testing::TestParamInfo<Panel>& info)
{
    // Indexed by the panel's raw value, so the order here must follow those values, and a new
    // panel needs its name added at its place. GoogleTest wants the names unique and free of
    // spaces and punctuation.
    static const char* const names[] = {"settings", "collection", "steps", "widget", "share",   "paste",  "compare",
                                        "report",   "prizes",     "display", "focus", "memo", "privacy"};
    return names[rawValue(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, EscapeTest,
                         ::testing::Values(Panel::settings, Panel::collection, Panel::steps, Panel::widget,
                                           Panel::share, Panel::paste, Panel::compare, Panel::report, Panel::prizes,
                                           Panel::display, Panel::focus, Panel::memo, Panel::privacy),
                         panelName);

TEST_F(GameViewTest, AShelfThatCouldNotBeReadShowsTheLoadAlert)
{
    // The unreadable file has to be in place before makeSaving() builds the workbench that loads
    // it. Its folder may not exist yet, and opening a file for writing doesn't create one.
    QDir().mkpath(QFileInfo(shelfPath()).absolutePath());
    QFile file(shelfPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    openView(makeSaving());
    ASSERT_TRUE(m_game->readError());
    ASSERT_EQ(titles(alerts()), QStringList{localized("책상을 불러오지 못했어요")});
    Alert* alert = alerts().front();
    EXPECT_EQ(alert->spec().message,
              localized("기존 파일은 그대로 두었어요. 앱을 다시 열기 전까지 새로 바꾼 내용은 저장되지 않아요."));
    // A single button with the cancel role: the player can acknowledge the failed load but is
    // offered no retry.
    ASSERT_EQ(alert->spec().buttons.size(), 1u);
    EXPECT_EQ(alert->spec().buttons.front().role, AlertButton::Role::cancel);

    EXPECT_TRUE(alert->press(localized("확인")));
    EXPECT_FALSE(m_game->readError());
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("나의 책상")) << "the game goes on with the starter desk";
}

TEST_F(GameViewTest, AFailedSaveShowsTheSaveAlertUntilARetrySucceeds)
{
    openView(makeSaving());
    // A folder can't be opened as a file, so each save fails until the folder is removed.
    ASSERT_TRUE(QDir().mkpath(shelfPath())); // a folder where the file goes
    m_game->cycleMood();
    ASSERT_TRUE(m_game->writeError());
    ASSERT_EQ(titles(alerts()), QStringList{localized("책상을 저장하지 못했어요")});
    EXPECT_EQ(alerts().front()->spec().message, localized("저장 공간을 확인해 주세요."));

    // Still failing: the alert comes back.
    EXPECT_TRUE(alerts().front()->press(localized("다시 시도")));
    EXPECT_TRUE(m_game->writeError());
    ASSERT_EQ(titles(alerts()), QStringList{localized("책상을 저장하지 못했어요")});

    // rmdir() removes empty folders only, so its success also shows that the failed saves left
    // nothing inside.
    ASSERT_TRUE(QDir().rmdir(shelfPath()));
    EXPECT_TRUE(alerts().front()->press(localized("다시 시도")));
    EXPECT_FALSE(m_game->writeError());
    EXPECT_TRUE(alerts().empty());
    // Read back from the disk: the retry must have written the mood changed while saving failed,
    // not merely cleared the flag.
    EXPECT_EQ(savedShelf(), m_game->shelf());

    // "닫기" keeps the change in memory and clears the flag until the next failure.
    ASSERT_TRUE(QFile::remove(shelfPath()));
    // Works because the file written by the successful retry was removed just above; a folder
    // can't be made over a file.
    ASSERT_TRUE(QDir().mkpath(shelfPath()));
    m_game->cycleMood();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_TRUE(alerts().front()->press(localized("닫기")));
    EXPECT_FALSE(m_game->writeError());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(GameViewTest, TheLoadAlertComesBeforeTheSaveAlert)
{
    openView();
    WorkbenchProbe::setReadError(*m_game, true);
    WorkbenchProbe::setWriteError(*m_game, true);
    // Both flags are up, yet one alert shows. The save alert waits and takes its turn once the
    // first is dismissed.
    ASSERT_EQ(titles(alerts()), QStringList{localized("책상을 불러오지 못했어요")});
    alerts().front()->press(localized("확인"));
    EXPECT_EQ(titles(alerts()), QStringList{localized("책상을 저장하지 못했어요")});
}

TEST_F(GameViewTest, TheFrameClocksReduceMotionIsCopiedIntoTheWorkbench)
{
    // Built by hand because openView() shows the view at once, and here the setting has to change
    // between making the view and showing it.
    m_game = make(std::nullopt);
    m_view = std::make_unique<GameView>(viewServices());
    m_frames.setReducesMotion(true);
    m_view->resize(460, 716);
    m_view->show();
    EXPECT_TRUE(m_game->reduceMotion());
    m_frames.setReducesMotion(false);
    EXPECT_FALSE(m_game->reduceMotion());
}

TEST_F(GameViewTest, ViewingSwapsTheBandsForAFreshInspectionOverAQuarterSecond)
{
    openView();
    m_game->setViewing(true);
    QPointer<Inspection> first = m_view->inspection();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(m_view->bands()->isVisible()) << "the bands fade out";
    EXPECT_TRUE(m_view->bands()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Half the swap is over here, so the bands must still show. The next step brings the total to
    // one and a half swaps, past its end, and they must be hidden.
    advance(GameView::kSwapSeconds / 2);
    EXPECT_TRUE(m_view->bands()->isVisible());
    advance(GameView::kSwapSeconds);
    EXPECT_FALSE(m_view->bands()->isVisible());
    EXPECT_EQ(m_view->inspection(), first);

    // Going back shows the bands at once, while the inspection stays until its own swap is over
    // and its posted deletion has run.
    m_game->setViewing(false);
    EXPECT_TRUE(m_view->bands()->isVisible());
    advance(GameView::kSwapSeconds * 1.5);
    settleDeletions();
    EXPECT_FALSE(first);
    EXPECT_EQ(m_view->inspection(), nullptr);
    EXPECT_FALSE(m_view->bands()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // With reduced motion there is no advance() before the checks: the bands must be hidden as
    // soon as viewing starts.
    m_frames.setReducesMotion(true);
    m_game->setViewing(true);
    EXPECT_FALSE(m_view->bands()->isVisible()) << "without motion the swap is immediate";
    ASSERT_NE(m_view->inspection(), nullptr);
    EXPECT_NE(m_view->inspection(), first.data());
}

TEST_F(GameViewTest, TheLiftedCardAndTheConfettiTakeNoInput)
{
    openView(unpowered());
    EXPECT_FALSE(m_view->liftLayer()->isVisible());
    Lift lift;
    lift.name = QStringLiteral("missing-art");
    lift.point = QPointF(200, 300);
    lift.dimensions = QSizeF(117, 117);
    // The layer follows the workbench's lift: visible while one is set and hidden when it is
    // cleared, with no frame needed in between.
    m_game->setLifted(lift);
    EXPECT_TRUE(m_view->liftLayer()->isVisible());
    EXPECT_TRUE(m_view->liftLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_game->setLifted(std::nullopt);
    EXPECT_FALSE(m_view->liftLayer()->isVisible());

    CelebrationOverlay* confetti = m_view->celebration();
    EXPECT_FALSE(confetti->isVisibleTo(m_view.get()));
    m_game->powerOn();
    EXPECT_TRUE(confetti->isVisibleTo(m_view.get()));
    ASSERT_TRUE(confetti->celebration().has_value());
    // The clock hasn't moved since powerOn(), so the celebration must start at exactly the frame
    // clock's present time.
    EXPECT_EQ(confetti->celebration()->start(), m_frames.now());
    EXPECT_TRUE(confetti->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(confetti->geometry(), m_view->rect());
    m_scheduler.runAll();
    EXPECT_FALSE(confetti->isVisibleTo(m_view.get()));

    // The first desk is already powered, so a fresh one is opened. That deletes the old view, and
    // with it the overlay confetti points to, so the new view is asked for its own below.
    openView(unpowered());
    m_frames.setReducesMotion(true);
    m_game->powerOn();
    EXPECT_FALSE(m_view->celebration()->isVisibleTo(m_view.get())) << "no confetti without motion";
}

// ---- the window's pixels, frame by frame ----------------------------------------------

// A change between two animation frames, to the game and to each window showing it, from
// a state made first.
struct Change {
    const char* name;
    // Applied once, as both windows show the same workbench. The empty defaults let a case leave
    // steps out: calling a std::function that holds nothing throws.
    std::function<void(Workbench&)> game = [](Workbench&) {};
    // Applied to each window in turn, so that the two keep the same size and state and stay
    // comparable.
    std::function<void(GameView&)> view = [](GameView&) {};
    // Sets up the starting state. The test lets a second pass afterwards, so swaps begun here are
    // over before frames are compared.
    std::function<void(Workbench&)> before = [](Workbench&) {};
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would list
// the object's raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// These two hold a place in the cases below, where members are given by position and a later one
// can't be set without the earlier ones.
void sameGame(Workbench&) {}
void sameView(GameView&) {}

// The smallest rectangle around the pixels in which two images of one size differ.
QRect differing(const QImage& one, const QImage& other)
{
    // Starts null and grows by each differing pixel, so equal images return a null rectangle.
    // Differences at (3, 5) and (10, 7) give 8 by 3 pixels from (3, 5). The images must share a
    // size and hold 32 bits a pixel, as the rows are read as QRgb.
    QRect around;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (a[x] != b[x])
                around |= QRect(x, y, 1, 1);
        }
    }
    return around;
}

Desk withoutDecor(Desk desk)
{
    // Empties the slots on the function's own copy, so the caller's desk keeps its decor.
    for (const Decor slot : kAllDecor)
        desk.setChoice(std::nullopt, slot);
    return desk;
}

// The desk shows what lies beneath its see-through parts itself, so its frames leave the
// sky, the bands and the stage unpainted. Frame by frame, through changes to what lies
// beneath it and to what lies above it, the window must hold the pixels of a twin window
// on the same game whose desk leaves what lies beneath it to the widgets there, painted
// whole.
class WindowFrames : public GameViewTest, public ::testing::WithParamInterface<Change> {
protected:
    // The twin draws from the workbench, so it has to go before GameFixture's destructor lets that
    // go.
    ~WindowFrames() override { m_twin.reset(); }

    // Longer than the screen's and the stage's swaps.
    static constexpr int kFramesAfter = 9;

    // The window's pixels once every update asked for is painted.
    QImage shown()
    {
        // Posted update requests are delivered first, so that the backing store read below holds
        // the latest frame.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Reads what the window has really gathered from its partial repaints. grab() would paint
        // the widgets anew and hide any pixel that an update had failed to refresh.
        QPaintDevice* device = m_view->backingStore()->paintDevice();
        // The cast below is valid only for an image. Other kinds of backing store give a null
        // image, which expectAsPaintedWhole() reports as a failure.
        if (!device || device->devType() != QInternal::Image)
            return {};
        return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    }

    // Compares the window's gathered pixels with a fresh, full painting of the twin. Both are
    // brought to RGB32 so that the format can't make them differ.
    void expectAsPaintedWhole(const std::string& when)
    {
        const QImage frame = shown();
        const QImage whole = m_twin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(frame.isNull());
        ASSERT_EQ(frame.size(), whole.size());
        if (frame != whole) {
            const QRect around = differing(frame, whole);
            ADD_FAILURE() << "the window differs from the one painted whole " << when << " in " << around.x() << ","
                          << around.y() << " " << around.width() << "x" << around.height();
            // The names hold the case but not the frame, so a later differing frame overwrites
            // these and the last one remains.
            frame.save(pictureFolder() + QStringLiteral("/frames-%1-shown.png").arg(QLatin1String(GetParam().name)));
            whole.save(pictureFolder() + QStringLiteral("/frames-%1-whole.png").arg(QLatin1String(GetParam().name)));
        }
    }

    std::unique_ptr<GameView> m_twin;
};

TEST_P(WindowFrames, HoldTheWindowPaintedWhole)
{
    Desk desk = Desk::starter();
    desk.mood = Mood::night;
    openView(desk, {460, 716});
    m_twin = std::make_unique<GameView>(viewServices());
    m_twin->resize(460, 716);
    // Set before the twin is first shown, so that it never paints a frame the other way.
    m_twin->stage()->desk()->allowComposing(false);
    m_twin->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_twin.get()));
    m_frames.setReducesMotion(false);
    GetParam().before(*m_game);
    advance(1);
    // Makes sure the two windows really paint in different ways, or comparing them would prove
    // nothing. The close-up is let through for leavingTheCase, which starts inside the case.
    ASSERT_TRUE(m_view->stage()->desk()->composesBeneath() || m_view->stage()->isCloseUp());
    ASSERT_FALSE(m_twin->stage()->desk()->composesBeneath());
    // Kept as the reference for moved, so it is taken before the clock steps on.
    const QImage first = shown();
    advance(1.0 / 24);
    expectAsPaintedWhole("before the change");

    GetParam().game(*m_game);
    GetParam().view(*m_view);
    GetParam().view(*m_twin);
    bool moved = false;
    // Nine steps of 1/24 second cover 0.375 second, and each is compared, so a pixel that is wrong
    // for a single frame in mid-swap is caught too.
    for (int frame = 0; frame < kFramesAfter; ++frame) {
        advance(1.0 / 24);
        expectAsPaintedWhole("at frame " + std::to_string(frame) + " after the change");
        moved = moved || shown() != first;
    }
    // Two windows that both stand still would agree on each frame, so the run counts only if
    // something changed. The case animating changes nothing itself and relies on the desk's own
    // motion.
    EXPECT_TRUE(moved) << "the frames showed nothing new";
    EXPECT_TRUE(shown().save(pictureFolder() + QStringLiteral("/frames-%1.png").arg(QLatin1String(GetParam().name))));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WindowFrames,
    ::testing::Values(
        Change{"animating"},
        Change{"holdingACard",
               [](Workbench& game) {
                   Lift lift;
                   lift.name = artName(Part::gpu, 0);
                   lift.point = QPointF(230, 220);
                   lift.dimensions = QSizeF(117, 117);
                   game.setLifted(lift);
               }},
        Change{"turningTheMood", [](Workbench& game) { game.cycleMood(); }},
        Change{"resizing", sameGame, [](GameView& view) { view.resize(440, 690); }},
        Change{"clearingTheDesk",
               [](Workbench& game) {
                   // The cleared desk is built first and captured by value, then put in the shelf
                   // in one commit, so the windows see a single change.
                   const Desk desk = withoutDecor(game.currentDesk());
                   WorkbenchProbe::commit(game, [desk](Shelf& shelf) { shelf.updateCurrent(desk); });
               }},
        Change{"enteringTheCase", [](Workbench& game) { game.setCloseUp(true); }},
        Change{"leavingTheCase", [](Workbench& game) { game.setCloseUp(false); }, sameView,
               [](Workbench& game) { game.setCloseUp(true); }},
        Change{"switchingTheDrawer", [](Workbench& game) { game.switchTab(WorkTab::wall); }},
        Change{"openingASheet", [](Workbench& game) { game.setPanel(Panel::steps); }},
        Change{"admiringTheDesk", [](Workbench& game) { game.setViewing(true); }},
        Change{"minimisingAndBack", sameGame,
               [](GameView& view) {
                   // Events are processed between the two calls so that the window takes in the
                   // minimising before it is restored.
                   view.showMinimized();
                   QCoreApplication::processEvents();
                   view.showNormal();
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

struct Picture {
    const char* name;
    // The whole window's height, title bar included: 600 gives the view 556 and 800 gives it 756.
    int height;
    Mood mood;
};

class GamePictureTest : public GameViewTest, public ::testing::WithParamInterface<Picture> {};

// Window heights, less the studio's own 44-point title bar.
TEST_P(GamePictureTest, TheScreenAtEachHeightClass)
{
    const Picture picture = GetParam();
    Desk desk = Desk::starter();
    desk.mood = picture.mood;
    openView(desk, {460, picture.height - 44});
    advance(1);
    const Layout layout(QSizeF(460, picture.height - 44));
    EXPECT_EQ(m_view->header()->height(), qRound(layout.headerHeight()));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the 1 added to get the edge.
    EXPECT_EQ(m_view->drawer()->geometry().bottom() + 1, qRound(layout.headerHeight() + layout.stageHeight() + layout.drawerHeight()));
    const QImage image = m_view->grab().toImage();
    // A grab is measured in device pixels: at a ratio of 2, a view of 460 by 556 gives an image of
    // 920 by 1112.
    EXPECT_EQ(image.size(), QSize(460, picture.height - 44) * image.devicePixelRatio());
    EXPECT_TRUE(image.save(pictureFolder() + QStringLiteral("/game-%1.png").arg(QLatin1String(picture.name))));
}

INSTANTIATE_TEST_SUITE_P(Heights, GamePictureTest,
                         ::testing::Values(Picture{"600", 600, Mood::day}, Picture{"650", 650, Mood::sunset},
                                           Picture{"800", 800, Mood::day}, Picture{"night", 760, Mood::night}),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             return std::string("at") + info.param.name;
                         });

} // namespace
